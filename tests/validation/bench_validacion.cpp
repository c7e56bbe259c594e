// Times one whole validation pass over a declaration of 10 000 rows, every
// one filled, one in ten repeating an earlier row's N.I.F. and position.
// Not a test: it prints its figures.
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/validation/HojaValidada.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;

    constexpr int kFilas = 10000;
    const QStringList posiciones = {QStringLiteral("2710194300"), QStringLiteral("2710124100"),
                                    QStringLiteral("2711210000"), QStringLiteral("2711190000")};
    QList<ExemptDelivery> filas;
    filas.reserve(kFilas);
    for (int i = 0; i < kFilas; ++i) {
        const int origen = i % 10 == 9 ? i - 5 : i;
        filas << HojaValidada::fila(HojaValidada::nif(10000000 + origen), posiciones.at(origen % posiciones.size()),
                                    QStringLiteral("CLIENTE %1").arg(i + 1), QStringLiteral("1.234,56"));
    }

    HojaValidada h;
    h.rellenarCabecera();
    h.cargarFilas(filas);

    for (int vuelta = 1; vuelta <= 3; ++vuelta) {
        QElapsedTimer reloj;
        reloj.start();
        h.validarTodo();
        const qint64 ns = reloj.nsecsElapsed();
        std::printf("pasada %d: %d filas en %.1f ms, %.2f us por fila; %lld entradas en la lista\n", vuelta, kFilas,
                    double(ns) / 1e6, double(ns) / 1e3 / kFilas, static_cast<long long>(h.arbol->topLevelItemCount()));
    }
    const QStringList textos = h.lista().textos();
    std::printf("duplicadas: %lld; primera entrada: %s\n",
                static_cast<long long>(textos.filter(QStringLiteral("mismos valores")).size()),
                qPrintable(textos.value(0)));
    return 0;
}
