/*
 * Spanish names for the encoding and separator that a reading records.
 */
#include "LecturaCsv.h"

QString LecturaCsv::nombreCodificacion(Codificacion c)
{
    switch (c) {
    case Codificacion::Windows1252:
        return QStringLiteral("Windows-1252");
    case Codificacion::Utf8:
        return QStringLiteral("UTF-8");
    case Codificacion::Utf8ConBom:
        return QStringLiteral("UTF-8 con marca de orden");
    case Codificacion::Utf16ConBom:
        return QStringLiteral("UTF-16");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return QString();
}

QString LecturaCsv::nombreSeparador(QChar separador)
{
    if (separador == QLatin1Char('\t'))
        return QStringLiteral("tabulador");
    if (separador == QLatin1Char(','))
        return QStringLiteral("coma");
    // Any separator other than tab or comma is named as the semicolon.
    return QStringLiteral("punto y coma");
}
