// How long the store takes with 10 000 declarations and 100 000 delivery
// slots, next to one of 10 declarations and 100 slots: listing for the
// picker (as it is opened again, after a save made here, and after a
// change made elsewhere, which reads the file again), opening one, and
// saving one in place. A save costs its syncs whatever the store's size,
// so its goal is a ratio to the same save in the small store.
#include "store/OperacionesAlmacen.h"
#include "tests/store/AlmacenGrande.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/Medicion.h"
#include "tests/support/MensajesGuionados.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <utime.h>

namespace {

using namespace AlmacenGrande;

struct Almacen
{
    explicit Almacen(int cuantas)
        : declaraciones(cuantas)
        , carpeta(false)
    {
        llenar(carpeta, cuantas);
    }
    // Each save changes the header and a row, as the user's save does.
    void guardar()
    {
        const int n = declaraciones / 2;
        DeclarationHeader h = cabecera(n);
        h.Nombre += QString::number(veces % 2);
        QList<ExemptDelivery> filas;
        for (int i = 0; i < 10; ++i)
            filas << fila(900000 + i);
        filas[0].Importe = QString::number(veces % 2);
        ++veces;
        if (ops.GuardarDeclaracion(h, filas, n, true, true) != n)
            std::fprintf(stderr, "la grabación falló\n");
    }

    int declaraciones;
    CarpetaDePrueba carpeta;
    OperacionesAlmacen ops{AlmacenDeclaraciones(carpeta.datos())};
    int veces = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MensajesGuionados guion;
    Almacen grande(10000);
    Almacen pequeno(10);

    qsizetype listadas = 0;
    const auto listar = Medicion::medir(15, {}, [&] { listadas = grande.ops.ListarDeclaraciones().size(); });
    const auto listarTrasCambio =
        Medicion::medir(9, [&] { grande.guardar(); }, [&] { listadas = grande.ops.ListarDeclaraciones().size(); });
    // Touching the file is what another program's write looks like.
    const QByteArray fichero = QFile::encodeName(grande.carpeta.datos() + "Declaraciones.txt");
    const auto listarTrasOtro = Medicion::medir(
        9, [&] { ::utime(fichero.constData(), nullptr); }, [&] { listadas = grande.ops.ListarDeclaraciones().size(); });
    qsizetype filas = 0;
    int abierta = 0;
    const auto abrir = Medicion::medir(15, {}, [&] {
        const int n = 1 + (abierta++ * 487) % grande.declaraciones;
        filas = grande.ops.AbrirDeclaracion(n, n, 0, false, {})->filas.size();
    });
    // Interleaved, so that both stores meet the same load on the disk.
    std::vector<double> msGrande, msPequeno;
    Medicion::Cifras guardarGrande, guardarPequeno;
    for (int ronda = 0; ronda < 3; ++ronda) {
        guardarGrande = Medicion::medir(5, {}, [&] { grande.guardar(); });
        guardarPequeno = Medicion::medir(5, {}, [&] { pequeno.guardar(); });
        msGrande.push_back(guardarGrande.mediana);
        msPequeno.push_back(guardarPequeno.mediana);
    }
    std::sort(msGrande.begin(), msGrande.end());
    std::sort(msPequeno.begin(), msPequeno.end());

    Medicion::imprimir("almacén de 10 000: listar (picker abierto de nuevo)", listar, 20);
    Medicion::imprimir("almacén de 10 000: listar tras una grabación", listarTrasCambio, 20);
    Medicion::imprimir("almacén de 10 000: listar tras un cambio ajeno (leído de nuevo)", listarTrasOtro, 20);
    Medicion::imprimir("almacén de 10 000: abrir una declaración", abrir, 20);
    Medicion::imprimirRazon("almacén: guardar una en 10 000 / en 10", msGrande[1] / msPequeno[1], 2, true);
    std::printf("# %lld listadas, %lld filas abiertas; guardar en 10 000: mediana %.2f ms, en 10: %.2f ms\n",
                static_cast<long long>(listadas), static_cast<long long>(filas), msGrande[1], msPequeno[1]);
    if (!guion.textos().isEmpty())
        std::printf("# mensajes inesperados: %s\n", qPrintable(guion.textos().join(" | ")));
    return 0;
}
