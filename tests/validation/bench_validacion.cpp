// Times the whole check of a declaration of 10 000 and of 32 766 rows, every
// one filled, one in ten repeating an earlier row's N.I.F. and position, on a
// shown sheet. Not a test: it prints min/median/max lines for scripts/bench.
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/Medicion.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/validation/HojaValidada.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;

    const QStringList posiciones = {QStringLiteral("2710194300"), QStringLiteral("2710124100"),
                                    QStringLiteral("2711210000"), QStringLiteral("2711190000")};
    for (int filas : {10000, VectorEntregas::kMaxFilas}) {
        QList<ExemptDelivery> lista;
        lista.reserve(filas);
        for (int i = 0; i < filas; ++i) {
            const int origen = i % 10 == 9 ? i - 5 : i;
            lista << HojaValidada::fila(HojaValidada::nif(10000000 + origen),
                                        posiciones.at(origen % posiciones.size()),
                                        QStringLiteral("CLIENTE %1").arg(i + 1), QStringLiteral("1.234,56"));
        }
        HojaValidada h;
        h.rellenarCabecera();
        h.cargarFilas(lista);
        if (!h.mostrar()) {
            std::printf("no se pudo mostrar la hoja\n");
            return 1;
        }
        const auto c = Medicion::medir(7, nullptr, [&h] { h.validarTodo(); });
        char que[96];
        std::snprintf(que, sizeof que, "comprobacion completa en la hoja sola, %d filas (%lld entradas)", filas,
                      static_cast<long long>(h.arbol->model()->rowCount()));
        Medicion::imprimir(que, c, 16);
    }
    return 0;
}
