/*
 * Drives the store commands of ComandosAlmacen through a frmHoja1 sheet and the
 * frmSeleccionarDeclaracion picker. Message boxes are answered from a script by MensajesGuionados,
 * and the files live in a CarpetaDePrueba folder. Each test builds its own folder, script, sheet
 * and commands, so nothing carries over from one test to the next. The picker runs its own modal
 * loop, so a test queues its action with enElSelector before calling the command that opens the
 * picker. Answers are queued with guion.responder before the call that asks, and guion.mostrados
 * holds what was shown, which the tests count to see which steps asked.
 */
#include "AyudaAlmacen.h"

#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"
#include "store/ComandosAlmacen.h"
#include "store/frmSeleccionarDeclaracion.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <cerrno>

using namespace AyudaAlmacen;
using R = Mensajes::Respuesta;

namespace {

// Fills the sheet's four lists so that values put on the sheet can find an entry; each item
// carries its code as item data.
void llenarListas(frmHoja1 &hoja)
{
    hoja.cmbAdministracion->addItem(QStringLiteral("LAS PALMAS"), 35001);
    hoja.cmbAdministracion->addItem(QStringLiteral("SANTA CRUZ"), 38001);
    // The sigla code packs two letters into one int, the first in the high byte: 'A' * 256 + 'V'
    // is 65 * 256 + 86 = 16726.
    hoja.cmbSigla->addItem(QStringLiteral("AVENIDA"), 'A' * 256 + 'V');
    hoja.cmbSigla->addItem(QStringLiteral("CALLE"), 'C' * 256 + 'L');
    hoja.cmbSigla->addItem(QStringLiteral("PLAZA"), 'P' * 256 + 'Z');
    hoja.cmbProvincia->addItem(QStringLiteral("LAS PALMAS"), 35);
    hoja.cmbProvincia->addItem(QStringLiteral("SANTA CRUZ DE TENERIFE"), 38);
    hoja.cmbMunicipio->addItem(QStringLiteral("LAS PALMAS DE GRAN CANARIA"), 16);
    hoja.cmbMunicipio->addItem(QStringLiteral("SANTA CRUZ DE TENERIFE"), 38);
}

// Puts a declaration on the sheet as the user would have typed it.
void teclear(frmHoja1 &hoja, const DeclarationHeader &h, const QList<ExemptDelivery> &filas)
{
    // The header goes to the screen first, then the row memory is reset before the rows are added,
    // and the rows are shown once all are in; the sheet is marked changed last, as typing would
    // leave it.
    hoja.cabecera() = h;
    hoja.MoverRegistroAPantalla();
    hoja.ResetearMemIdEntregaExenta();
    for (const ExemptDelivery &f : filas)
        hoja.entregas().MoverRegistroAMemoria(f);
    hoja.MostrarglbVecRegistroIdEntregaExentas();
    hoja.marcarModificado();
}

// Acts on the picker once it is up, from inside its modal loop.
void enElSelector(const std::function<void(frmSeleccionarDeclaracion &)> &accion)
{
    // The picker's modal loop blocks the command that opens it, so a 10 ms timer polls for the
    // picker from inside that loop; the timer has no parent and deletes itself through
    // deleteLater.
    auto *reloj = new QTimer;
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, accion] {
        // Ticks that come before the picker is up find no picker and simply wait.
        auto *selector = qobject_cast<frmSeleccionarDeclaracion *>(QApplication::activeModalWidget());
        if (!selector)
            return;
        // Stopping before the action keeps a later tick from finding the same picker and running
        // the action twice while nested message loops run.
        reloj->stop();
        reloj->deleteLater();
        accion(*selector);
    });
    reloj->start();
}

void elegir(frmSeleccionarDeclaracion &selector, int numero)
{
    // Looks the declaration up by number in the picker's current order, so the row found follows
    // any sorting. QVERIFY in a void helper returns only from the helper: on a miss, no row is
    // picked, nothing is clicked, and the failure is recorded.
    const int fila = int(selector.orden().indexOf(numero));
    QVERIFY(fila >= 0);
    selector.lvwDeclaraciones->setCurrentIndex(selector.lvwDeclaraciones->model()->index(fila, 0));
    selector.cmdSeleccionar->click();
}

} // namespace

class TstComandos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recorridoPorLaVentana();
    void sinDeclaracionesGrabadas();
    void almacenSinRecuperar();
    void selectorOrdenaYPregunta();
    void abrirNoTocaLasFilasDeOtra();
};

// The store's life driven through the sheet and the picker; the files end
// byte for byte as the fixtures written by hand.
void TstComandos::recorridoPorLaVentana()
{
    CarpetaDePrueba carpeta(false);
    MensajesGuionados guion;
    QWidget ventana;
    frmHoja1 hoja(&ventana);
    llenarListas(hoja);
    ComandosAlmacen comandos(hoja, &ventana);
    // Saves that the sheet asks for go through GuardarDeclaracion, with the sheet's preguntar flag
    // passed on.
    hoja.fijarGuardado([&comandos](bool preguntar) { return comandos.GuardarDeclaracion(preguntar); });

    teclear(hoja, declaracionA(), filasA());
    // The first save in an empty store gets number 1 and shows no message.
    comandos.Guardar();
    QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("1"));
    QVERIFY(!hoja.modificado());
    QVERIFY(guion.mostrados().isEmpty());

    QVERIFY(hoja.NuevaDeclaracion());
    teclear(hoja, declaracionB(), filasB());
    // The second save shows one question; the queued Si lets it through, and the new declaration
    // gets number 2.
    guion.responder(R::Si);
    comandos.Guardar();
    QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("2"));
    QCOMPARE(guion.mostrados().size(), 1);

    // An official print leaves its marks and saves without asking.
    hoja.edtNumeroJustificante->setText(QStringLiteral("7380200000013"));
    hoja.edtFechaImpresion->setText(QStringLiteral("15/03/2020"));
    // With preguntar false, the count stays at the one message from the save before.
    QVERIFY(comandos.GuardarDeclaracion(false));
    QCOMPARE(guion.mostrados().size(), 1);

    // Copy from 2: a new declaration, without marks, changed.
    enElSelector([](frmSeleccionarDeclaracion &s) {
        QCOMPARE(s.windowTitle(), QStringLiteral("Copiar declaración desde..."));
        elegir(s, 2);
    });
    comandos.CopiarDesde();
    // Number 0 on the sheet marks the copy as not yet saved; it keeps B's name and its single row.
    QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("0"));
    QCOMPARE(hoja.edtNumeroJustificante->text(), QString());
    QCOMPARE(hoja.edtFechaImpresion->text(), QString());
    QVERIFY(hoja.modificado());
    QCOMPARE(hoja.edtNombre->text(), declaracionB().Nombre);
    QCOMPARE(hoja.entregas().filas().size(), 1);
    // olvidar clears the tally, so the next count covers this save alone; it asks once and gives
    // number 3.
    guion.olvidar();
    guion.responder(R::Si);
    comandos.Guardar();
    QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("3"));
    QCOMPARE(guion.mostrados().size(), 1);

    // Reopen 1 with its five rows.
    enElSelector([](frmSeleccionarDeclaracion &s) {
        QCOMPARE(s.cmdSeleccionar->text(), QStringLiteral("&Abrir"));
        elegir(s, 1);
    });
    comandos.Abrir();
    QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("1"));
    // The rows come back equal to filasA, and opening leaves the sheet unchanged.
    QCOMPARE(hoja.entregas().filas(), filasA());
    QVERIFY(!hoja.modificado());

    // Delete 2, which was printed: the picker warns, then the store asks.
    guion.olvidar();
    guion.responder(R::Si);
    guion.responder(R::Si);
    enElSelector([](frmSeleccionarDeclaracion &s) { elegir(s, 2); });
    comandos.Eliminar();
    QCOMPARE(guion.mostrados().size(), 2);
    QCOMPARE(guion.mostrados().first().titulo, QStringLiteral("Aviso"));
    // Opens again only to read the picker: 2 is gone from the order, and Cancelar leaves the sheet
    // on declaration 1.
    enElSelector([](frmSeleccionarDeclaracion &s) {
        QCOMPARE(s.orden(), (QList<int>{1, 3}));
        s.cmdCancelar->click();
    });
    comandos.Abrir();

    // Declaration 1 shrinks to two rows; the next new one fills the freed slots.
    hoja.entregas().borrar(4);
    hoja.entregas().borrar(3);
    hoja.entregas().borrar(1);
    hoja.marcarModificado();
    comandos.Guardar();
    QVERIFY(hoja.NuevaDeclaracion());
    teclear(hoja, declaracionD(), filasD());
    guion.olvidar();
    // This save shows no message and gets number 4.
    comandos.Guardar();
    QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("4"));
    QVERIFY(guion.mostrados().isEmpty());

    // Both files are compared byte for byte with the hand-written fixtures.
    QCOMPARE(carpeta.leer(QStringLiteral("Declaraciones.txt")), fixture(QStringLiteral("recorrido_Declaraciones.txt")));
    QCOMPARE(carpeta.leer(QStringLiteral("IdDeclaracionesExentas.txt")),
             fixture(QStringLiteral("recorrido_IdDeclaracionesExentas.txt")));
}

void TstComandos::sinDeclaracionesGrabadas()
{
    // In an empty folder, each of the three commands shows the same message once.
    CarpetaDePrueba carpeta(false);
    MensajesGuionados guion;
    QWidget ventana;
    frmHoja1 hoja(&ventana);
    ComandosAlmacen comandos(hoja, &ventana);
    comandos.Abrir();
    comandos.Eliminar();
    comandos.CopiarDesde();
    QCOMPARE(guion.textos(), QStringList(3, QStringLiteral("No existe ninguna declaración grabada")));
}

// A store that could not be put right after a save cut short is not
// offered as an empty one: the user reads why and what to do, once.
void TstComandos::almacenSinRecuperar()
{
    // The main file holds A and D, while its ".anterior" copy holds A alone, and the rows file has
    // a ".nuevo" with D's first row; the folder is then made immutable, so the store cannot be put
    // right.
    CarpetaDePrueba carpeta(false);
    MensajesGuionados guion;
    const QByteArray viejas = registro(declaracionA());
    carpeta.escribir(kAlmacen[0], viejas + registro(declaracionD()));
    carpeta.escribir(kAlmacen[0] + QStringLiteral(".anterior"), viejas);
    carpeta.escribir(kAlmacen[1] + QStringLiteral(".nuevo"), hueco(2, filasD()[0]));
    // Where the folder cannot be made immutable, the test is skipped through QSKIP_FUERA_DE_CI.
    if (!AyudaAlmacen::inmutable(carpeta.datos(), true))
        QSKIP_FUERA_DE_CI(AyudaAlmacen::kSinInmutable);
    // Declared after carpeta, the guard is destroyed first and clears the flag on every exit,
    // including the early return of a failed QCOMPARE.
    const auto soltar = qScopeGuard([&carpeta] { AyudaAlmacen::inmutable(carpeta.datos(), false); });
    // A picker that came up would be closed rather than left waiting.
    QTimer cierre;
    QObject::connect(&cierre, &QTimer::timeout, [] {
        if (auto *selector = qobject_cast<frmSeleccionarDeclaracion *>(QApplication::activeModalWidget()))
            selector->cmdCancelar->click();
    });
    cierre.start(10);
    QWidget ventana;
    frmHoja1 hoja(&ventana);
    ComandosAlmacen comandos(hoja, &ventana);
    comandos.Abrir();
    comandos.Eliminar();
    comandos.CopiarDesde();
    // All three commands show the same text, built by sinRecuperar from the folder path and EPERM.
    QCOMPARE(guion.textos(), QStringList(3, sinRecuperar(carpeta.datos(), EPERM)));
}

void TstComandos::selectorOrdenaYPregunta()
{
    MensajesGuionados guion;
    // Builds a saved entry; a non-empty fecha sets FechaImpresion, which the picker treats as
    // printed.
    auto guardada = [](int numero, const QString &nif, const QString &nombre, const QString &ejercicio,
                       const QString &fecha) {
        DeclaracionGuardada d;
        d.numero = numero;
        d.cabecera = cabecera(nif, nombre, ejercicio);
        d.cabecera.FechaImpresion = fecha;
        return d;
    };
    const QList<DeclaracionGuardada> lista = {
        guardada(1, "B2", "ZETA", "2020", ""),
        guardada(2, "B1", "BETA", "2020", "01/02/2021"),
        guardada(3, "B2", "ALFA", "2019", ""),
    };
    frmSeleccionarDeclaracion abrir(frmSeleccionarDeclaracion::Modo::Abrir, lista, 0);
    // In the default order, B1's entry, number 2, comes first, and the first row starts selected.
    QCOMPARE(abrir.orden(), (QList<int>{2, 3, 1}));
    QCOMPARE(abrir.lvwDeclaraciones->currentIndex().row(), 0);
    // Sorting on column 1 gives 1, 3, 2 and sorting on column 2 gives 3, 2, 1; column 6 leaves the
    // order as it was.
    abrir.ordenarPorColumna(1);
    QCOMPARE(abrir.orden(), (QList<int>{1, 3, 2}));
    abrir.ordenarPorColumna(2);
    QCOMPARE(abrir.orden(), (QList<int>{3, 2, 1}));
    abrir.ordenarPorColumna(6);
    QCOMPARE(abrir.orden(), (QList<int>{3, 2, 1}));

    // A printed declaration asks before opening; No keeps the picker open.
    abrir.lvwDeclaraciones->setCurrentIndex(abrir.lvwDeclaraciones->model()->index(1, 0));
    guion.responder(R::No);
    abrir.cmdSeleccionar->click();
    // IdDeclaracion stays 0 after No, and exactly one question was shown, with those fixed opening
    // and closing lines.
    QCOMPARE(abrir.IdDeclaracion, 0);
    QCOMPARE(guion.mostrados().size(), 1);
    QVERIFY(guion.mostrados().first().texto.startsWith(QStringLiteral("La declaración seleccionada ya ha sido impresa y/o \r")));
    QVERIFY(guion.mostrados().first().texto.endsWith(QStringLiteral("\r\r                       ¿Continuar con la operación?")));

    // In copy mode with 3 preselected, the current row's column 1 reads ALFA, which is number 3.
    frmSeleccionarDeclaracion copiar(frmSeleccionarDeclaracion::Modo::Copiar, lista, 3);
    QCOMPARE(copiar.lvwDeclaraciones->currentIndex().siblingAtColumn(1).data().toString(), QStringLiteral("ALFA"));
    copiar.lvwDeclaraciones->setCurrentIndex(copiar.lvwDeclaraciones->model()->index(0, 0));
    // Row 0 is number 2, the printed one, yet copying shows no question: the tally stays at one.
    copiar.cmdSeleccionar->click();
    QCOMPARE(copiar.IdDeclaracion, 2);
    QCOMPARE(guion.mostrados().size(), 1);
}

// The load check of the declaration being opened must not act on the rows
// the sheet still shows from the one opened before: emptying one of those
// wrote into the new declaration's rows.
void TstComandos::abrirNoTocaLasFilasDeOtra()
{
    // Collects each load-error report the sheet makes instead of showing it.
    class Informes : public ServiciosHoja
    {
    public:
        void PresentacionErrorEnCarga(const QString &CamposConError) override { informes << CamposConError; }
        QStringList informes;
    };

    CarpetaDePrueba carpeta(false);
    // Written by hand or by an earlier release: the filter refuses "&".
    const ExemptDelivery rechazada = fila("A35000001", "GARCIA & HIJOS SL", "2710124100", "1,00");
    carpeta.escribir(QStringLiteral("Declaraciones.txt"), registro(declaracionA()) + registro(declaracionB()));
    carpeta.escribir(QStringLiteral("IdDeclaracionesExentas.txt"), hueco(1, rechazada) + hueco(2, filasB().first()));
    MensajesGuionados guion;
    frmHoja1 hoja;
    auto informes = std::make_unique<Informes>();
    // The reference is taken before the move hands the object to the sheet; it stays valid while
    // hoja lives.
    Informes &vistos = *informes;
    hoja.instalarServicios(std::move(informes));
    ComandosAlmacen comandos(hoja, nullptr);

    QVERIFY(comandos.AbrirDeclaracion(1, 1));
    // Declaration 1 opens with the refused name in its first row, exactly as it was read.
    QCOMPARE(hoja.edtNomAdquiriente[0]->text(), rechazada.NomAdquiriente);
    // Opening 2 over it must give exactly B's rows, leave the sheet unchanged and report nothing.
    QVERIFY(comandos.AbrirDeclaracion(2, 2));
    QCOMPARE(hoja.entregas().filas(), filasB());
    QCOMPARE(hoja.edtNomAdquiriente[0]->text(), filasB().first().NomAdquiriente);
    QVERIFY(!hoja.modificado());
    QCOMPARE(vistos.informes, QStringList());
}

QTEST_MAIN(TstComandos)
#include "tst_comandos.moc"
