// The comma-separated reference tables read at start and the lookup lists
// built from them. Parts: Administraciones.txt, Siglas.txt, Provincias.txt,
// Municipios-TP.txt, Municipios-Administraciones-TP.txt (a missing part is a
// missing file), then a text typed into the lists for auto-completion.
//
// Every item a list holds must be found again by the code it stores.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"
#include "apoyo/EntradaFuzz.h"

#include "reftables/FicheroCsv.h"
#include "reftables/TablasReferencia.h"
#include "sheet/Cp1252.h"

#include <cstddef>
#include <cstdint>

namespace {

CarpetaFuzz *g_carpeta = nullptr;

const QStringList kFicheros = {QStringLiteral("Administraciones.txt"), QStringLiteral("Siglas.txt"),
                               QStringLiteral("Provincias.txt"), QStringLiteral("Municipios-TP.txt"),
                               QStringLiteral("Municipios-Administraciones-TP.txt")};

void recorrer(const ListaConsulta &lista, bool alfabetico, const QString &tecleado)
{
    // Each search walks the list: a few dozen items are enough to look at.
    for (int i = 0; i < lista.size() && i < 48; ++i) {
        const QString codigo = lista.codigoComoTexto(i, alfabetico);
        const int encontrado = lista.indiceDeCodigo(codigo, alfabetico);
        FUZZ_COMPROBAR(encontrado >= 0 && lista.at(encontrado).codigo == lista.at(i).codigo,
                       QStringLiteral("el elemento %1 (%2) no se encuentra por su código").arg(i).arg(codigo));
    }
    for (qsizetype n = 0; n <= tecleado.size(); ++n) {
        const int i = lista.primeraQueEmpiezaPor(tecleado.left(n));
        FUZZ_COMPROBAR(i >= -1 && i < lista.size(), QStringLiteral("autocompletar dio %1").arg(i));
    }
}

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
    for (int i = 0; i < kFicheros.size(); ++i)
        g_carpeta->escribirSiHay(kFicheros[i], entrada.tiene(i), entrada.parte(i));
    const QString tecleado = Cp1252::decodificar(entrada.parte(5).left(40));

    for (int i = 0; i < kFicheros.size(); ++i)
        FicheroCsv::leer(g_carpeta->datos() + kFicheros[i]);

    recorrer(TablasReferencia::CargarTabla(QStringLiteral("Administraciones")), false, tecleado);
    recorrer(TablasReferencia::CargarTabla(QStringLiteral("Siglas"), true), true, tecleado);
    const ListaConsulta provincias = TablasReferencia::CargarTabla(QStringLiteral("Provincias"));
    recorrer(provincias, false, tecleado);
    recorrer(TablasReferencia::CargarTabla(QStringLiteral("Municipios-TP")), false, tecleado);
    // The sheet follows the province chosen; a few are enough to reach each
    // part of the index.
    for (int i = 0; i < provincias.size() && i < 8; ++i)
        recorrer(TablasReferencia::municipiosDeProvincia(provincias.codigoComoTexto(i)), false, tecleado);
    TablasReferencia::municipiosDeProvincia(tecleado);

    const RelacionMunicipiosAdministraciones relacion = TablasReferencia::CargarRelacionMunicipiosAdministraciones();
    relacion.administracionDe(tecleado);
    relacion.administracionDe(53001);
    return 0;
}
