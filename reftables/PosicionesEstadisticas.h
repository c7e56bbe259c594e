#pragma once

#include "reftables/FilaPosicion.h"

#include <QList>
#include <QString>

// The statistical-position tables of the data folder: which codes are
// accepted on a date, and the lines the picker offers. Each file is kept
// in memory and read again only when it changes.
class PosicionesEstadisticas
{
public:
    // Whether `posicion`, or a leading part of it listed in
    // "PosicionesEstadisticas.txt", is offered ("S") and valid on `fecha`
    // (YYYYMMDD). A missing file answers false silently; a damaged one is
    // reported once per version of the file, not once per row checked.
    static bool BuscarPosicionEstadistica(const QString &posicion, const QString &fecha);

    // Both files are present; without them the picker has nothing to offer.
    static bool tablasDisponibles();

    // The picker's lines for `fecha`, in file order. Empty when a file is
    // missing. A damaged description file is reported and the lines before
    // the damage are kept.
    static QList<FilaPosicion> CargarPosicionesEstadisticas(const QString &fecha);

    // A click on a column header: compares that column's texts; lines with
    // equal texts keep their relative order.
    static void ordenar(QList<FilaPosicion> &filas, int columna, Qt::SortOrder sentido);
};
