// How long the store takes with 10 000 declarations and 100 000 delivery
// slots, next to one of 10 declarations and 100 slots: listing for the
// picker (as it is opened again, after a save made here, and after a
// change made elsewhere, which reads the file again), opening one, and
// saving one in place. A save costs its syncs whatever the store's size,
// so its goal is a ratio to the same save in the small store.
#include "store/OperacionesAlmacen.h"
#include "sheet/Cp1252.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/Medicion.h"
#include "tests/support/MensajesGuionados.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <utime.h>

namespace {

DeclarationHeader cabecera(int i)
{
    DeclarationHeader h;
    h.MarcaBorrado = " ";
    h.Zedidi = "738";
    h.VersionPrograma = "4.5.0";
    h.Ejercicio = "2020";
    h.Complementaria = "0";
    h.Sustitutiva = "0";
    h.NIF = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) + "Z";
    h.Nombre = QStringLiteral("EMPRESA NUMERO %1 SOCIEDAD LIMITADA").arg(i);
    h.ViaPublica = "CALLE MAYOR";
    h.Provincia = "35";
    h.Municipio = "16";
    return h;
}

ExemptDelivery fila(int i)
{
    return ExemptDelivery{QString(), QStringLiteral("A%1").arg(i, 8, 10, QLatin1Char('0')),
                          QStringLiteral("ADQUIRENTE %1").arg(i), "2710124100", "1.234,56"};
}

// A store of `declaraciones` with ten slots each; rows were saved over
// time, so a declaration's slots lie scattered.
void llenar(const CarpetaDePrueba &carpeta, int declaraciones)
{
    QByteArray cabeceras;
    for (int i = 1; i <= declaraciones; ++i)
        cabeceras += Cp1252::codificar(cabecera(i).texto());
    QByteArray huecos;
    for (int k = 0; k < declaraciones * 10; ++k) {
        ExemptDelivery f = fila(k);
        f.IdDeclaracion = QString::number(k % declaraciones + 1);
        huecos += Cp1252::codificar(f.texto());
    }
    carpeta.escribir("Declaraciones.txt", cabeceras);
    carpeta.escribir("IdDeclaracionesExentas.txt", huecos);
}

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
