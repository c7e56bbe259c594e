#pragma once

#include "sheet/VectorEntregas.h"
#include "sheet/csv/LecturaCsv.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Reads a CSV file as spreadsheet programs write it in Spain: fields quoted
// as RFC 4180 says (through libcsv, strict, so a quote left open is damage,
// not a field running to the end of the file), the separator ";", "," or
// tab found from the file itself, Windows-1252 or UTF-8 with or without a
// byte order mark (UTF-16 with its mark too). Errors come back as Spanish
// text in LecturaCsv::error, never as an exception.
//
// The file is read in pieces and each record kept once, as text: reading
// stops as soon as the file shows it is not a list of deliveries (more
// records than a declaration takes, a record longer than any row could be),
// so a wrong file costs what a declaration's worth of rows does.
class LectorCsv
{
public:
    // Larger than any declaration the sheet can hold, by far.
    static constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;
    // Records beyond a declaration's rows: a title, a header, totals, blanks.
    static constexpr int kRegistrosDeMas = 100;
    static constexpr int kRegistrosMaximos = VectorEntregas::kMaxFilas + kRegistrosDeMas;
    // Bytes of one record: a row of the form fills a little over a hundred,
    // a spreadsheet's export with every column of its book a few hundred.
    static constexpr qsizetype kLargoMaximoRegistro = 16 * 1024;

    // Told how many bytes of how many have been read; answering false stops
    // the reading, which then comes back with `cancelada` set.
    using Progreso = std::function<bool(qint64 leidos, qint64 total)>;

    static LecturaCsv leerFichero(const QString &ruta, const Progreso &progreso = {});
    static LecturaCsv leer(const QByteArray &bytes);

private:
    static LecturaCsv leerDe(QIODevice &entrada, const Progreso &progreso);
};
