/*
 * Pads values with blanks or cuts them to a field's width, and reads a record's field padded the
 * same way.
 */
#include "CampoFijo.h"

QString CampoFijo::ajustar(const QString &valor, int ancho)
{
    if (valor.size() >= ancho)
        return valor.left(ancho);
    return valor + QString(ancho - valor.size(), QLatin1Char(' '));
}

QString CampoFijo::tomar(const QString &registro, int desde, int ancho)
{
    return ajustar(registro.mid(desde, ancho), ancho);
}
