#include "TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool TraduccionQt::instalar()
{
    // Start-up and every test that builds the program come through here: one translator.
    static QTranslator *traductor = [] {
        auto *t = new QTranslator(QCoreApplication::instance());
        if (!t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            || !QCoreApplication::installTranslator(t)) {
            delete t;
            return static_cast<QTranslator *>(nullptr);
        }
        return t;
    }();
    return traductor != nullptr;
}
