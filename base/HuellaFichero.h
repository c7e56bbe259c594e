#pragma once

#include <QString>

// What tells one state of a file from another without reading it: any
// write moves its change time, and a replacement brings another inode, so
// what is kept in memory from a file is read again only when it changed.
// A known limit: on a file system whose clock is coarse (whole milliseconds
// or more, as ramfs keeps them), another program that changes the file
// without changing its size within one tick of that clock leaves the same
// fingerprint. Whoever changes the file itself brings what it keeps up to
// date.
struct HuellaFichero
{
    bool existe = false; // a regular file is there
    quint64 dispositivo = 0;
    quint64 inodo = 0;
    qint64 tamano = -1;
    qint64 modificado = 0; // nanoseconds
    qint64 cambiado = 0;   // nanoseconds; its inode's last change

    static HuellaFichero de(const QString &ruta);

    // The same file in the same state, as the store needs it: no write,
    // no replacement since.
    friend bool operator==(const HuellaFichero &, const HuellaFichero &) = default;
    // What a reference table goes by: the same size and modification time,
    // so a table copied back with its time still counts as the one read.
    bool mismaVersion(const HuellaFichero &otra) const
    {
        return existe == otra.existe && tamano == otra.tamano && modificado == otra.modificado;
    }
};
