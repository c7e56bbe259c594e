// How the rows behave with many of them, with the program's own checks on a
// shown sheet: scrolling, the Tab that scrolls past the last slot and the
// Shift+Tab before the first, and deleting a row. Not a test: it prints
// min/median/max lines that scripts/bench puts in its table.
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/Medicion.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/validation/HojaValidada.h"

#include <QScrollBar>

#include <cstdio>

namespace {

constexpr int kVeces = 7;

void medir(int filas)
{
    HojaValidada h;
    h.rellenarCabecera();
    QList<ExemptDelivery> lista;
    lista.reserve(filas);
    for (int i = 0; i < filas; ++i)
        lista << HojaValidada::fila(HojaValidada::nif(10000000 + i), kPosicionValida,
                                    QStringLiteral("CLIENTE %1").arg(i + 1));
    h.cargarFilas(lista);
    if (!h.mostrar()) {
        std::printf("no se pudo mostrar la hoja\n");
        return;
    }
    h.validarTodo();
    frmHoja1 &hoja = *h.hoja;
    QScrollBar *barra = hoja.scbListaElementos;
    char que[96];

    const auto desplazar = Medicion::medir(kVeces, [barra] { barra->setValue(0); },
                                           [barra] { barra->setValue(barra->maximum() / 2); });
    std::snprintf(que, sizeof que, "desplazar media lista, %d filas", filas);
    Medicion::imprimir(que, desplazar, 16);

    // Tab from the last slot's amount scrolls one row down; Shift+Tab from the
    // first slot's N.I.F. one row up. Both at the middle of the rows.
    const int medio = barra->maximum() / 2;
    const auto abajo = Medicion::medir(
        kVeces, [&hoja, barra, medio] {
            barra->setValue(medio);
            hoja.edtImporte[6]->setFocus(Qt::TabFocusReason);
        },
        [&hoja] { QTest::keyClick(hoja.edtImporte[6], Qt::Key_Tab); });
    std::snprintf(que, sizeof que, "Tab tras el hueco 6, %d filas", filas);
    Medicion::imprimir(que, abajo, 16);

    const auto arriba = Medicion::medir(
        kVeces, [&hoja, barra, medio] {
            barra->setValue(medio);
            hoja.edtNifAdquiriente[0]->setFocus(Qt::TabFocusReason);
        },
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); });
    std::snprintf(que, sizeof que, "Mayus+Tab antes del hueco 0, %d filas", filas);
    Medicion::imprimir(que, arriba, 16);

    MensajesGuionados guion;
    const auto borrar = Medicion::medir(
        kVeces, [&hoja, barra, &guion] {
            barra->setValue(0);
            hoja.edtNifAdquiriente[2]->setFocus(Qt::TabFocusReason);
            guion.responder(Mensajes::Respuesta::Si);
        },
        [&hoja] { hoja.edtNifAdquiriente[2]->setText(QString()); });
    std::snprintf(que, sizeof que, "borrar la fila 3, %d filas", filas);
    Medicion::imprimir(que, borrar, 16);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaDePrueba carpeta;
    for (int filas : {1000, 10000, VectorEntregas::kMaxFilas})
        medir(filas);
    return 0;
}
