// The recovery copy as the next start finds it. Parts: Recuperacion.txt,
// Recuperacion.txt.nuevo and Recuperacion.txt.anterior (what a write cut
// short leaves, absent when empty), then Declaraciones.txt and
// IdDeclaracionesExentas.txt, which it is compared with.
//
// Its promises are checked: a copy found sound reads back the same once
// written again; nothing is left beside the file; a copy that is offered is
// there to be offered.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"
#include "apoyo/EntradaFuzz.h"

#include "store/AlmacenDeclaraciones.h"
#include "store/FicheroRecuperacion.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

CarpetaFuzz *g_carpeta = nullptr;

using Hallazgo = FicheroRecuperacion::Hallazgo;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    g_carpeta = new CarpetaFuzz;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const EntradaFuzz entrada(datos, tamano);
    g_carpeta->vaciar();
    const QString fichero = FicheroRecuperacion::kFichero;
    g_carpeta->escribirSiHay(fichero, entrada.tiene(0), entrada.parte(0));
    g_carpeta->escribirSiHay(fichero + QStringLiteral(".nuevo"), !entrada.parte(1).isEmpty(), entrada.parte(1));
    g_carpeta->escribirSiHay(fichero + QStringLiteral(".anterior"), !entrada.parte(2).isEmpty(), entrada.parte(2));
    g_carpeta->escribirSiHay(AlmacenDeclaraciones::kDeclaraciones, entrada.tiene(3), entrada.parte(3));
    g_carpeta->escribirSiHay(AlmacenDeclaraciones::kEntregas, entrada.tiene(4), entrada.parte(4));

    const AlmacenDeclaraciones almacen(g_carpeta->datos());
    const FicheroRecuperacion recuperacion(g_carpeta->datos());
    const FicheroRecuperacion::Lectura l = recuperacion.leer(almacen);
    for (const char *resto : {".nuevo", ".anterior"})
        FUZZ_COMPROBAR(!QFile::exists(recuperacion.ruta() + QLatin1String(resto)),
                       QStringLiteral("queda %1").arg(QLatin1String(resto)));
    FUZZ_COMPROBAR((l.hallazgo == Hallazgo::Ninguno) != recuperacion.existe(),
                   QStringLiteral("hallazgo que no cuadra con el fichero"));
    if (l.hallazgo != Hallazgo::Valido && l.hallazgo != Hallazgo::Anterior)
        return 0;

    // What was read is what is written again.
    const FicheroRecuperacion::Lectura otra = FicheroRecuperacion::interpretar(FicheroRecuperacion::serializar(l.estado));
    FUZZ_COMPROBAR(otra.hallazgo == Hallazgo::Valido, QStringLiteral("escrito de nuevo, ya no se lee"));
    FUZZ_COMPROBAR(otra.estado.idDeclaracion == l.estado.idDeclaracion && otra.estado.filas == l.estado.filas
                       && otra.estado.escrito == l.estado.escrito && otra.estado.filasBase == l.estado.filasBase
                       && otra.estado.cabecera.texto() == l.estado.cabecera.texto(),
                   QStringLiteral("escrito de nuevo, se lee otra cosa"));
    return 0;
}
