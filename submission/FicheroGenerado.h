#pragma once

#include <QString>

// What became of one submission file: where it was written, or why it was
// not, in Spanish, for the caller to show.
struct FicheroGenerado
{
    QString ruta;   // empty when nothing was written
    QString nombre; // the file's name, inside Presentaciones
    QString error;  // why not; may be empty
    // zlib refused for want of room or memory: the user is first shown
    // `error` in a box of its own, titled "Error de Compresión".
    bool avisoCompresion = false;

    bool ok() const { return !ruta.isEmpty(); }
};
