/*
 * Provides one Spanish, case-insensitive collator, built on first use and shared by comparar and
 * clave, so sort keys and direct comparisons order texts alike.
 */
#include "OrdenAlfabetico.h"

#include <QCollator>

namespace {
const QCollator &cotejador()
{
    static const QCollator c = [] {
        QCollator nuevo(QLocale(QLocale::Spanish, QLocale::Spain));
        nuevo.setCaseSensitivity(Qt::CaseInsensitive);
        return nuevo;
    }();
    return c;
}
} // namespace

int OrdenAlfabetico::comparar(const QString &a, const QString &b)
{
    return cotejador().compare(a, b);
}

QCollatorSortKey OrdenAlfabetico::clave(const QString &texto)
{
    return cotejador().sortKey(texto);
}
