#pragma once

#include <QString>

// Every path is built from the folder of the executable, never from the
// current directory. Tests point it at a temporary copy.
class CarpetaPrograma
{
public:
    static QString programa();
    // The data folder, ending in a separator.
    static QString datos();
    static QString presentaciones();
    static QString enDatos(const QString &fichero);

    static void fijar(const QString &carpeta);
};
