// The upgrade of a store written by an earlier release (237-byte headers)
// run at start, on fuzzed store files; then the store is listed and every
// declaration opened, as the program does next. Parts: Declaraciones.txt,
// IdDeclaracionesExentas.txt, the answers to the questions.
//
// When the upgrade lets the program go on, the store must be one it can
// work with: every listed declaration opens.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"
#include "apoyo/EntradaFuzz.h"
#include "apoyo/PresentadorFuzz.h"

#include "store/AlmacenDeclaraciones.h"
#include "store/ConversionAlmacen.h"

#include <cstddef>
#include <cstdint>

namespace {
CarpetaFuzz *g_carpeta = nullptr;
PresentadorFuzz *g_presentador = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_presentador = &ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    g_carpeta = new CarpetaFuzz;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const EntradaFuzz entrada(datos, tamano);
    g_carpeta->vaciar();
    g_carpeta->escribirSiHay(AlmacenDeclaraciones::kDeclaraciones, entrada.tiene(0), entrada.parte(0));
    g_carpeta->escribirSiHay(AlmacenDeclaraciones::kEntregas, entrada.tiene(1), entrada.parte(1));
    g_presentador->fijarRespuestas(entrada.parte(2));

    if (ConversionAlmacen(g_carpeta->datos()).ejecutar() != ConversionAlmacen::Decision::Continuar)
        return 0;
    const AlmacenDeclaraciones almacen(g_carpeta->datos());
    const auto listado = almacen.listar();
    for (const DeclaracionGuardada &d : listado.declaraciones) {
        FUZZ_COMPROBAR(almacen.leer(d.numero).resultado.ok(),
                       QStringLiteral("listada la %1, que no se puede abrir").arg(d.numero));
        almacen.leerEntregas(d.numero);
    }
    return 0;
}
