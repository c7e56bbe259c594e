// How the rows behave with many of them: scrolling, tabbing through the two
// traps and deleting a row. Prints microseconds per operation.
#include "HojaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QElapsedTimer>
#include <QScrollBar>

#include <cstdio>

namespace {

double microsegundos(const QElapsedTimer &reloj, int veces)
{
    return double(reloj.nsecsElapsed()) / 1000.0 / veces;
}

void medir(int filas)
{
    HojaDePrueba p;
    QElapsedTimer reloj;
    reloj.start();
    p.cargarFilas(filas);
    const double carga = double(reloj.nsecsElapsed()) / 1e6;
    if (!p.mostrar()) {
        std::printf("no se pudo mostrar la hoja\n");
        return;
    }
    frmHoja1 &hoja = p.hoja;
    QScrollBar *barra = hoja.scbListaElementos;

    const int pasos = std::min(2000, barra->maximum());
    reloj.restart();
    for (int v = 1; v <= pasos; ++v)
        barra->setValue(v * (barra->maximum() / std::max(1, pasos)));
    const double desplazar = microsegundos(reloj, pasos);

    barra->setValue(0);
    hoja.edtImporte[6]->setFocus();
    QCoreApplication::processEvents();
    const int tabs = std::min(500, barra->maximum());
    reloj.restart();
    for (int i = 0; i < tabs; ++i) {
        hoja.edtImporte[6]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(hoja.edtImporte[6], Qt::Key_Tab);
    }
    const double tabular = microsegundos(reloj, tabs);
    const bool tabBien = barra->value() == tabs && hoja.edtNifAdquiriente[6]->hasFocus();

    hoja.edtNifAdquiriente[0]->setFocus(Qt::TabFocusReason);
    reloj.restart();
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    const double volver = microsegundos(reloj, tabs);
    const bool vueltaBien = barra->value() == 0;

    MensajesGuionados guion;
    const int borrados = std::min(200, filas / 2);
    reloj.restart();
    for (int i = 0; i < borrados; ++i) {
        guion.responder(Mensajes::Respuesta::Si);
        hoja.edtNifAdquiriente[2]->setText(QString());
    }
    const double borrar = microsegundos(reloj, borrados);
    const bool borradoBien = hoja.entregas().iNumElementos() == filas + 1 - borrados;

    std::printf("%6d filas: carga %8.1f ms | desplazar %7.1f us | Tab tras el hueco 6 %7.1f us | "
                "Mayus+Tab antes del hueco 0 %7.1f us | borrar una fila %8.1f us%s\n",
                filas, carga, desplazar, tabular, volver, borrar,
                tabBien && vueltaBien && borradoBien ? "" : "  (RESULTADO INESPERADO)");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int filas : {100, 1000, 10000, VectorEntregas::kMaxFilas})
        medir(filas);
    return 0;
}
