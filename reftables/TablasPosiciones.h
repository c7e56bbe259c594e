#pragma once

#include "reftables/FilaPosicion.h"
#include "reftables/TablaLeida.h"

#include <QList>
#include <QString>

// The statistical-position tables of the data folder: which codes are
// accepted on a date, and the lines the picker offers. Each file is kept
// in memory and read again only when it changes. A damaged file comes back
// as a message for the user; showing it is the caller's.
class TablasPosiciones
{
public:
    struct Consulta
    {
        bool valida = false;
        // Not found in a damaged "PosicionesEstadisticas.txt": the message,
        // and which reading of the file it was (one message per version of
        // the file is enough for a whole validation pass).
        QString error;
        quint64 lectura = 0;
    };

    // Whether `posicion`, or a leading part of it listed in
    // "PosicionesEstadisticas.txt", is offered ("S") and valid on `fecha`
    // (YYYYMMDD). A missing file answers false without a message.
    static Consulta buscar(const QString &posicion, const QString &fecha);

    // Both files are present; without them the picker has nothing to offer.
    static bool disponibles();

    // The picker's lines for `fecha`, in file order. Empty when a file is
    // missing. From a damaged description file, the lines before the damage.
    static TablaLeida<QList<FilaPosicion>> cargar(const QString &fecha);

    // A click on a column header: compares that column's texts; lines with
    // equal texts keep their relative order.
    static void ordenar(QList<FilaPosicion> &filas, int columna, Qt::SortOrder sentido);
};
