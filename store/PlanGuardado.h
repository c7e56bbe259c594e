#pragma once

#include "base/HuellaFichero.h"
#include "store/FicheroRegistros.h"
#include "store/FormatoAlmacen.h"
#include "store/MemoriaAlmacen.h"

#include <QFile>
#include <QList>
#include <QString>

// A save as decided before a byte is written: both files looked at through
// their mappings, with the header and the slots that change already changed
// in `cabeceras` and `huecos`, and what the kept index needs to follow.
// Open for as long as the mapped bytes are read.
struct PlanGuardado
{
    QFile mapaCabeceras;
    QFile mapaHuecos;
    FicheroRegistros cabeceras{FormatoAlmacen::kCabecera};
    FicheroRegistros huecos{FormatoAlmacen::kEntrega};
    QString rutaHuecos;
    HuellaFichero huellaHuecos; // taken before mapping

    int numero = 0; // the record written: new, or the one saved over
    MemoriaAlmacen::IndiceHuecos *indice = nullptr;
    MemoriaAlmacen::Cambiados cambiados;
    QList<int> anadidos;
    bool colaCerrada = false; // an append closed a cut tail into a slot
    bool conEntregas = false; // the slot file is written too
};
