/*
 * Checks the program's windows as a screen reader meets them, through Qt's accessibility
 * interfaces. The helper `faltas` walks a window's visible widgets and flags any English in their
 * texts and in the first rows of any item view. For controls the keyboard reaches, it also
 * requires a non-empty Spanish name (read through `nombre`) and one of the roles `papeles` lists
 * for that kind of control. `cadaVentanaSeNombra` runs `faltas` over one factory per window from
 * its `_data` table. The other tests check that the sheet's row fields name the row they show
 * while scrolling and deleting, that a field's description carries its validation error, and the
 * error list's texts. The last one checks that Qt's own context menu of a field is in Spanish.
 */
#include "app/TraduccionQt.h"
#include "app/frmAyuda.h"
#include "app/frmInicio.h"
#include "app/frmPrincipal.h"
#include "base/NombresControles.h"
#include "printing/impresoras/EstadoImpresoras.h"
#include "printing/ui/ComandoVistaPreliminar.h"
#include "printing/ui/frmAtencion.h"
#include "printing/ui/frmComprobarHoja.h"
#include "printing/ui/frmSeleccionarImpresora.h"
#include "reftables/frmSeleccionarPosEst.h"
#include "sheet/AccesibilidadHoja.h"
#include "sheet/csv/LectorCsv.h"
#include "sheet/csv/ui/frmImportarEntregas.h"
#include "store/frmSeleccionarDeclaracion.h"
#include "submission/ui/frmCancelaPresentacionTelematica.h"
#include "submission/ui/frmPresentacionTelematica.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Words of Qt's own texts that show its Spanish translation is missing.
bool enIngles(const QString &texto)
{
    // Static, so it is compiled once for every call. The `\b` boundaries match whole words only:
    // "Open" is found in "Open file" but not in "Opened", and never inside a Spanish word.
    static const QRegularExpression ingles(QStringLiteral(
        "\\b(Cancel|Open|Save|Close|Yes|Help|Apply|Undo|Redo|Cut|Copy|Paste|Delete|Select All|Look in|File name|"
        "Files of type|Back|Forward|Parent Directory|Detail View|List View|Create New Folder|Print|Zoom|Next|"
        "Previous|Page|Fit|Show|Insert Unicode|Toolbar|Folder|Drive|Unknown)\\b"));
    // A copy is needed because `remove` changes the string in place and `texto` is const. Dropping
    // '&' makes mnemonic texts match: "&Cancel" becomes "Cancel".
    return ingles.match(QString(texto).remove(QLatin1Char('&'))).hasMatch();
}

// The roles a screen reader must hear for each kind of control; null for
// kinds this check does not know.
QList<QAccessible::Role> papeles(const QWidget *w)
{
    using A = QAccessible;
    if (qobject_cast<const QComboBox *>(w))
        return {A::ComboBox};
    if (qobject_cast<const QLineEdit *>(w))
        return {A::EditableText};
    if (qobject_cast<const QCheckBox *>(w))
        return {A::CheckBox};
    if (qobject_cast<const QRadioButton *>(w))
        return {A::RadioButton};
    if (qobject_cast<const QPushButton *>(w))
        return {A::PushButton};
    // A tool button is accepted with any of these four roles.
    if (qobject_cast<const QToolButton *>(w))
        return {A::PushButton, A::ButtonMenu, A::ButtonDropDown, A::CheckBox};
    if (qobject_cast<const QTableView *>(w))
        return {A::Table};
    // A tree view passes as a tree or as a list.
    if (qobject_cast<const QTreeView *>(w))
        return {A::Tree, A::List};
    if (qobject_cast<const QListView *>(w))
        return {A::List};
    if (qobject_cast<const QScrollBar *>(w))
        return {A::ScrollBar};
    if (qobject_cast<const QTextEdit *>(w))
        return {A::EditableText, A::StaticText, A::Document};
    // An empty list makes `faltas` skip the role check for this widget.
    return {};
}

// What a screen reader says a control is: on the desktop a combo box's own
// name is the value it holds, and what it is for comes from its label.
QString nombre(QWidget *w)
{
    // It assumes every widget passed in has an accessibility interface, because the result is used
    // without a null check.
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    if (i->role() == QAccessible::ComboBox) {
        const auto rotulos = i->relations(QAccessible::Label);
        // The first label relation gives the name. A combo box with no label yields an empty
        // string, which `faltas` reports as having no name.
        return rotulos.isEmpty() ? QString() : rotulos.constFirst().first->text(QAccessible::Name);
    }
    return i->text(QAccessible::Name);
}

// What a screen reader would find wrong in `ventana`: every control the
// keyboard can reach needs a Spanish name and the role of its kind. With
// `nombres` false (Qt's own dialogs) only English is looked for.
QStringList faltas(QWidget *ventana, bool nombres, int *revisados)
{
    *revisados = 0;
    QStringList faltas;
    // The window itself comes first, then all its descendants, since `findChildren` searches
    // recursively by default.
    QList<QWidget *> controles{ventana};
    controles += ventana->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(controles)) {
        // Hidden controls are skipped. So are child top-level windows such as popups or other
        // dialogs, because they are not part of this window.
        if (!w->isVisibleTo(ventana) || (w->isWindow() && w != ventana))
            continue;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        if (!i)
            continue;
        // Named by its kind, name and where it stands: Qt's inner widgets have no name.
        const QWidget *padre = w->parentWidget();
        // This gives, for example, "QPushButton «» en QDialogButtonBox" for an unnamed inner
        // widget, so the report still says where it stands.
        const QString quien = QStringLiteral("%1 «%2» en %3")
                                  .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                                       padre ? QLatin1String(padre->metaObject()->className()) : QLatin1String("-"));
        // Name, description and value are scanned for English on every widget, even when `nombres`
        // is false.
        for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
            const QString texto = i->text(t);
            if (enIngles(texto))
                faltas << quien + QStringLiteral(" dice en inglés: ") + texto;
        }
        // The entries a list shows, the first screenful of them.
        if (auto *vista = qobject_cast<QAbstractItemView *>(w); vista && vista->model()) {
            const QAbstractItemModel *m = vista->model();
            // Only top-level rows under the view's root are read, at most 50. A model of 10 000
            // rows costs 50 rows times its columns.
            for (int f = 0; f < std::min(m->rowCount(vista->rootIndex()), 50); ++f) {
                for (int c = 0; c < m->columnCount(vista->rootIndex()); ++c) {
                    const QString texto = m->index(f, c, vista->rootIndex()).data().toString();
                    if (enIngles(texto))
                        faltas << quien + QStringLiteral(" muestra en inglés: ") + texto;
                }
            }
        }
        // The window itself, controls without focus, and all widgets when `nombres` is false stop
        // here, after the English scan. So `revisados` counts only the focusable controls checked
        // for a name.
        if (!nombres || w->focusPolicy() == Qt::NoFocus || w->isWindow())
            continue;
        const QString dicho = nombre(w);
        // A name made only of spaces counts as no name.
        if (dicho.trimmed().isEmpty())
            faltas << quien + QStringLiteral(" no tiene nombre");
        else if (enIngles(dicho))
            faltas << quien + QStringLiteral(" se llama en inglés: ") + dicho;
        // The control is counted even when it was just reported, so the count is of controls
        // checked, not of controls passed.
        ++*revisados;
        const QList<QAccessible::Role> esperados = papeles(w);
        // The wrong role is written as its enum number.
        if (!esperados.isEmpty() && !esperados.contains(i->role()))
            faltas << quien + QStringLiteral(" tiene el papel %1").arg(int(i->role()));
    }
    return faltas;
}

QString descripcion(QWidget *w)
{
    // This is empty when the control has no description. The tests below rely on that to mean "no
    // error".
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
}

// Each slot names the row it shows, by the number beside it.
QStringList nombresDeFilas(frmHoja1 &h)
{
    QStringList malos;
    // Each visible slot shows the row `iPrimeraFila() + s`. The label shows it counted from 1:
    // with the first row 4, slot 0 must read "5".
    for (int s = 0; s < frmHoja1::kSlots; ++s) {
        const size_t i = size_t(s);
        const int fila = h.entregas().iPrimeraFila() + s;
        if (h.lblIndiceElemento[i]->text() != QString::number(fila + 1))
            malos << QStringLiteral("rótulo %1").arg(s);
        const std::pair<QWidget *, const char *> campos[] = {
            {h.edtNifAdquiriente[i], "N.I.F. del adquirente"},
            {h.edtNomAdquiriente[i], "Nombre del adquirente"},
            {h.cmbPosEst[i], "Posición Estadística"},
            {h.edtImporte[i], "Importe"},
        };
        for (const auto &[campo, columna] : campos) {
            // For row 4 and the amount column, this expects "Entrega 5, Importe".
            const QString esperado = QStringLiteral("Entrega %1, %2").arg(fila + 1).arg(QString::fromUtf8(columna));
            if (nombre(campo) != esperado)
                malos << nombre(campo) + QStringLiteral(" en vez de ") + esperado;
        }
    }
    return malos;
}

using Abrir = std::function<std::unique_ptr<QWidget>(ProgramaDePrueba &)>;

} // namespace

// Each private slot is a QtTest test function. A slot ending in `_data` fills the rows of the test
// of the same name.
class TstAccesibilidad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cadaVentanaSeNombra_data();
    void cadaVentanaSeNombra();
    void filasSiguenAlDesplazarYBorrar();
    void campoConErrorLoDice_data();
    void campoConErrorLoDice();
    void listaDeErroresLeeCodigoYMensaje();
    void sinErroresSeAnuncia();
    void menuDelCampoEnEspanol();
};

void TstAccesibilidad::initTestCase()
{
    // Every check below looks for Spanish, so the whole run fails early if the translation cannot
    // be installed.
    QVERIFY(TraduccionQt::instalar());
}

void TstAccesibilidad::cadaVentanaSeNombra_data()
{
    QTest::addColumn<Abrir>("abrir");
    QTest::addColumn<bool>("nombres");
    // `con` defaults `nombres` to true. Only the file dialog row passes false, so that Qt's
    // unnamed inner widgets are only scanned for English.
    const auto con = [](Abrir a, bool nombres = true) { return std::make_pair(a, nombres); };
    const std::pair<const char *, std::pair<Abrir, bool>> ventanas[] = {
        {"principal", con([](ProgramaDePrueba &p) {
             p.rellenarCorrecta(QStringLiteral("12345678Z"), 9);
             p.principal().MostrarPanelErrores(true, true);
             // A null pointer tells the test to check the main window itself, after it has been
             // filled and its error panel shown.
             return std::unique_ptr<QWidget>();
         })},
        {"importar entregas", con([](ProgramaDePrueba &p) {
             const LecturaCsv lectura = LectorCsv::leer(
                 "NIF;Nombre;Posici\xc3\xb3n;Importe\n12345678Z;CLIENTE;2710194300;10,00\n");
             return std::unique_ptr<QWidget>(
                 std::make_unique<frmImportarEntregas>(p.hoja(), lectura, QStringLiteral("Entregas.csv")));
         })},
        {"posiciones estadísticas", con([](ProgramaDePrueba &) {
             return std::unique_ptr<QWidget>(std::make_unique<frmSeleccionarPosEst>(QStringLiteral("20200101")));
         })},
        {"declaraciones guardadas", con([](ProgramaDePrueba &) {
             DeclaracionGuardada d;
             d.numero = 1;
             d.cabecera.NIF = QStringLiteral("12345678Z");
             d.cabecera.Nombre = QStringLiteral("COMBUSTIBLES DEL SUR SA");
             return std::unique_ptr<QWidget>(std::make_unique<frmSeleccionarDeclaracion>(
                 frmSeleccionarDeclaracion::Modo::Abrir, QList<DeclaracionGuardada>{d}, 0));
         })},
        {"impresora", con([](ProgramaDePrueba &) {
             // Static, because the dialog is given its address and it must still exist after the
             // lambda returns.
             static EstadoImpresoras estado;
             return std::unique_ptr<QWidget>(std::make_unique<frmSeleccionarImpresora>(nullptr, &estado));
         })},
        {"atención", con([](ProgramaDePrueba &) { return std::unique_ptr<QWidget>(std::make_unique<frmAtencion>()); })},
        {"comprobar hoja", con([](ProgramaDePrueba &) {
             ComprobacionHoja::Revision r;
             r.cajas = {ComprobacionHoja::Estado::Leida, ComprobacionHoja::Estado::NoLeida};
             r.trozos = 2;
             return std::unique_ptr<QWidget>(std::make_unique<frmComprobarHoja>(
                 r, QStringLiteral("hoja.png"), QStringLiteral("7380000000001")));
         })},
        {"presentación", con([](ProgramaDePrueba &) {
             return std::unique_ptr<QWidget>(std::make_unique<frmPresentacionTelematica>(
                 QStringLiteral("738.txt"), QStringLiteral("/tmp/738.txt"), QStringLiteral("https://sede.example")));
         })},
        {"cancela presentación", con([](ProgramaDePrueba &) {
             return std::unique_ptr<QWidget>(std::make_unique<frmCancelaPresentacionTelematica>());
         })},
        {"acerca de", con([](ProgramaDePrueba &) {
             auto acerca = std::make_unique<frmInicio>();
             acerca->mostrarAceptar(true);
             return std::unique_ptr<QWidget>(std::move(acerca));
         })},
        {"ayuda", con([](ProgramaDePrueba &p) {
             const QString ayuda = p.carpeta.programa() + QStringLiteral("/Ayuda/");
             QDir().mkpath(ayuda);
             // `ZEDIDI_AYUDA_FUENTE` must be defined when the test is built. Its files are copied
             // into the program folder's "Ayuda" before the help window opens.
             for (const QString &f : QDir(QStringLiteral(ZEDIDI_AYUDA_FUENTE)).entryList(QDir::Files))
                 QFile::copy(QStringLiteral(ZEDIDI_AYUDA_FUENTE "/") + f, ayuda + f);
             return std::unique_ptr<QWidget>(frmAyuda::mostrar(&p.principal(), 0));
         })},
        {"mensaje", con([](ProgramaDePrueba &) {
             auto caja = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Zedidi 738"),
                                                       QStringLiteral("¿Desea guardar los cambios?"),
                                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
             return std::unique_ptr<QWidget>(std::move(caja));
         })},
        {"vista preliminar", con([](ProgramaDePrueba &) {
             // Static for the same reason as the printer state above. PDF output lets the preview
             // work with no real printer installed.
             static QPrinter impresora(QPrinter::HighResolution);
             impresora.setOutputFormat(QPrinter::PdfFormat);
             auto dialogo = std::make_unique<QPrintPreviewDialog>(&impresora);
             ComandoVistaPreliminar::prepararDialogo(*dialogo);
             return std::unique_ptr<QWidget>(std::move(dialogo));
         })},
        {"fichero", con(
                        [](ProgramaDePrueba &) {
                            // A folder of the kinds of entry the list names.
                            static QTemporaryDir carpeta;
                            // One subfolder, so that the dialog's list has an entry to name and
                            // translate.
                            QDir().mkpath(carpeta.path() + QStringLiteral("/Contabilidad"));
                            auto dialogo = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Importar entregas"),
                                                                         carpeta.path());
                            dialogo->setOption(QFileDialog::DontUseNativeDialog);
                            return std::unique_ptr<QWidget>(std::move(dialogo));
                        },
                        false)},
    };
    for (const auto &[fila, caso] : ventanas)
        QTest::newRow(fila) << caso.first << caso.second;
}

// Every window of the program, as a screen reader finds it: each control the
// keyboard reaches has a Spanish name and its role, and nothing is English.
void TstAccesibilidad::cadaVentanaSeNombra()
{
    QFETCH(Abrir, abrir);
    QFETCH(bool, nombres);
    ProgramaDePrueba p;
    MensajesGuionados mensajes;
    QVERIFY(p.mostrar());
    std::unique_ptr<QWidget> propia = abrir(p);
    // The factory's own window is checked if it returned one; otherwise the main window is.
    QWidget *ventana = propia ? propia.get() : &p.principal();
    if (propia) {
        // The help window belongs to the main window, which deletes it.
        if (propia->parent())
            propia.release();
        ventana->show();
        // The window must be shown and exposed before its layout and accessible tree are complete
        // enough to walk.
        QVERIFY(QTest::qWaitForWindowExposed(ventana));
        // Qt's file dialog fills its list from another thread.
        if (auto *dialogo = qobject_cast<QFileDialog *>(ventana)) {
            auto *lista = dialogo->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
            QVERIFY(lista);
            // `QTRY_VERIFY` keeps running the event loop until the list has rows or the default
            // timeout runs out. Without it, the list would be checked empty.
            QTRY_VERIFY(lista->model()->rowCount(lista->rootIndex()) > 0);
        }
    }
    int revisados = 0;
    const QStringList halladas = faltas(ventana, nombres, &revisados);
    QVERIFY2(halladas.isEmpty(), qPrintable(halladas.join(QLatin1Char('\n'))));
    // With names required, at least one control must have been checked, so that an empty walk
    // cannot pass.
    QVERIFY(!nombres || revisados > 0);
    if (ventana == &p.principal())
        QVERIFY2(revisados > 50, qPrintable(QString::number(revisados)));
    // This case is reached only when ownership was released to the main window (the help window),
    // so it is closed here instead.
    if (ventana != &p.principal() && !propia)
        ventana->close();
}

void TstAccesibilidad::filasSiguenAlDesplazarYBorrar()
{
    ProgramaDePrueba p;
    MensajesGuionados mensajes;
    QVERIFY(p.mostrar());
    frmHoja1 &h = p.hoja();
    // Twelve entries give the scroll bar rows to move over.
    p.rellenarCorrecta(QStringLiteral("12345678Z"), 12);
    QVERIFY2(nombresDeFilas(h).isEmpty(), qPrintable(nombresDeFilas(h).join(QLatin1Char('\n'))));
    // Slot 2 at scroll 0 shows row 2, named as entry 3.
    QCOMPARE(nombre(h.edtImporte[2]), QStringLiteral("Entrega 3, Importe"));

    // The scroll value becomes the first shown row: with value 4, slot 0 shows row 4, which is
    // entry 5.
    h.scbListaElementos->setValue(4);
    QCOMPARE(h.entregas().iPrimeraFila(), 4);
    QCOMPARE(nombre(h.edtNifAdquiriente[0]), QStringLiteral("Entrega 5, N.I.F. del adquirente"));
    QVERIFY2(nombresDeFilas(h).isEmpty(), qPrintable(nombresDeFilas(h).join(QLatin1Char('\n'))));

    // Erasing a row's N.I.F. deletes it, after asking: the rows below move up.
    mensajes.responder(Mensajes::Respuesta::Si);
    h.edtNifAdquiriente[1]->setFocus();
    h.edtNifAdquiriente[1]->clear();
    QCOMPARE(h.entregas().iNumElementos(), 12);
    QVERIFY2(nombresDeFilas(h).isEmpty(), qPrintable(nombresDeFilas(h).join(QLatin1Char('\n'))));

    h.scbListaElementos->setValue(0);
    QVERIFY2(nombresDeFilas(h).isEmpty(), qPrintable(nombresDeFilas(h).join(QLatin1Char('\n'))));
    // A combo box that takes typing is reached through its text too.
    QCOMPARE(nombre(h.cmbPosEst[0]->lineEdit()), QStringLiteral("Entrega 1, Posición Estadística"));
}

void TstAccesibilidad::campoConErrorLoDice_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("fila");
    // A row of -1 marks a header field, which has no row.
    QTest::newRow("cabecera") << NombresControles::edtCodigoPostal << -1;
    // Row 1 is in view at the start. Row 10 is brought into view by the test through
    // `fijarPrimeraFila`.
    QTest::newRow("entrega a la vista") << NombresControles::edtNifAdquiriente << 1;
    QTest::newRow("entrega desplazada") << NombresControles::edtNifAdquiriente << 10;
}

// A field with an error says so and says which, and stops saying it once
// corrected; a row's field says it for the row it shows, whatever the scroll.
void TstAccesibilidad::campoConErrorLoDice()
{
    QFETCH(QString, campo);
    QFETCH(int, fila);
    ProgramaDePrueba p;
    MensajesGuionados mensajes;
    QVERIFY(p.mostrar());
    frmHoja1 &h = p.hoja();
    p.rellenarCorrecta(QStringLiteral("12345678Z"), 12);
    bool cancelar = false;
    // Validating the correct declaration first proves this field starts with no error. Any error
    // later then comes from the change made below.
    h.servicios().ValidarCampos(QString(), -1, cancelar);
    QCOMPARE(h.servicios().errorDeCampo(campo, fila), QString());

    if (fila < 0) {
        h.edtCodigoPostal->setText(QStringLiteral("99999"));
    } else {
        h.entregas().elemento(fila).NifAdquiriente = QStringLiteral("12345678A");
        // The row is placed in slot 0, and the slots are redrawn from the data so that they show
        // the changed N.I.F.
        h.entregas().fijarPrimeraFila(fila);
        h.MostrarglbVecRegistroIdEntregaExentas();
    }
    h.servicios().ValidarCampos(QString(), -1, cancelar);
    const QString error = h.servicios().errorDeCampo(campo, fila);
    QVERIFY(!error.isEmpty());
    // The slot is the row minus the first shown row: row 10 with first row 10 gives slot 0. A
    // header field gives -1.
    const int slot = fila < 0 ? -1 : fila - h.entregas().iPrimeraFila();
    QWidget *control = h.control(campo, slot);
    QVERIFY(control);
    // The description is the "entrada no válida" text, then ": ", then the field's error.
    QCOMPARE(descripcion(control), AccesibilidadHoja::textoEntradaNoValida() + QStringLiteral(": ") + error);

    if (fila >= 0) {
        // Another row in the same slot: its own state, not the one before.
        h.scbListaElementos->setValue(fila > 3 ? 0 : 5);
        QCOMPARE(descripcion(control), QString());
        // `fila - slot` restores the first row the error was seen at, so the slot shows the
        // erroneous row again.
        h.scbListaElementos->setValue(fila - slot);
        QVERIFY(descripcion(control).endsWith(error));
        // The N.I.F. the test helper gives for that row replaces the bad one before validating
        // again.
        h.entregas().elemento(fila).NifAdquiriente = ProgramaDePrueba::nifPersonal(fila + 1);
        h.MostrarglbVecRegistroIdEntregaExentas();
    } else {
        h.edtCodigoPostal->setText(QStringLiteral("53010"));
    }
    h.servicios().ValidarCampos(QString(), -1, cancelar);
    // After the correction and a new validation, the same control's description is cleared.
    QCOMPARE(descripcion(control), QString());
}

void TstAccesibilidad::listaDeErroresLeeCodigoYMensaje()
{
    ProgramaDePrueba p;
    MensajesGuionados mensajes;
    QVERIFY(p.mostrar());
    p.rellenarCorrecta(QStringLiteral("12345678Z"), 3);
    // Clearing the declarant's N.I.F. makes the error list have at least one row.
    p.hoja().edtNIF->clear();
    p.principal().MostrarPanelErrores(true, true);
    QTreeView *arbol = p.principal().trvErrores();
    QVERIFY(arbol->model()->rowCount() > 0);
    const QModelIndex primera = arbol->model()->index(0, 0);
    const QString texto = primera.data().toString();
    // The first word of the shown text is taken as the code. The accessible text must read "Error
    // <code>: <rest of the text>".
    const QString codigo = texto.section(QLatin1Char(' '), 0, 0);
    QCOMPARE(primera.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Error %1: %2").arg(codigo, texto.section(QLatin1Char(' '), 1)));
    // The tree is not a combo box, so its own accessible name is compared.
    QCOMPARE(nombre(arbol), QStringLiteral("Errores de la declaración"));
}

// Correcting the last error leaves the list saying so to a screen reader.
void TstAccesibilidad::sinErroresSeAnuncia()
{
    ProgramaDePrueba p;
    MensajesGuionados mensajes;
    QVERIFY(p.mostrar());
    p.rellenarCorrecta(QStringLiteral("12345678Z"), 3);
    p.hoja().edtCodigoPostal->setText(QStringLiteral("99999"));
    p.principal().MostrarPanelErrores(true, true);
    QTreeView *arbol = p.principal().trvErrores();
    // While errors are listed, the tree has no description.
    QCOMPARE(descripcion(arbol), QString());

    p.hoja().edtCodigoPostal->setText(QStringLiteral("53010"));
    bool cancelar = false;
    p.hoja().servicios().ValidarCampos(QString(), -1, cancelar);
    // After the last error is corrected, the list's single row and its description both give the
    // same announcement.
    QCOMPARE(arbol->model()->index(0, 0).data().toString(), QStringLiteral("Declaración sin errores"));
    QCOMPARE(descripcion(arbol), QStringLiteral("Declaración sin errores"));
    // The alert itself reaches only a desktop with a screen reader (see tst_atspi).
}

// Qt's own menu of a field speaks Spanish.
void TstAccesibilidad::menuDelCampoEnEspanol()
{
    ProgramaDePrueba p;
    MensajesGuionados mensajes;
    QVERIFY(p.mostrar());
    QLineEdit *campo = p.hoja().edtNombre;
    campo->setFocus();
    // A mouse-type context menu event at point (5, 5) inside the field. The global position is
    // mapped from it.
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), campo->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(campo, &evento);
    // The menu the field opens is taken as the application's active popup.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList textos;
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator())
            textos << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    }
    // The menu is closed before comparing, so a failing comparison does not leave the popup open.
    menu->close();
    QCOMPARE(textos, (QStringList{QStringLiteral("Deshacer"), QStringLiteral("Rehacer"), QStringLiteral("Cortar"),
                                  QStringLiteral("Copiar"), QStringLiteral("Pegar"), QStringLiteral("Borrar"),
                                  QStringLiteral("Seleccionar todo")}));
}

// `QTEST_MAIN` creates the application and runs the test slots. The `.moc` include is needed
// because the class with `Q_OBJECT` is declared in this .cpp file.
QTEST_MAIN(TstAccesibilidad)
#include "tst_accesibilidad.moc"
