/*
 * Strips currency signs and blanks from amount cells. It picks one reading of dots for a whole
 * column and turns each cell into the form typed in the amount field.
 */
#include "ImporteCsv.h"

#include <QRegularExpression>

QString ImporteCsv::limpiar(const QString &celda)
{
    // Spreadsheets may keep the currency and group digits with blanks.
    QString t = celda;
    t.remove(QChar(0x20AC));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    t.remove(QLatin1Char(' '));
    return t;
}

ImporteCsv::Formato ImporteCsv::detectarFormato(const QStringList &valores)
{
    // A dot followed by one or two digits, or by four or more, can only be decimal: "12.5" marks
    // the column plain, while "1.234" leaves it Spanish.
    static const QRegularExpression decimalConPunto(QStringLiteral("^[0-9]*\\.([0-9]{1,2}|[0-9]{4,})$"));
    bool sencillo = false;
    for (const QString &v : valores) {
        const QString t = limpiar(v);
        // A single comma settles the column as Spanish at once. An empty list, or one with no
        // telling value, also stays Spanish.
        if (t.contains(QLatin1Char(',')))
            return Formato::Espanol;
        if (decimalConPunto.match(t).hasMatch())
            sencillo = true;
    }
    return sencillo ? Formato::Sencillo : Formato::Espanol;
}

bool ImporteCsv::aTextoTecleado(const QString &celda, Formato formato, QString *tecleado)
{
    static const QRegularExpression espanol(
        QStringLiteral("^([0-9]{1,3}(\\.[0-9]{3})+|[0-9]+)?(,[0-9]*)?$"));
    static const QRegularExpression simple(QStringLiteral("^[0-9]*(\\.[0-9]*)?$"));
    const QString t = limpiar(celda);
    tecleado->clear();
    if (t.isEmpty())
        return true;
    if (formato == Formato::Espanol) {
        if (!espanol.match(t).hasMatch() || t == QLatin1String(","))
            return false;
        *tecleado = t;
        // "1.234,56" becomes "1234,56". The pattern accepts a bare ",", so the extra check rejects
        // it; ",5" passes as ",5".
        tecleado->remove(QLatin1Char('.'));
        return true;
    }
    if (!simple.match(t).hasMatch() || t == QLatin1String("."))
        return false;
    *tecleado = t;
    tecleado->replace(QLatin1Char('.'), QLatin1Char(','));
    return true;
}
