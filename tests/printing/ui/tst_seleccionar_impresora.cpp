/*
 * Drives frmSeleccionarImpresora through its real widgets with simulated clicks and keys, then
 * checks the mode left in ModoImpresion and what the dialog wrote into the EstadoImpresoras it was
 * given. Each test sets the default printer with CupsDePrueba::opciones, which cleanup resets,
 * then builds a fresh state and dialog. It shows the dialog active with Teclear::mostrarActiva and
 * acts through the helpers elemento, pulsar and actuar. MensajesGuionados and FicheroGuionado
 * answer the message boxes and the PDF file question in the user's place and record what was
 * asked. initTestCase checks both PDF queues first, because every later test picks rows by their
 * names.
 */
#include "printing/impresoras/EstadoImpresoras.h"
#include "printing/ui/ElegirFicheroPdf.h"
#include "printing/ui/IconosImpresion.h"
#include "printing/ui/frmSeleccionarImpresora.h"
#include "tests/support/ColaPdf.h"
#include "tests/support/CupsDePrueba.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/Teclear.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using R = Mensajes::Respuesta;

namespace {

// These names must match the queues that initTestCase diagnoses; k150 is the one the tests make
// the default through the CUPS option string.
const QString k300 = QStringLiteral("Zedidi_PDF");
const QString k150 = QStringLiteral("Zedidi_PDF_150");
// Text of the extra row listed after every system printer; choosing it leads to the file question
// instead of a printer.
const QString kElementoPdf = QStringLiteral("Guardar como PDF…");

// Ways to close, or try to close, the dialog; actuar turns each into the click or key a user would
// make.
enum class Accion { Borrador, Oficial, DobleClic, Intro, Cancelar, Escape };

// Returns the single row whose text matches exactly, or null when there is none or more than one,
// so a duplicated name makes the caller's comparison fail rather than pick the first.
QListWidgetItem *elemento(const frmSeleccionarImpresora &dlg, const QString &texto)
{
    const QList<QListWidgetItem *> hallados = dlg.lvwImpresoras->findItems(texto, Qt::MatchExactly);
    return hallados.size() == 1 ? hallados.constFirst() : nullptr;
}

void pulsar(QListWidget *lista, QListWidgetItem *item)
{
    // Scrolling first keeps the row's rectangle inside the viewport, so the click at its centre
    // lands on that row.
    lista->scrollToItem(item);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
}

void actuar(frmSeleccionarImpresora &dlg, Accion accion)
{
    switch (accion) {
    case Accion::Borrador:
        QTest::mouseClick(dlg.cmdBorrador, Qt::LeftButton);
        break;
    case Accion::Oficial:
        QTest::mouseClick(dlg.cmdOficial, Qt::LeftButton);
        break;
    case Accion::DobleClic: {
        // Double-clicks whichever row is current, so a row must already be current; the modos row
        // that uses it clicks k300 first.
        QListWidgetItem *item = dlg.lvwImpresoras->currentItem();
        QTest::mouseDClick(dlg.lvwImpresoras->viewport(), Qt::LeftButton, {},
                           dlg.lvwImpresoras->visualItemRect(item).center());
        break;
    }
    case Accion::Intro:
        // Enter and Escape go to the widget that has focus, so the dialog must already be shown
        // active, as each caller does through Teclear::mostrarActiva.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case Accion::Cancelar:
        QTest::mouseClick(dlg.cmdCancelar, Qt::LeftButton);
        break;
    case Accion::Escape:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    }
}

bool mismaImagen(const QIcon &a, const QIcon &b)
{
    // Compares the rendered 32 by 32 images rather than the icon objects, so two icons built
    // separately from the same picture count as equal.
    return a.pixmap(32, 32).toImage() == b.pixmap(32, 32).toImage();
}

// Answers the file question in the user's place for the life of the object.
class FicheroGuionado
{
public:
    // Installs the scripted answer and keeps the handler that instalar returns, so the destructor
    // can put it back; each question bumps the count and stores the path that was proposed.
    explicit FicheroGuionado(const QString &respuesta)
        : m_previa(ElegirFicheroPdf::instalar([this, respuesta](QWidget *, const QString &propuesto) {
            ++preguntas;
            sugerido = propuesto;
            return respuesta;
        }))
    {
    }
    // Puts the previous handler back, so the script stops answering once the object goes out of
    // scope.
    ~FicheroGuionado() { ElegirFicheroPdf::instalar(m_previa); }

    // How many file questions were asked, and the path proposed in the latest one.
    int preguntas = 0;
    QString sugerido;

private:
    ElegirFicheroPdf::Pregunta m_previa;
};

} // namespace

// Registers Accion with Qt's meta-type system so that QTest::addColumn and QFETCH can carry it in
// data rows.
Q_DECLARE_METATYPE(Accion)

// The printer dialog through its widgets, listing the machine's real
// printers (the PDF queues of scripts/impresoras) with this process's own
// default printer.
class PruebaSeleccionarImpresora : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void listaLasImpresorasDelSistema();
    void modos_data();
    void modos();
    void cancelarNoCambiaNada_data();
    void cancelarNoCambiaNada();
    void sinElementoElegidoLosBotonesEsperan();
    void borradorOcultoSoloEstaVez();
    void guardarComoPdf_data();
    void guardarComoPdf();
    void sinImpresorasQuedaElPdf();
    void dialogoDeFicherosReal();
};

void PruebaSeleccionarImpresora::initTestCase()
{
    // A missing or broken queue stops the run here with diagnosticar's own explanation, instead of
    // failing later tests that look rows up by these names.
    for (const QString &cola : {k300, k150}) {
        const QString problema = ColaPdf::diagnosticar(cola);
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
    }
}

void PruebaSeleccionarImpresora::cleanup()
{
    // Clears the CUPS options after every test so one test's default printer does not carry into
    // the next; sinElementoElegidoLosBotonesEsperan relies on opening with no default.
    CupsDePrueba::opciones({});
}

void PruebaSeleccionarImpresora::listaLasImpresorasDelSistema()
{
    CupsDePrueba::opciones("Default Zedidi_PDF_150\n");
    MensajesGuionados mensajes;
    EstadoImpresoras estado;
    frmSeleccionarImpresora dlg(nullptr, &estado);

    QCOMPARE(dlg.windowTitle(), QStringLiteral("Imprimir"));
    QCOMPARE(dlg.size(), QSize(417, 189));
    QCOMPARE(dlg.ModoImpresion, 0);
    QVERIFY(mensajes.mostrados().isEmpty());
    const QStringList sistema = QPrinterInfo::availablePrinterNames();
    // The list holds QPrinterInfo's names in the same order, then the PDF row; printer rows carry
    // K1, K2 and so on in their user data, counted from one.
    QCOMPARE(dlg.lvwImpresoras->count(), sistema.size() + 1);
    for (int j = 0; j < sistema.size(); ++j) {
        QListWidgetItem *item = dlg.lvwImpresoras->item(j);
        QCOMPARE(item->text(), sistema.at(j));
        QCOMPARE(item->data(Qt::UserRole).toString(), QStringLiteral("K%1").arg(j + 1));
        // Only the default queue shows the default-printer icon; every other printer row shows the
        // plain one.
        const bool predeterminada = item->text() == k150;
        QCOMPARE(mismaImagen(item->icon(), IconosImpresion::impresoraPredeterminada()), predeterminada);
        QCOMPARE(mismaImagen(item->icon(), IconosImpresion::impresora()), !predeterminada);
    }
    QListWidgetItem *pdf = dlg.lvwImpresoras->item(sistema.size());
    QCOMPARE(pdf->text(), kElementoPdf);
    // The default printer starts both current and selected, so Enter or the draft button acts on
    // it without any click.
    QCOMPARE(dlg.lvwImpresoras->currentItem(), elemento(dlg, k150));
    QCOMPARE(dlg.lvwImpresoras->selectedItems(), QList<QListWidgetItem *>{elemento(dlg, k150)});
    QVERIFY(dlg.cmdBorrador->isDefault());
    QCOMPARE(dlg.cmdBorrador->text(), QStringLiteral("Modo &Borrador"));
    QCOMPARE(dlg.cmdOficial->text(), QStringLiteral("Zedidi &Oficial"));
    QCOMPARE(dlg.cmdCancelar->text(), QStringLiteral("&Cancelar"));
}

void PruebaSeleccionarImpresora::modos_data()
{
    QTest::addColumn<Accion>("accion");
    QTest::addColumn<bool>("otraImpresora");
    QTest::addColumn<int>("modo");
    // Columns are the gesture, whether k300 is clicked before acting, and the expected
    // ModoImpresion: 1 for draft, 2 for official. Double-click and Enter both count as draft.
    QTest::newRow("draft on the default") << Accion::Borrador << false << 1;
    QTest::newRow("official on the default") << Accion::Oficial << false << 2;
    QTest::newRow("draft on another") << Accion::Borrador << true << 1;
    QTest::newRow("official on another") << Accion::Oficial << true << 2;
    QTest::newRow("double-click is a draft") << Accion::DobleClic << true << 1;
    QTest::newRow("Enter is a draft") << Accion::Intro << false << 1;
}

void PruebaSeleccionarImpresora::modos()
{
    QFETCH(Accion, accion);
    QFETCH(bool, otraImpresora);
    QFETCH(int, modo);
    CupsDePrueba::opciones("Default Zedidi_PDF_150\n");
    EstadoImpresoras estado;
    frmSeleccionarImpresora dlg(nullptr, &estado);
    QVERIFY(Teclear::mostrarActiva(dlg));
    if (otraImpresora)
        pulsar(dlg.lvwImpresoras, elemento(dlg, k300));
    actuar(dlg, accion);

    // Without a click, the preselected default k150 is the printer chosen.
    const QString elegida = otraImpresora ? k300 : k150;
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.ModoImpresion, modo);
    QCOMPARE(estado.ImpresoraElegida(), elegida);
    QCOMPARE(estado.impresoraActual(), elegida);
    // Whichever printer is chosen, k150 is recorded as the default in force before the dialog.
    QCOMPARE(estado.ImpresoraPredeterminadaAnterior(), k150);
    QVERIFY(!estado.salidaPdf());
}

void PruebaSeleccionarImpresora::cancelarNoCambiaNada_data()
{
    QTest::addColumn<Accion>("accion");
    QTest::newRow("Cancelar") << Accion::Cancelar;
    QTest::newRow("Esc") << Accion::Escape;
}

void PruebaSeleccionarImpresora::cancelarNoCambiaNada()
{
    QFETCH(Accion, accion);
    CupsDePrueba::opciones("Default Zedidi_PDF_150\n");
    EstadoImpresoras estado;
    // Starts with k300 already chosen and clicks k150 in the list, so the test can check that
    // cancelling keeps the earlier choice and default.
    estado.elegirImpresora(k300, k300);
    frmSeleccionarImpresora dlg(nullptr, &estado);
    QVERIFY(Teclear::mostrarActiva(dlg));
    pulsar(dlg.lvwImpresoras, elemento(dlg, k150));
    actuar(dlg, accion);

    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.ModoImpresion, 0);
    QCOMPARE(estado.ImpresoraElegida(), k300);
    QCOMPARE(estado.ImpresoraPredeterminadaAnterior(), k300);
    QCOMPARE(estado.impresoraActual(), k300);
}

void PruebaSeleccionarImpresora::sinElementoElegidoLosBotonesEsperan()
{
    // No default printer, so nothing is selected when the dialog opens.
    EstadoImpresoras estado;
    frmSeleccionarImpresora dlg(nullptr, &estado);
    QVERIFY(Teclear::mostrarActiva(dlg));
    QVERIFY(dlg.lvwImpresoras->selectedItems().isEmpty());
    // With no row selected, neither button nor Enter closes the dialog or sets a mode; all three
    // attempts run on the same dialog, which stays open.
    for (const Accion accion : {Accion::Borrador, Accion::Oficial, Accion::Intro}) {
        actuar(dlg, accion);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.ModoImpresion, 0);
    }
    QVERIFY(estado.ImpresoraElegida().isEmpty());

    pulsar(dlg.lvwImpresoras, elemento(dlg, k300));
    actuar(dlg, Accion::Oficial);
    QCOMPARE(dlg.ModoImpresion, 2);
    QCOMPARE(estado.ImpresoraElegida(), k300);
    // No default existed when the dialog opened, so the previous default stays empty even after
    // k300 is chosen.
    QVERIFY(estado.ImpresoraPredeterminadaAnterior().isEmpty());
}

void PruebaSeleccionarImpresora::borradorOcultoSoloEstaVez()
{
    CupsDePrueba::opciones("Default Zedidi_PDF\n");
    EstadoImpresoras estado;
    {
        frmSeleccionarImpresora dlg(nullptr, &estado);
        // Hides the draft button on this dialog only; a second dialog built on the same state
        // shows it again.
        dlg.ocultarBorrador();
        QVERIFY(Teclear::mostrarActiva(dlg));
        QVERIFY(!dlg.cmdBorrador->isVisible());
        actuar(dlg, Accion::Oficial);
        QCOMPARE(dlg.ModoImpresion, 2);
    }
    frmSeleccionarImpresora otra(nullptr, &estado);
    QVERIFY(Teclear::mostrarActiva(otra));
    QVERIFY(otra.cmdBorrador->isVisible());
}

void PruebaSeleccionarImpresora::guardarComoPdf_data()
{
    QTest::addColumn<QString>("respuesta");
    QTest::addColumn<bool>("yaExiste");
    QTest::addColumn<R>("reemplazar");
    QTest::addColumn<QString>("ruta");

    // Columns are the file name the question answers (empty means cancelled), whether that file
    // exists beforehand, the reply to the replace question, and the expected path inside the
    // folder, empty when the dialog must stay open. A name without a suffix gets .pdf, and an
    // upper-case .PDF is kept as given.
    QTest::newRow("name without suffix") << QStringLiteral("declaracion") << false << R::No
                                         << QStringLiteral("declaracion.pdf");
    QTest::newRow("name with suffix") << QStringLiteral("copia.PDF") << false << R::No
                                      << QStringLiteral("copia.PDF");
    QTest::newRow("file dialog cancelled") << QString() << false << R::No << QString();
    QTest::newRow("existing file replaced") << QStringLiteral("anterior.pdf") << true << R::Si
                                            << QStringLiteral("anterior.pdf");
    QTest::newRow("existing file kept") << QStringLiteral("anterior.pdf") << true << R::No << QString();
}

void PruebaSeleccionarImpresora::guardarComoPdf()
{
    QFETCH(QString, respuesta);
    QFETCH(bool, yaExiste);
    QFETCH(R, reemplazar);
    QFETCH(QString, ruta);

    QTemporaryDir carpeta;
    // An empty answer stays empty rather than becoming the folder path, so it still reads as a
    // cancelled question.
    const QString respuestaCompleta = respuesta.isEmpty() ? QString() : carpeta.filePath(respuesta);
    if (yaExiste) {
        // Creating the file empty is enough for it to exist, which makes the dialog ask whether to
        // replace it.
        QFile viejo(respuestaCompleta);
        QVERIFY(viejo.open(QIODevice::WriteOnly));
    }
    CupsDePrueba::opciones("Default Zedidi_PDF_150\n");
    MensajesGuionados mensajes;
    // The scripted reply to the replace question; only the rows whose file already exists should
    // see that question.
    mensajes.responder(reemplazar);
    FicheroGuionado fichero(respuestaCompleta);
    EstadoImpresoras estado;
    estado.elegirImpresora(k300, k300);
    frmSeleccionarImpresora dlg(nullptr, &estado);
    QVERIFY(Teclear::mostrarActiva(dlg));
    pulsar(dlg.lvwImpresoras, elemento(dlg, kElementoPdf));
    actuar(dlg, Accion::Oficial);

    QCOMPARE(fichero.preguntas, 1);
    // Only the file name at the end of the proposed path is checked, not its folder.
    QVERIFY(fichero.sugerido.endsWith(QStringLiteral("/Zedidi 738.pdf")));
    QCOMPARE(mensajes.mostrados().size(), yaExiste ? 1 : 0);
    if (yaExiste)
        QCOMPARE(mensajes.mostrados().constFirst().icono, Mensajes::Icono::Exclamacion);
    // A cancelled question or a refused replacement leaves the dialog open with the earlier k300
    // choice; otherwise the chosen printer is cleared, the full path is stored, and k150 is
    // recorded as the previous default.
    if (ruta.isEmpty()) {
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.ModoImpresion, 0);
        QCOMPARE(estado.ImpresoraElegida(), k300);
        QVERIFY(!estado.salidaPdf());
        QCOMPARE(estado.ImpresoraPredeterminadaAnterior(), k300);
    } else {
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.ModoImpresion, 2);
        QCOMPARE(estado.RutaPdf(), carpeta.filePath(ruta));
        QVERIFY(estado.ImpresoraElegida().isEmpty());
        QCOMPARE(estado.ImpresoraPredeterminadaAnterior(), k150);
    }
}

void PruebaSeleccionarImpresora::sinImpresorasQuedaElPdf()
{
    // With no CUPS server there are no printers, so the dialog warns once while it is being built
    // and lists only the PDF row as current.
    CupsDePrueba::SinServidor sinServidor;
    MensajesGuionados mensajes;
    QTemporaryDir carpeta;
    FicheroGuionado fichero(carpeta.filePath(QStringLiteral("sin impresora")));
    EstadoImpresoras estado;
    frmSeleccionarImpresora dlg(nullptr, &estado);

    QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("No existe ninguna impresora instalada")});
    QCOMPARE(mensajes.mostrados().constFirst().icono, Mensajes::Icono::Exclamacion);
    QVERIFY(dlg.sinImpresoras());
    QCOMPARE(dlg.lvwImpresoras->count(), 1);
    QCOMPARE(dlg.lvwImpresoras->currentItem()->text(), kElementoPdf);

    QVERIFY(Teclear::mostrarActiva(dlg));
    actuar(dlg, Accion::Intro);
    QCOMPARE(dlg.ModoImpresion, 1);
    // The scripted answer has no suffix, so .pdf is appended, and Enter counts as draft here too.
    QCOMPARE(estado.RutaPdf(), carpeta.filePath(QStringLiteral("sin impresora.pdf")));
}

void PruebaSeleccionarImpresora::dialogoDeFicherosReal()
{
    QTemporaryDir carpeta;
    QString titulo;
    // ElegirFicheroPdf::elegir blocks inside the modal dialog's own event loop, so a 10 ms timer
    // polls from within that loop until the real file dialog is the active modal widget.
    auto *reloj = new QTimer(this);
    reloj->setInterval(10);
    connect(reloj, &QTimer::timeout, this, [&] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        // Stopping before accepting keeps the timer from acting on any later modal window.
        reloj->stop();
        titulo = dialogo->windowTitle();
        dialogo->selectFile(carpeta.filePath(QStringLiteral("real")));
        // Accepts through the meta-object system as the accept button would; the chosen name real
        // comes back with .pdf appended.
        QMetaObject::invokeMethod(dialogo, "accept");
    });
    reloj->start();
    const QString ruta = ElegirFicheroPdf::elegir(nullptr, carpeta.filePath(QStringLiteral("Zedidi 738.pdf")));
    // Deleted here while titulo and carpeta, which the lambda captures by reference, still exist.
    delete reloj;
    QCOMPARE(titulo, QStringLiteral("Guardar como PDF"));
    QCOMPARE(ruta, carpeta.filePath(QStringLiteral("real.pdf")));
}

ZEDIDI_MAIN_CUPS(PruebaSeleccionarImpresora)
#include "tst_seleccionar_impresora.moc"
