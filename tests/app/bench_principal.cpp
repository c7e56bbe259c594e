// The sheet's interactions as the user meets them: the main window built as
// the program builds it (every service, the recovery copy included) and
// shown offscreen, a declaration of many rows, each figure timed until the
// event loop rests. Not a test: it prints min/median/max lines that
// scripts/bench puts in its table.
#include "app/frmPrincipal.h"
#include "base/NombresControles.h"
#include "sheet/frmHoja1.h"
#include "store/RecuperacionHoja.h"
#include "tests/support/Medicion.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"
#include "tests/support/Teclear.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>

#include <cstdio>

namespace {

constexpr int kVeces = 7;

QString nif(int numero)
{
    static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')) + letras.at(numero % 23);
}

// Every header field right but the postal code; one row in ten repeats the
// N.I.F. and position of the row five before it: 1 000 duplicates in 10 000
// rows, which with the postal code make 1 001 entries. `sinNombres` gives one
// entry a row instead: the postal code right, no row repeated, no row named.
void prepararDeclaracion(frmHoja1 &hoja, int filas, bool sinNombres = false)
{
    hoja.marcarSinCambios();
    hoja.NuevaDeclaracion();
    frmHoja1::SeleccionarPorCodigo(hoja.cmbAdministracion, QStringLiteral("53701"), false);
    hoja.edtNIF->setText(QStringLiteral("12345678Z"));
    hoja.edtNombre->setText(QStringLiteral("COMBUSTIBLES DEL SUR SA"));
    frmHoja1::SeleccionarPorCodigo(hoja.cmbSigla, QStringLiteral("CL"), true);
    hoja.edtViaPublica->setText(QStringLiteral("MAYOR"));
    frmHoja1::SeleccionarPorCodigo(hoja.cmbProvincia, QStringLiteral("28"), false);
    bool cancelar = false;
    hoja.servicios().ValidarCampos(NombresControles::cmbProvincia, -1, cancelar);
    frmHoja1::SeleccionarPorCodigo(hoja.cmbMunicipio, QStringLiteral("28079"), false);
    if (sinNombres)
        hoja.edtCodigoPostal->setText(QStringLiteral("28013"));
    else
        hoja.edtCodigoPostal->clear();

    const QStringList posiciones = {QStringLiteral("2710194300"), QStringLiteral("2710124100"),
                                    QStringLiteral("2711210000"), QStringLiteral("2711190000")};
    hoja.ResetearMemIdEntregaExenta();
    for (int i = 0; i < filas; ++i) {
        const int origen = i % 10 == 9 && !sinNombres ? i - 5 : i;
        ExemptDelivery e;
        e.NifAdquiriente = nif(10000000 + origen);
        if (!sinNombres)
            e.NomAdquiriente = QStringLiteral("CLIENTE %1").arg(i + 1);
        e.PosEst = posiciones.at(origen % posiciones.size());
        e.Importe = QStringLiteral("1.234,56");
        hoja.registroEntrega() = e;
        hoja.MoverRegistroAMemoriaIdEntregaExenta();
    }
    hoja.MostrarglbVecRegistroIdEntregaExentas();
    hoja.servicios().ValidarCampos(QString(), -1, cancelar);
}

// The slot showing row `fila` (0-based), the rows scrolled to put it there.
int mostrarFila(frmHoja1 &hoja, int fila)
{
    QScrollBar *barra = hoja.scbListaElementos;
    barra->setValue(std::min(fila, barra->maximum()));
    return fila - hoja.entregas().iPrimeraFila();
}

void tabulaciones(frmHoja1 &hoja, int fila, const char *que)
{
    const int slot = mostrarFila(hoja, fila);
    QLineEdit *nifCampo = hoja.edtNifAdquiriente[size_t(slot)];
    const auto c = Medicion::medir(
        kVeces, [nifCampo] { nifCampo->setFocus(Qt::TabFocusReason); },
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); });
    Medicion::imprimir(que, c, 16);
}

// Showing the panel runs the whole check first: both are timed, with the
// tree painted.
void verErrores(frmPrincipal &ventana)
{
    QAction *accion = ventana.accion(QStringLiteral("VerErrores"));
    const auto errores = Medicion::medir(
        kVeces, [accion] {
            if (accion->isChecked())
                accion->trigger();
        },
        [accion] { accion->trigger(); });
    const int entradas = ventana.trvErrores()->model()->rowCount();
    char que[64];
    std::snprintf(que, sizeof que, "Ver Errores con %d entradas", entradas);
    Medicion::imprimir(que, errores, 16);
}

// Tab out of a row's last field after changing it: the recovery copy notes
// the row the user leaves.
void salirDeFila(ProgramaDePrueba &programa, int fila, const char *que)
{
    frmHoja1 &hoja = programa.hoja();
    const int slot = mostrarFila(hoja, fila);
    QLineEdit *importe = hoja.edtImporte[size_t(slot)];
    const auto c = Medicion::medir(
        kVeces, [&hoja, &programa, importe, slot, fila] {
            // Each run starts with the previous copy written.
            programa.montaje->recuperacion().esperar();
            mostrarFila(hoja, fila);
            importe->setFocus(Qt::TabFocusReason);
            importe->end(false);
            if (importe->text().endsWith(QLatin1Char('7')))
                QTest::keyClick(importe, Qt::Key_Backspace);
            else
                Teclear::teclas(importe, QStringLiteral("7"));
            Q_UNUSED(slot);
        },
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); });
    Medicion::imprimir(que, c, 16);
}

void medirDeclaracion(ProgramaDePrueba &programa, int filas)
{
    frmPrincipal &ventana = programa.principal();
    frmHoja1 &hoja = *ventana.hoja();
    prepararDeclaracion(hoja, filas);
    Medicion::hastaReposo();
    const bool diez = filas == 10000;

    const auto completa = Medicion::medir(kVeces, nullptr, [&hoja] {
        bool cancelar = false;
        hoja.servicios().ValidarCampos(QString(), -1, cancelar);
    });
    Medicion::imprimir(diez ? "comprobacion completa, 10 000 filas" : "comprobacion completa, 32 766 filas",
                       completa, 16);

    if (diez) {
        tabulaciones(hoja, 9, "Tab en la fila 10");
        tabulaciones(hoja, 9998, "Tab en la fila 9 999");
    } else {
        tabulaciones(hoja, filas - 1, "Tab en la fila 32 766");
    }
    salirDeFila(programa, 4000, diez ? "salir de una fila cambiada, 10 000 filas" : "salir de una fila cambiada, 32 766 filas");
    // The recovery copy's timer, with a change not yet written: what it
    // holds the window for (the copy itself is written on its own thread).
    const auto tic = Medicion::medir(
        kVeces, [&hoja, &programa] {
            programa.montaje->recuperacion().esperar();
            hoja.marcarModificado();
            QLineEdit *importe = hoja.edtImporte[size_t(mostrarFila(hoja, 3000))];
            importe->setText(importe->text().endsWith(QLatin1Char('1')) ? QStringLiteral("1.234,52")
                                                                         : QStringLiteral("1.234,51"));
        },
        [&programa] { programa.montaje->recuperacion().revisar(); });
    Medicion::imprimir(diez ? "copia de recuperación (30 s), 10 000 filas" : "copia de recuperación (30 s), 32 766 filas",
                       tic, 16);
    if (!diez)
        return;

    // A keystroke in an existing row's N.I.F.: the last character rubbed out,
    // then typed again, each a change of the row.
    const int slot = mostrarFila(hoja, 5000);
    QLineEdit *nifCampo = hoja.edtNifAdquiriente[size_t(slot)];
    nifCampo->setFocus(Qt::TabFocusReason);
    nifCampo->end(false);
    const QString ultima = nifCampo->text().right(1);
    const auto tecla = Medicion::medir(
        kVeces, [nifCampo, ultima] {
            if (nifCampo->text().size() < 9)
                Teclear::teclas(nifCampo, ultima);
        },
        [nifCampo] { QTest::keyClick(nifCampo, Qt::Key_Backspace); });
    Medicion::imprimir("tecla en un N.I.F. (fila 5 001)", tecla, 16);
    if (nifCampo->text().size() < 9)
        Teclear::teclas(nifCampo, ultima);

    QLineEdit *importe = hoja.edtImporte[size_t(slot)];
    importe->setFocus(Qt::TabFocusReason);
    importe->end(false);
    const auto cifra = Medicion::medir(
        kVeces, [importe] {
            if (importe->text().endsWith(QLatin1Char('7')))
                QTest::keyClick(importe, Qt::Key_Backspace);
        },
        [importe] { Teclear::teclas(importe, QStringLiteral("7")); });
    Medicion::imprimir("tecla en un importe (fila 5 001)", cifra, 16);

    verErrores(ventana);
    if (ventana.panelErroresVisible())
        ventana.accion(QStringLiteral("VerErrores"))->trigger();
    prepararDeclaracion(hoja, filas, true);
    verErrores(ventana);
    if (ventana.panelErroresVisible())
        ventana.accion(QStringLiteral("VerErrores"))->trigger();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    MensajesGuionados mensajes;
    ProgramaDePrueba programa;
    programa.principal().resize(1280, 960);
    if (!programa.mostrar()) {
        std::printf("no se pudo mostrar la ventana\n");
        return 1;
    }
    medirDeclaracion(programa, 10000);
    medirDeclaracion(programa, VectorEntregas::kMaxFilas);
    return 0;
}
