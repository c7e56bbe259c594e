#pragma once

#include <QString>

// Why an operation on the store files did not happen. Each has its message
// in OperacionesAlmacen, which is where the user is told.
enum class FalloAlmacen {
    Ninguno,
    Archivo,        // a file could not be read or written (`codigo` = system error)
    RegistroDanado, // the record asked for is damaged, missing or deleted
    Caracteres,     // a value holds a character the files cannot keep
    Limite,         // no record number left
    FicheroDanado,  // no record number left because damaged bytes take them up
    SinRecuperar,   // a save or conversion cut short could not be put right: the
                    // files may disagree and are not used (`codigo` = system error)
    DiarioNoEncaja, // the journal of a save cut short was not made for the files
                    // there now (they were replaced since, say): it is not played,
                    // and the files are not used until it is set aside
    DiarioSinFichero // a file the journal repairs is missing (`detalle`: its name):
                     // likewise, until the journal is set aside
};

// What every operation of the store returns: done, or which failure with
// the system's error number and the detail its message needs.
struct ResultadoAlmacen
{
    FalloAlmacen fallo = FalloAlmacen::Ninguno;
    int codigo = 0;
    QString detalle;
    // A change that is in the files, but whose last step the disk refused
    // to confirm (the system error): a power cut could still undo it.
    int sinConfirmar = 0;
    bool ok() const { return fallo == FalloAlmacen::Ninguno; }
};
