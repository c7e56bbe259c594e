#pragma once

#include <QString>

// What tells a file's versions apart without reading it: existence, size and
// modification time to the nanosecond, so a table kept in memory is read
// again only when its file changed.
struct HuellaFichero
{
    bool existe = false;
    qint64 tamano = -1;
    qint64 modificado = 0;

    static HuellaFichero de(const QString &ruta);

    friend bool operator==(const HuellaFichero &, const HuellaFichero &) = default;
};
