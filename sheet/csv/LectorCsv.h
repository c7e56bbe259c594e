#pragma once

#include "sheet/csv/LecturaCsv.h"

#include <QByteArray>
#include <QString>

// Reads a CSV file as spreadsheet programs write it in Spain: fields quoted
// as RFC 4180 says (through libcsv, strict, so a quote left open is damage,
// not a field running to the end of the file), the separator ";", "," or
// tab found from the file itself, Windows-1252 or UTF-8 with or without a
// byte order mark (UTF-16 with its mark too). Errors come back as Spanish
// text in LecturaCsv::error, never as an exception.
class LectorCsv
{
public:
    // Larger than any declaration the sheet can hold, by far.
    static constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;

    static LecturaCsv leerFichero(const QString &ruta);
    static LecturaCsv leer(const QByteArray &bytes);

    // The records of `bytes` split on `separador`; false when the quoting
    // is broken. Bytes are decoded after splitting: the separators and the
    // quote are the same byte in every encoding read here.
    static bool partir(const QByteArray &bytes, char separador, QList<QList<QByteArray>> &registros,
                       qsizetype maximo = -1);
};
