// How long the reference lookups take over a whole declaration: the province
// changes of the municipality list and one position lookup per row.
#include "reftables/PosicionesEstadisticas.h"
#include "reftables/TablasReferencia.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CarpetaDePrueba carpeta;

    QElapsedTimer reloj;
    reloj.start();
    // The first call pays for reading Municipios-TP and building its index, so it is timed apart
    // from the rest.
    TablasReferencia::municipiosDeProvincia(QStringLiteral("8"));
    const double primera = double(reloj.nsecsElapsed()) / 1e6;

    constexpr int kCambios = 1000;
    reloj.restart();
    qsizetype municipios = 0;
    // Cycles the province codes 1 to 54 through a thousand changes. The item counts are summed so
    // the work is reported rather than discarded.
    for (int i = 0; i < kCambios; ++i)
        municipios += TablasReferencia::municipiosDeProvincia(QString::number(1 + i % 54)).size();
    const double cambio = double(reloj.nsecsElapsed()) / 1e6 / kCambios;

    constexpr int kFilas = 10000;
    const QStringList posiciones = {QStringLiteral("2710124100"), QStringLiteral("2711210000"),
                                    QStringLiteral("2710199999"), QStringLiteral("2709000000")};
    reloj.restart();
    int aceptadas = 0;
    for (int i = 0; i < kFilas; ++i)
        aceptadas += PosicionesEstadisticas::BuscarPosicionEstadistica(posiciones.at(i % 4), QStringLiteral("20200101"));
    const double filas = double(reloj.nsecsElapsed()) / 1e6;

    std::printf("Municipios-TP, first read and index: %.2f ms\n", primera);
    std::printf("Province change (list ready): %.4f ms each (%lld items over %d changes)\n", cambio,
                static_cast<long long>(municipios), kCambios);
    std::printf("Position lookups: %d rows in %.2f ms, %.2f us per row (%d accepted)\n", kFilas, filas,
                filas * 1000.0 / kFilas, aceptadas);
    // The run always exits with 0; it only reports times.
    return 0;
}
