#include "TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// What Qt 6.4's Spanish translation lacks: the kinds of entry the file
// dialog lists (their context was renamed and the translation kept the old one).
class TextosQueFaltan : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        struct Texto
        {
            const char *ingles;
            const char *espanol;
        };
        static constexpr Texto kTextos[] = {
            {"Drive", "Unidad"},
            {"Folder", "Carpeta"},
            {"Shortcut", "Acceso directo"},
            {"Unknown", "Desconocido"},
        };
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return QString();
        for (const Texto &t : kTextos) {
            if (qstrcmp(texto, t.ingles) == 0)
                return QString::fromUtf8(t.espanol);
        }
        return QString();
    }
};

} // namespace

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
        QCoreApplication::installTranslator(new TextosQueFaltan(QCoreApplication::instance()));
        return t;
    }();
    return traductor != nullptr;
}
