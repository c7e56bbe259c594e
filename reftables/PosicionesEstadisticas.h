#pragma once

#include "reftables/FilaPosicion.h"

#include <QList>
#include <QString>

// The statistical-position tables as validation and the picker use them
// (TablasPosiciones reads them), with a damaged file reported to the user.
class PosicionesEstadisticas
{
public:
    // As TablasPosiciones::buscar; a damaged file is reported once per
    // version of the file, not once per row checked.
    static bool BuscarPosicionEstadistica(const QString &posicion, const QString &fecha);

    static bool tablasDisponibles();

    // As TablasPosiciones::cargar; a damaged description file is reported
    // and the lines before the damage are kept.
    static QList<FilaPosicion> CargarPosicionesEstadisticas(const QString &fecha);

    static void ordenar(QList<FilaPosicion> &filas, int columna, Qt::SortOrder sentido);
};
