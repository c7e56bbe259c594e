/*
 * Checks that an official print or a telematic presentation holds the program exclusively until
 * its receipt number is stored, that a receipt which cannot be stored is reported, and that the
 * official PDF prints at actual size. Jobs go to a CUPS queue collected by ColaPdf, with
 * GuionImpresion answering the job's dialogs. The tests compare the store files under p.carpeta
 * before and after each job. During a job two timers poll the active modal window: one closes and
 * names unexpected dialogs, the other tries every way to a command once and records which ones
 * changed estadoHoja. SistemaConFallos and chattr make the receipt's save fail, and cleanup clears
 * those faults before destroying the program.
 */
#include "base/Comandos.h"
#include "barcode/lectura/LectorCarga.h"
#include "barcode/lectura/LectorSimbolos.h"
#include "printrecord/FilasImpresion.h"
#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/EjemplarImpresion.h"
#include "printing/driver/PintorInforme.h"
#include "printing/driver/SalidaPdf.h"
#include "printing/ui/ComandoImprimir.h"
#include "printing/ui/ElegirFicheroPdf.h"
#include "printing/ui/frmAtencion.h"
#include "printing/ui/frmImprimiendo.h"
#include "printing/ui/frmSeleccionarImpresora.h"
#include "sheet/Cp1252.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/FicheroPresentacion.h"
#include "submission/TrozosNube.h"
#include "submission/ui/ComandoPresentacion.h"
#include "submission/ui/frmPresentacionTelematica.h"
#include "tests/store/SistemaConFallos.h"
#include "tests/support/ColaPdf.h"
#include "tests/support/CupsDePrueba.h"
#include "tests/support/GuionImpresion.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cerrno>

using R = Mensajes::Respuesta;

namespace {

// Name of the PDF queue the jobs go to; ColaPdf collects the pages it produces.
const QString kCola = QStringLiteral("Zedidi_PDF");
// Declaraciones.txt is read as fixed-length records of this many bytes: the first record belongs
// to the first stored declaration, the next to the second.
constexpr int kLongitudCabecera = 252;

// Everything of the declaration on the sheet, hidden fields and the
// unsaved-changes mark included.
QString estadoHoja(ProgramaDePrueba &p)
{
    // Every field the user could change, plus the declaration id, receipt, print date and modified
    // flag, joined with '|', so one string comparison detects a change to any of them.
    frmHoja1 &h = p.hoja();
    return MontajePrograma::textoDiagnostico(h) + u'|' + h.edtIdDeclaracion->text() + u'|'
        + h.edtNumeroJustificante->text() + u'|' + h.edtFechaImpresion->text() + u'|'
        + QString::number(h.modificado());
}

} // namespace

// A print or a presentation owns the program until its receipt number is
// recorded: nothing the user can reach changes the declaration meanwhile,
// the number lands on the declaration that was printed, and a number that
// cannot be stored is reported as such.
class TstImpresionExclusiva : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void ordenesDuranteElTrabajo_data();
    void ordenesDuranteElTrabajo();
    void justificanteQueNoSeGuarda_data();
    void justificanteQueNoSeGuarda();
    void pdfOficialSeImprimeATamanoReal();

private:
    // Two stored declarations: "otra" (10 rows, record 1) and, on the sheet,
    // the one to print (12 rows, record 2).
    void dosDeclaraciones();

    std::unique_ptr<ProgramaDePrueba> m_programa;
};

void TstImpresionExclusiva::init()
{
    m_programa = std::make_unique<ProgramaDePrueba>();
    QVERIFY(m_programa->carpeta.valida());
    QVERIFY(m_programa->mostrar());
}

void TstImpresionExclusiva::cleanup()
{
    // Faults injected by a failing row are cleared even when a QVERIFY returned early, before the
    // program is destroyed.
    SistemaConFallos::restablecer();
    m_programa.reset();
}

void TstImpresionExclusiva::dosDeclaraciones()
{
    ProgramaDePrueba &p = *m_programa;
    // Record 1, "otra", has ten rows under a personal NIF; NuevaDeclaracion then starts record 2,
    // checked by its id, which stays on the sheet.
    p.rellenarCorrecta(ProgramaDePrueba::nifPersonal(5), 10);
    QVERIFY(p.guardar());
    QVERIFY(p.hoja().NuevaDeclaracion());
    p.rellenarCorrecta(QStringLiteral("12345678Z"), 12);
    QVERIFY(p.guardar());
    QCOMPARE(p.hoja().edtIdDeclaracion->text(), QStringLiteral("2"));
}

void TstImpresionExclusiva::ordenesDuranteElTrabajo_data()
{
    QTest::addColumn<bool>("presentacion");
    QTest::addColumn<int>("paginas");
    // Jobs expected on the queue: five for the official print, two for the copy of a presentation.
    QTest::newRow("impresión oficial") << false << 5;
    QTest::newRow("copia de una presentación") << true << 2;
}

void TstImpresionExclusiva::ordenesDuranteElTrabajo()
{
    QFETCH(bool, presentacion);
    QFETCH(int, paginas);
    ColaPdf cola(kCola);
    QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
    ProgramaDePrueba &p = *m_programa;
    dosDeclaraciones();
    MensajesGuionados mensajes;
    // Both store files are read before the job so the test can show the job touched only record
    // 2's header.
    const QByteArray entregasAntes = p.carpeta.leer(QStringLiteral("IdDeclaracionesExentas.txt"));
    const QByteArray otraAntes = p.carpeta.leer(QStringLiteral("Declaraciones.txt")).left(kLongitudCabecera);

    // Whatever opens a window of its own during the job is a command that
    // ran: it is closed and named.
    QStringList intrusos;
    // Polls every 5 ms for a modal dialog other than the progress window and the dialogs the job
    // itself opens; such a dialog means a command ran, so it is rejected to unblock the job and
    // its class name recorded.
    QTimer vigia;
    vigia.setInterval(5);
    connect(&vigia, &QTimer::timeout, this, [&intrusos] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialogo = qobject_cast<QDialog *>(modal);
        // The modal window is fetched again for the visibility test; a dialog not yet visible is
        // left for the next tick.
        if (!dialogo || qobject_cast<frmImprimiendo *>(dialogo) || !QApplication::activeModalWidget()->isVisible())
            return;
        if (!qobject_cast<frmSeleccionarImpresora *>(dialogo) && !qobject_cast<frmAtencion *>(dialogo)
            && !qobject_cast<frmPresentacionTelematica *>(dialogo)) {
            intrusos << QString::fromLatin1(dialogo->metaObject()->className());
            dialogo->reject();
        }
    });
    vigia.start();

    // Once pages are going out, every way the user has to a command.
    QStringList cambios;
    // Fires once, on the first tick where frmImprimiendo is the active modal window, that is while
    // pages are going out.
    bool disparado = false;
    QTimer disparador;
    disparador.setInterval(5);
    connect(&disparador, &QTimer::timeout, this, [&] {
        if (disparado || !qobject_cast<frmImprimiendo *>(QApplication::activeModalWidget()))
            return;
        disparado = true;
        QString antes = estadoHoja(p);
        // Processes pending events so each attempt takes effect, then compares estadoHoja with the
        // last snapshot and names the attempt if it changed; the snapshot moves on so each change
        // is blamed once.
        const auto comprobar = [&](const QString &que) {
            QCoreApplication::processEvents();
            const QString ahora = estadoHoja(p);
            if (ahora != antes)
                cambios << que;
            antes = ahora;
        };
        // The menus' and the toolbar's actions.
        for (QAction *accion : p.principal().findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Qt ignores trigger on a disabled action, so a change recorded here means the action
            // stayed enabled during the job.
            accion->trigger();
            comprobar(accion->objectName());
        }
        for (const QString &comando : Comandos::Todos) {
            // ejecutar returning true is a failure by itself, even if the command changed nothing.
            if (p.principal().ejecutar(comando))
                cambios << QStringLiteral("%1 se ejecutó").arg(comando);
            comprobar(comando);
        }
        for (QToolButton *boton : p.principal().findChild<QToolBar *>()->findChildren<QToolButton *>()) {
            boton->click();
            comprobar(boton->objectName());
        }
        // Keys and clicks as the window system delivers them.
        QWindow *ventana = p.principal().windowHandle();
        // Sent to the QWindow so they pass through the application's shortcuts and event handling
        // rather than straight to a widget: new, open, typing and delete.
        QTest::keyClick(ventana, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(ventana, Qt::Key_O, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(ventana, Qt::Key_Z);
        QTest::keyClick(ventana, Qt::Key_Delete);
        comprobar(QStringLiteral("teclado"));
        // A click 5 pixels inside the name field, mapped into main-window coordinates as the
        // window event expects.
        QTest::mouseClick(ventana, Qt::LeftButton, {}, p.hoja().edtNombre->mapTo(&p.principal(), QPoint(5, 5)));
        comprobar(QStringLiteral("ratón"));
        // close() returning true means the window agreed to close during the job.
        if (p.principal().close())
            cambios << QStringLiteral("la ventana se cerró");
        comprobar(QStringLiteral("cerrar"));
    });
    disparador.start();

    // The script answers the job's dialogs for kCola; ejecutar returns once the job ends, which is
    // why both timers were started before it.
    GuionImpresion guion;
    if (presentacion) {
        guion.presentar(kCola);
        QVERIFY(p.principal().ejecutar(Comandos::Telematica));
    } else {
        guion.imprimir(kCola);
        QVERIFY(p.principal().ejecutar(Comandos::Imprimir));
    }
    vigia.stop();
    disparador.stop();

    QVERIFY(disparado);
    QVERIFY2(cambios.isEmpty(), qPrintable(cambios.join(u',')));
    QVERIFY2(intrusos.isEmpty(), qPrintable(intrusos.join(u',')));
    QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
    // Blocked input is signalled by beeps rather than messages, so at least one beep is expected.
    QVERIFY(mensajes.pitidos() > 0);
    QVERIFY(p.principal().isVisible());
    // The attention note appears only for the official print; the presentation opens one page, the
    // official print none.
    QCOMPARE(guion.atencion, !presentacion);
    QCOMPARE(p.paginasAbiertas.size(), presentacion ? 1 : 0);

    // The number printed is the one stored, on the declaration printed, and
    // nothing else in the store moved.
    const QString recibo = p.hoja().edtNumeroJustificante->text();
    // As this test checks, a presentation's receipt starts with 73805 and an official print's with
    // 73802.
    QVERIFY(recibo.startsWith(presentacion ? QStringLiteral("73805") : QStringLiteral("73802")));
    QCOMPARE(p.hoja().edtIdDeclaracion->text(), QStringLiteral("2"));
    QVERIFY(!p.hoja().modificado());
    const QByteArray cabeceras = p.carpeta.leer(QStringLiteral("Declaraciones.txt"));
    // Record 1 is byte-for-byte unchanged and record 2 holds the new receipt number.
    QCOMPARE(cabeceras.left(kLongitudCabecera), otraAntes);
    QVERIFY(cabeceras.mid(kLongitudCabecera, kLongitudCabecera).contains(recibo.toLatin1()));
    QCOMPARE(p.carpeta.leer(QStringLiteral("IdDeclaracionesExentas.txt")), entregasAntes);

    // Waits for as many jobs as pages expected; the first job's text must hold the NIF of the
    // printed declaration, not that of "otra".
    const QList<ColaPdf::Trabajo> trabajos = cola.esperar(paginas);
    QVERIFY2(cola.error().isEmpty(), qPrintable(cola.error()));
    QCOMPARE(trabajos.size(), paginas);
    const QString texto = ColaPdf::texto(trabajos.first().pdf);
    QVERIFY(texto.contains(QStringLiteral("12345678Z")));
    if (!presentacion)
        QVERIFY2(texto.contains(QStringLiteral("XK-738-4.5.0-12345678Z-2020-") + recibo), qPrintable(texto));
}

void TstImpresionExclusiva::justificanteQueNoSeGuarda_data()
{
    QTest::addColumn<bool>("presentacion");
    QTest::addColumn<bool>("soloLectura"); // otherwise the disk is full
    for (bool presentacion : {false, true}) {
        const char *que = presentacion ? "presentación" : "impresión";
        // Four rows: each job kind against a full disk and against an immutable store file.
        QTest::addRow("%s, disco lleno", que) << presentacion << false;
        QTest::addRow("%s, almacén de solo lectura", que) << presentacion << true;
    }
}

void TstImpresionExclusiva::justificanteQueNoSeGuarda()
{
    QFETCH(bool, presentacion);
    QFETCH(bool, soloLectura);
    ColaPdf cola(kCola);
    QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta();
    QVERIFY(p.guardar());
    const QByteArray cabecerasAntes = p.carpeta.leer(QStringLiteral("Declaraciones.txt"));
    const QString rutaCabeceras = p.carpeta.datos() + QStringLiteral("Declaraciones.txt");
    MensajesGuionados mensajes;

    // Clears the immutable flag on every exit from the test, including a failing QVERIFY's early
    // return, so the file can still be removed afterwards.
    struct Inmutable
    {
        QString ruta;
        bool activo = false;
        ~Inmutable()
        {
            if (activo)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), ruta});
        }
    } inmutable{rutaCabeceras};
    if (soloLectura) {
        // chattr +i needs a file system and privileges that allow it; a non-zero exit fails the
        // row rather than letting it test nothing.
        inmutable.activo = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), rutaCabeceras}) == 0;
        QVERIFY2(inmutable.activo, "chattr +i no se puede aplicar en la carpeta temporal");
    } else {
        // The write is refused with ENOSPC, as on a full disk.
        SistemaConFallos::rechazar(SistemaConFallos::Operacion::Escribir, 1, ENOSPC, 0);
    }

    GuionImpresion guion;
    if (presentacion) {
        guion.presentar(kCola);
        p.principal().ejecutar(Comandos::Telematica);
    } else {
        guion.imprimir(kCola);
        p.principal().ejecutar(Comandos::Imprimir);
    }
    // Faults are cleared as soon as the job returns, so the checks below read the store normally.
    SistemaConFallos::restablecer();

    // The pages or the file went out; the store kept its old bytes, the
    // user read why, and the number waits on the sheet for the next save.
    const QString recibo = p.hoja().edtNumeroJustificante->text();
    // Thirteen characters: a receipt was produced and left on the sheet even though it could not
    // be stored.
    QCOMPARE(recibo.size(), 13);
    QVERIFY(!guion.atencion);
    QVERIFY(!guion.presentada);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(p.carpeta.leer(QStringLiteral("Declaraciones.txt")), cabecerasAntes);
    // The warning names the receipt, plus the last presentation file's path for a presentation,
    // and must be the last message shown.
    const QString aviso = presentacion
        ? ComandoPresentacion::textoJustificanteNoGuardado(recibo, p.montaje->presentacion().ultimoFichero().ruta)
        : ComandoImprimir::textoJustificanteNoGuardado(recibo);
    QVERIFY2(mensajes.textos().contains(aviso), qPrintable(mensajes.textos().join(u'|')));
    QCOMPARE(mensajes.textos().last(), aviso);
    // The sheet stays marked modified so the next save writes the receipt.
    QVERIFY(p.hoja().modificado());
    if (!presentacion)
        QCOMPARE(cola.esperar(3).size(), 3);

    // Once the disk takes it again, a plain save keeps the number, without
    // the question that clears the marks of a changed printed declaration.
    if (inmutable.activo) {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), rutaCabeceras});
        inmutable.activo = false;
    }
    // Earlier messages are dropped so the next check sees only what the save shows.
    mensajes.olvidar();
    // A plain save must raise no question and keep the receipt, on the sheet and in the store.
    p.principal().ejecutar(Comandos::Guardar);
    QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
    QCOMPARE(p.hoja().edtNumeroJustificante->text(), recibo);
    QVERIFY(!p.hoja().modificado());
    QVERIFY(p.carpeta.leer(QStringLiteral("Declaraciones.txt")).contains(recibo.toLatin1()));
}

void TstImpresionExclusiva::pdfOficialSeImprimeATamanoReal()
{
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta(QStringLiteral("12345678Z"), 60);
    QVERIFY(p.guardar());
    MensajesGuionados mensajes;
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("oficial.pdf"));
    // The PDF chooser returns ruta; the previous hook is kept and reinstalled right after the
    // print.
    const ElegirFicheroPdf::Pregunta previa = ElegirFicheroPdf::instalar([ruta](QWidget *, const QString &) {
        return ruta;
    });

    GuionImpresion guion;
    // The PDF entry is chosen as printer, so the print itself goes to a file, not to the queue.
    guion.imprimir(QStringLiteral("Guardar como PDF…"));
    p.principal().ejecutar(Comandos::Imprimir);
    ElegirFicheroPdf::instalar(previa);
    QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
    QVERIFY(guion.atencion);
    QCOMPARE(guion.notaPdf, frmAtencion::textoPdf(ruta));
    const QString recibo = p.hoja().edtNumeroJustificante->text();
    QVERIFY(p.carpeta.leer(QStringLiteral("Declaraciones.txt")).contains(recibo.toLatin1()));

    // Viewers are asked not to scale it, and the tools still read it whole.
    QFile fichero(ruta);
    QVERIFY(fichero.open(QIODevice::ReadOnly));
    // The raw file must contain this exact dictionary, which asks viewers to print without
    // scaling.
    QVERIFY(fichero.readAll().contains("/ViewerPreferences << /PrintScaling /None >>"));
    const int hojas = EjemplarImpresion::NumeroPaginas(60);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {ruta});
    QVERIFY(info.waitForFinished(30000));
    QCOMPARE(info.exitCode(), 0);
    // pdfinfo must read the file and report 2 × hojas + 1 pages: two copies plus the dot-cloud
    // page.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(2 * hojas + 1))));

    // Printed as the note says, at actual size on the 300 dpi queue: every dot cloud reads.
    ColaPdf cola(kCola);
    QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
    // lp counts pages from 1, so hojas + 1 is the page right after the first copy's hojas pages,
    // the dot-cloud page.
    const QString pagina = QString::number(hojas + 1);
    QProcess lp;
    // print-scaling=none asks CUPS for actual size, the way the attention note tells users to
    // print.
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), kCola, QStringLiteral("-o"), QStringLiteral("print-scaling=none"),
                                    QStringLiteral("-P"), pagina, QStringLiteral("-t"), QStringLiteral("pdf oficial"),
                                    ruta});
    QVERIFY(lp.waitForFinished(60000));
    QCOMPARE(lp.exitCode(), 0);
    const QList<ColaPdf::Trabajo> trabajos = cola.esperar(1);
    QVERIFY2(cola.error().isEmpty(), qPrintable(cola.error()));
    QCOMPARE(trabajos.size(), 1);
    const QStringList png = ColaPdf::paginasPng(trabajos.first().pdf, carpeta.path(), 300);
    QCOMPARE(png.size(), 1);
    const QImage nubes(png.first());

    // The expected chunks are rebuilt from the stored declaration: all print rows of its
    // deliveries, the document for this receipt, then its split into chunk texts.
    const ComprobacionPrevia lectura(p.hoja(), {});
    FilasImpresion filas;
    // kTodas loads every row; any result other than Cargada fails the test.
    QCOMPARE(filas.CargarFilasImpresion(lectura.entregas(), FilasImpresion::kTodas), FilasImpresion::Carga::Cargada);
    const QString documento = DocumentoDeclaracion::generar(recibo, lectura.registroImpresion(), filas);
    const QStringList textos = TrozosNube::TrocearDocumento(documento, recibo, lectura.registroImpresion());
    QVERIFY(textos.size() > 1);
    const QMarginsF margenes = SalidaPdf::pagina().margins(QPageLayout::Inch);
    // Margins in inches times 300 give the pixel origin; a 0.5 inch margin gives 150 pixels.
    const QPoint origen(int(std::lround(margenes.left() * 300)), int(std::lround(margenes.top() * 300)));
    const DisenoInforme hoja3 = DisenosImpresion::rptHoja3();
    for (int k = 1; k <= textos.size(); ++k) {
        // Each imgPDFk box is converted to 300 dpi, shifted by the margins and widened by 30
        // pixels (a tenth of an inch) on every side so small printing offsets do not clip the
        // symbol.
        const QRect caja = PintorInforme::enPuntos(hoja3.elemento(QStringLiteral("imgPDF%1").arg(k))->caja, 300)
                               .translated(origen)
                               .adjusted(-30, -30, 30, 30);
        const auto leido = LectorSimbolos::leerPdf417(nubes.copy(caja));
        QVERIFY2(leido.has_value(), qPrintable(QStringLiteral("imgPDF%1").arg(k)));
        // The decoded payload must equal chunk k − 1 encoded in CP1252, byte for byte.
        QCOMPARE(LectorCarga::leer(*leido), Cp1252::codificar(textos.at(k - 1)));
    }
}

ZEDIDI_MAIN_CUPS(TstImpresionExclusiva)
#include "tst_impresion_exclusiva.moc"
