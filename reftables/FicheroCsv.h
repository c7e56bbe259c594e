#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

// The comma-separated reference files: Windows-1252, one record per line
// (CR LF), a field may be enclosed in double quotes and then hold commas,
// blanks around a field are not part of it.
class FicheroCsv
{
public:
    struct Lectura
    {
        bool existe = false;
        // False when reading stopped at a line that cannot be split, or the
        // file could not be read; `filas` then holds the lines before it.
        bool completa = false;
        QList<QStringList> filas;
        // 1-based line number where reading stopped; 0 when complete.
        int lineaDanada = 0;
    };

    // Blank lines carry no record and are skipped.
    static Lectura leer(const QString &ruta);

    // False for an unclosed quote or text between a closing quote and the
    // next comma, and for a quote inside an unquoted field.
    static bool partirLinea(QStringView linea, QStringList *campos);
};
