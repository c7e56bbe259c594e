#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What was read from a CSV file: its records as texts, how it was written,
// or why it could not be read (`error` not empty, nothing else filled).
struct LecturaCsv
{
    enum class Codificacion { Windows1252, Utf8, Utf8ConBom, Utf16ConBom };

    QList<QStringList> registros;
    QChar separador = QLatin1Char(';');
    Codificacion codificacion = Codificacion::Windows1252;
    int columnas = 0;
    QString error;
    // The user stopped the reading: nothing to say, nothing read.
    bool cancelada = false;

    bool valida() const { return error.isEmpty(); }
    static QString nombreCodificacion(Codificacion c);
    static QString nombreSeparador(QChar separador);
};
