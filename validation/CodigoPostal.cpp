#include "CodigoPostal.h"

#include <QString>

qint64 CodigoPostal::valorNumerico(QStringView texto)
{
    qint64 valor = 0;
    for (QChar c : texto) {
        if (c == QLatin1Char(' '))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || valor > 99999999)
            break;
        valor = valor * 10 + (c.unicode() - u'0');
    }
    return valor;
}

CodigoPostal::Validez CodigoPostal::validar(QStringView codigo, qint64 provincia)
{
    if (codigo.isEmpty())
        return Validez::Obligatorio;
    // Five digits at least, so "8001" belongs to province 08; a longer number
    // keeps all its digits and is judged by its first two.
    const QString cinco = QStringLiteral("%1").arg(valorNumerico(codigo), 5, 10, QLatin1Char('0'));
    if (provincia != 0 && cinco.left(2).toLongLong() != provincia)
        return Validez::Incoherente;
    return Validez::Correcto;
}
