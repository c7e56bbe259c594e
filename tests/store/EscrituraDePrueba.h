#pragma once

#include "store/AlmacenDeclaraciones.h"
#include "store/FicheroRegistros.h"

#include <QMetaType>
#include <QString>

// The two ways the store tests write a change: the store's own (in place
// behind the journal), and both files replaced whole every time, which
// costs the size of the store but gives the bytes to compare with.
enum class Escritura { EnSitio, Completa };
Q_DECLARE_METATYPE(Escritura)

inline AlmacenDeclaraciones almacenCon(const QString &carpeta, Escritura escritura)
{
    AlmacenDeclaraciones almacen(carpeta);
    if (escritura == Escritura::Completa) {
        almacen.fijarEscritor([](const AlmacenDeclaraciones &a, const FicheroRegistros &cabeceras,
                                 const FicheroRegistros *huecos, int *sinConfirmar) {
            return a.escribirEnteros(cabeceras, huecos, sinConfirmar);
        });
    }
    return almacen;
}
