/*
 * Runs the printed-sheet check end to end through the main window. Each test fills and saves a
 * declaration in a ProgramaDePrueba and replaces the file hooks of ComandoComprobarHoja and
 * ElegirFicheroPdf. It then triggers mnuComprobarHoja, with enDialogo handlers registered
 * beforehand to read and close whatever windows open. The main case prints an official copy to PDF
 * and rasters its dot-cloud page at 300 dpi. It then feeds rotated, damaged, stale and raw-PDF
 * versions of that page to the check. The other tests cover an unreadable file, a cancelled long
 * read, a missing or broken scan library and a declaration never printed, and cleanup clears every
 * hook between tests.
 */
#include "base/Comandos.h"
#include "printing/comprobacion/BibliotecaEscaneo.h"
#include "printing/comprobacion/ComprobacionHoja.h"
#include "printing/comprobacion/ImagenHoja.h"
#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/EjemplarImpresion.h"
#include "printing/driver/PintorInforme.h"
#include "printing/driver/SalidaPdf.h"
#include "printing/ui/ComandoComprobarHoja.h"
#include "printing/ui/ElegirFicheroPdf.h"
#include "printing/ui/frmAtencion.h"
#include "printing/ui/frmComprobarHoja.h"
#include "printing/ui/frmSeleccionarImpresora.h"
#include "submission/portal/PortalWeb.h"
#include "tests/printing/PaginaGirada.h"
#include "tests/support/ColaPdf.h"
#include "tests/support/CupsDePrueba.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using R = Mensajes::Respuesta;

namespace {

// Row count given to the main case's declaration; imprimirOficial also passes it to
// EjemplarImpresion::NumeroPaginas to know how many pages the PDF should hold.
constexpr int kFilas = 40;

// What the dialog showed, read from its widgets.
struct Vista
{
    // Stays false when the check ends before frmComprobarHoja opens, as with an unreadable file, a
    // cancelled read or a missing library.
    bool mostrado = false;
    // Text of column 1 of each row of tblCajas, in row order, so the list has one entry per box.
    QStringList estados;
    QString resumen;
    QString consejo;
};


} // namespace

// The check of a printed page through the whole program: an official print
// saved as PDF through the printer dialog, its dot-cloud page rastered at
// 300 dpi as a scanner would, then "Ver" > "Comprobar hoja impresa…".
class TstComprobarHoja : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void hojaImpresaPorElPrograma();
    void ficheroIlegible();
    void cancelarLectura();
    void sinModuloEscaneo_data();
    void sinModuloEscaneo();
    void sinImprimirNoPreguntaFichero();

private:
    // An official print to a PDF file; the dot-cloud page at 300 dpi.
    QImage imprimirOficial(const QString &nombre);
    // Runs the check on fichero and returns what the result dialog showed; a non-empty captura
    // names a PNG screenshot, saved only when ZEDIDI_CAPTURAS is set.
    Vista comprobar(const QString &fichero, const QString &captura = QString());

    std::unique_ptr<ProgramaDePrueba> m_programa;
    QTemporaryDir m_ficheros;
};

void TstComprobarHoja::init()
{
    // Navigation to the portal is answered true without opening anything, for the whole test.
    PortalWeb::fijarNavegador([](const QUrl &) { return true; });
    m_programa = std::make_unique<ProgramaDePrueba>();
    QVERIFY(m_programa->carpeta.valida());
    QVERIFY(m_programa->mostrar());
}

void TstComprobarHoja::cleanup()
{
    // The program is destroyed before the hooks are cleared, and each hook is reset to empty so
    // the next test does not inherit this test's file paths.
    m_programa.reset();
    PortalWeb::fijarNavegador({});
    ComandoComprobarHoja::instalar({});
    ComandoComprobarHoja::instalarCarpetaEscaneo({});
    ElegirFicheroPdf::instalar({});
}

QImage TstComprobarHoja::imprimirOficial(const QString &nombre)
{
    // Each call writes its own PDF named after nombre in m_ficheros, so a second print does not
    // overwrite the first.
    const QString pdf = m_ficheros.filePath(nombre + QStringLiteral(".pdf"));
    ElegirFicheroPdf::instalar([pdf](QWidget *, const QString &) { return pdf; });
    // The frmAtencion handler is registered before cmdOficial is clicked, because the attention
    // note opens from that click; the PDF entry is picked by its visible text, and if absent the
    // current row is left as it was.
    ProgramaDePrueba::enDialogo<frmSeleccionarImpresora>([](frmSeleccionarImpresora &s) {
        ProgramaDePrueba::enDialogo<frmAtencion>([](frmAtencion &a) { a.accept(); });
        for (int i = 0; i < s.lvwImpresoras->count(); ++i) {
            if (s.lvwImpresoras->item(i)->text() == QStringLiteral("Guardar como PDF…"))
                s.lvwImpresoras->setCurrentRow(i);
        }
        s.cmdOficial->click();
    });
    m_programa->principal().ejecutar(Comandos::Imprimir);
    // Every page is rastered at 300 dpi, the same resolution the box geometry is converted at
    // further down.
    const QStringList paginas = ColaPdf::paginasPng(pdf, m_ficheros.path(), 300);
    const int hojas = EjemplarImpresion::NumeroPaginas(kFilas);
    // The PDF holds two copies plus the dot-cloud page: if NumeroPaginas gave 2, five pages are
    // expected and index 2, the third page, is returned; any other count gives a null image, which
    // callers check.
    if (paginas.size() != 2 * hojas + 1)
        return {};
    // The Administration's copy ends with the dot-cloud page.
    return QImage(paginas.at(hojas));
}

Vista TstComprobarHoja::comprobar(const QString &fichero, const QString &captura)
{
    // The file question is answered with fichero, and the result dialog handler is registered
    // before the action fires so it is in place when the dialog opens.
    ComandoComprobarHoja::instalar([fichero](QWidget *) { return fichero; });
    Vista vista;
    ProgramaDePrueba::enDialogo<frmComprobarHoja>([&vista, captura](frmComprobarHoja &d) {
        vista.mostrado = true;
        for (int k = 0; k < d.tblCajas->rowCount(); ++k)
            vista.estados << d.tblCajas->item(k, 1)->text();
        vista.resumen = d.lblResumen->text();
        vista.consejo = d.lblConsejo->text();
        const QString carpeta = qEnvironmentVariable("ZEDIDI_CAPTURAS");
        if (!carpeta.isEmpty() && !captura.isEmpty())
            d.grab().save(carpeta + QLatin1Char('/') + captura + QStringLiteral(".png"));
        d.cmdAceptar->click();
    });
    m_programa->principal().accion(QStringLiteral("mnuComprobarHoja"))->trigger();
    return vista;
}

void TstComprobarHoja::hojaImpresaPorElPrograma()
{
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    // A valid declaration of kFilas rows under this NIF, saved before printing so the print works
    // on a stored record.
    p.rellenarCorrecta(QStringLiteral("12345678Z"), kFilas);
    QVERIFY(p.guardar());

    const QImage primera = imprimirOficial(QStringLiteral("primera"));
    QVERIFY(!primera.isNull());
    // The first official print must raise no message at all; the joined texts show any that
    // appeared.
    QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
    const QString recibo = p.hoja().edtNumeroJustificante->text();
    QVERIFY(!recibo.isEmpty());

    // The chunks the declaration needs, from its own document.
    QString error;
    // The expected chunk texts are rebuilt from the sheet's own receipt number, print date, print
    // record and deliveries, independently of the check dialog; esperado is empty, with error
    // filled, when that fails.
    const ComprobacionPrevia lectura(p.hoja(), {});
    const auto esperado = ComprobacionHoja::esperado(recibo, p.hoja().edtFechaImpresion->text(),
                                                     lectura.registroImpresion(), lectura.entregas(), &error);
    QVERIFY2(esperado, qPrintable(error));
    const int trozos = int(esperado->textos.size());
    // At least three chunks, so boxes 2 and 3, damaged below, both hold data.
    QVERIFY(trozos >= 3);
    // Builds the expected state column for all kCajas boxes: noLeidas wins first, then boxes up to
    // trozos get resto, and the rest are vacía. With trozos 3 and noLeidas {2, 3}, box 1 is leída,
    // boxes 2 and 3 no leída and every later box vacía.
    auto estados = [trozos](const QString &resto, const QList<int> &noLeidas = {}) {
        QStringList e;
        for (int k = 1; k <= ComprobacionHoja::kCajas; ++k) {
            e << (noLeidas.contains(k) ? QStringLiteral("no leída")
                  : k <= trozos        ? resto
                                       : QStringLiteral("vacía"));
        }
        return e;
    };

    // Fed a degree and a half askew to the scanner.
    const QString girada = m_ficheros.filePath(QStringLiteral("girada.png"));
    // The page is turned 1.5 degrees; the summary must report that angle with a decimal comma.
    QVERIFY(girarPagina(primera, 1.5).save(girada));
    Vista vista = comprobar(girada, QStringLiteral("comprobar-hoja-leida"));
    QVERIFY(vista.mostrado);
    QCOMPARE(vista.estados, estados(QStringLiteral("leída")));
    QCOMPARE(vista.consejo,
             QStringLiteral("Todas las nubes de puntos se leen correctamente y coinciden con la declaración."));
    QVERIFY2(vista.resumen.contains(QStringLiteral("girada 1,5°")), qPrintable(vista.resumen));

    // A fold across the second dot cloud and a stain across the third.
    QImage danada = primera.convertToFormat(QImage::Format_Grayscale8);
    {
        QPainter pintor(&danada);
        // The layout boxes are relative to the printable area, so they are shifted by its top-left
        // corner at 300 dpi to land on the rastered page.
        const QPoint origen = SalidaPdf::pagina().paintRectPixels(300).topLeft();
        for (const int k : {2, 3}) {
            const QRect c = PintorInforme::enPuntos(
                DisenosImpresion::rptHoja3().elemento(QStringLiteral("imgPDF%1").arg(k))->caja, 300).translated(origen);
            // A band half as wide as the box, starting a third of the way in, over its full
            // height: white erases part of box 2 as a fold would, black covers part of box 3.
            pintor.fillRect(QRect(c.left() + c.width() / 3, c.top(), c.width() / 2, c.height()),
                            k == 2 ? Qt::white : Qt::black);
        }
    }
    const QString manchada = m_ficheros.filePath(QStringLiteral("manchada.jpg"));
    // Saved as JPEG at quality 90, so the undamaged boxes must still read through compression
    // artefacts.
    QVERIFY(danada.save(manchada, nullptr, 90));
    vista = comprobar(manchada, QStringLiteral("comprobar-hoja-danada"));
    // Only boxes 2 and 3 fail to read, and the advice offers both reprinting and telematic
    // presentation.
    QCOMPARE(vista.estados, estados(QStringLiteral("leída"), {2, 3}));
    QVERIFY2(vista.consejo.contains(QStringLiteral("vuelva a imprimirla con mejor calidad")), qPrintable(vista.consejo));
    QVERIFY(vista.consejo.contains(QStringLiteral("preséntela por vía telemática")));

    // Printed again: the first sheet now belongs to a receipt number the declaration no longer has.
    mensajes.responder(R::Si);
    const QImage segunda = imprimirOficial(QStringLiteral("segunda"));
    QVERIFY(!segunda.isNull());
    QVERIFY(p.hoja().edtNumeroJustificante->text() != recibo);
    const QString antigua = m_ficheros.filePath(QStringLiteral("antigua.tif"));
    // The first raster, saved as TIFF, still carries the old receipt number.
    QVERIFY(primera.save(antigua));
    vista = comprobar(antigua, QStringLiteral("comprobar-hoja-otra"));
    // Every chunk box reports the mismatch rather than a read failure.
    QCOMPARE(vista.estados, estados(QStringLiteral("pertenece a otra declaración")));
    QVERIFY(vista.consejo.startsWith(QStringLiteral("La hoja escaneada pertenece a otra declaración")));

    // The PDF of the new print as it is, all its pages.
    vista = comprobar(m_ficheros.filePath(QStringLiteral("segunda.pdf")));
    QCOMPARE(vista.estados, estados(QStringLiteral("leída")));

    // Nothing on the sheet or in the store changed.
    QVERIFY(!p.hoja().RegistroModificado);
}

void TstComprobarHoja::ficheroIlegible()
{
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta();
    // A receipt number and print date are set by hand so the check passes its not-printed test and
    // reaches the file read.
    p.hoja().edtNumeroJustificante->setText(QStringLiteral("7380212345676"));
    p.hoja().edtFechaImpresion->setText(QStringLiteral("05/03/2020"));
    QVERIFY(p.guardar());

    const QString ruta = m_ficheros.filePath(QStringLiteral("hoja.png"));
    QFile fichero(ruta);
    QVERIFY(fichero.open(QIODevice::WriteOnly));
    // Plain text under a .png name: the extension alone does not make the file readable.
    fichero.write("Esto es una carta, no una hoja escaneada.\n");
    fichero.close();
    const Vista vista = comprobar(ruta);
    QVERIFY(!vista.mostrado);
    // Exactly one message, the unreadable-file text for this path, with an exclamation icon, and
    // no modal window left open.
    QCOMPARE(mensajes.textos(), QStringList{ImagenHoja::textoIlegible(ruta)});
    QCOMPARE(mensajes.mostrados().first().icono, Mensajes::Icono::Exclamacion);
    QVERIFY(!QApplication::activeModalWidget());
}

void TstComprobarHoja::cancelarLectura()
{
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta();
    p.hoja().edtNumeroJustificante->setText(QStringLiteral("7380212345676"));
    p.hoja().edtFechaImpresion->setText(QStringLiteral("05/03/2020"));
    QVERIFY(p.guardar());

    // A scanner's PDF of twenty sheets of letters, none of them the dot-cloud page.
    const QString ruta = m_ficheros.filePath(QStringLiteral("cartas.pdf"));
    {
        QPdfWriter pdf(ruta);
        QPainter pintor(&pdf);
        // Twenty pages, so the progress label must count out of 20; a new page follows every page
        // but the last, to avoid a blank 21st page.
        for (int i = 1; i <= 20; ++i) {
            pintor.drawText(QPointF(1000, 1000), QStringLiteral("Carta %1").arg(i));
            if (i < 20)
                pdf.newPage();
        }
    }

    QString rotulo;
    bool ventanaViva = false;
    ProgramaDePrueba::enDialogo<QProgressDialog>([&](QProgressDialog &d) {
        // Waits, within QTRY's timeout, until a page is being read, so the cancel lands mid-read.
        QTRY_VERIFY(d.labelText().startsWith(QStringLiteral("Leyendo la página")));
        rotulo = d.labelText();
        // The window still paints and answers while the page is read.
        ventanaViva = QTest::qWaitForWindowExposed(p.principal().window());
        // The cancel button is found by its text among the dialog's buttons.
        for (QPushButton *boton : d.findChildren<QPushButton *>()) {
            if (boton->text() == QStringLiteral("Cancelar"))
                boton->click();
        }
    });
    const Vista vista = comprobar(ruta);
    // The label counts pages out of 20, so the page total was known before reading began.
    QVERIFY2(rotulo.contains(QStringLiteral(" de 20…")), qPrintable(rotulo));
    QVERIFY(ventanaViva);
    // Cancelled: no result, no message, nothing changed.
    QVERIFY(!vista.mostrado);
    QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!p.hoja().RegistroModificado);
}

void TstComprobarHoja::sinModuloEscaneo_data()
{
    QTest::addColumn<QString>("contenido");
    QTest::addColumn<QString>("texto");
    // Second sentence of each expected message, joined to the first with a carriage return.
    const QString reinstalar = QStringLiteral("\rVuelva a instalar Zedidi 738 para poder comprobar hojas impresas.");
    // Empty content: nothing is written, so the module file is missing; %1 is filled with the
    // module path in the test.
    QTest::newRow("borrada") << QString()
                             << QStringLiteral("Falta la biblioteca de lectura de hojas escaneadas \"%1\".") + reinstalar;
    // A text file under the module's file name, which cannot be loaded as a library.
    QTest::newRow("dañada") << QStringLiteral("texto")
                            << QStringLiteral("No se puede cargar la biblioteca de lectura de hojas escaneadas \"%1\".") +
                                   reinstalar;
    // A real library under the module's name: the barcode library, which
    // lacks the module's factory.
    QTest::newRow("otra biblioteca")
        << QCoreApplication::applicationDirPath() + QStringLiteral("/libpdfvrx32.so")
        << QStringLiteral("La biblioteca de lectura de hojas escaneadas \"%1\" no contiene la función "
                          "zedidi738_crear_escaneo_2.") + reinstalar;
}

void TstComprobarHoja::sinModuloEscaneo()
{
    QFETCH(QString, contenido);
    QFETCH(QString, texto);
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta();
    p.hoja().edtNumeroJustificante->setText(QStringLiteral("7380212345676"));
    p.hoja().edtFechaImpresion->setText(QStringLiteral("05/03/2020"));
    QVERIFY(p.guardar());

    const QTemporaryDir carpeta;
    // The module path is built from BibliotecaEscaneo::nombreFichero in a fresh temporary folder,
    // which instalarCarpetaEscaneo then points the command at.
    const QString modulo = carpeta.filePath(BibliotecaEscaneo::nombreFichero());
    if (contenido == QStringLiteral("texto")) {
        QFile fichero(modulo);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.write("Esto no es una biblioteca.\n");
    } else if (!contenido.isEmpty()) {
        QVERIFY(QFile::copy(contenido, modulo));
    }
    ComandoComprobarHoja::instalarCarpetaEscaneo(carpeta.path());
    int preguntas = 0;
    // Counts how often the file question is asked; the test expects zero.
    ComandoComprobarHoja::instalar([&preguntas](QWidget *) {
        ++preguntas;
        return QString();
    });
    m_programa->principal().accion(QStringLiteral("mnuComprobarHoja"))->trigger();

    // Told before the question: nobody looks for a scan the program cannot read.
    QCOMPARE(preguntas, 0);
    // One error message, titled with the program's name, with the module path in place of %1.
    QCOMPARE(mensajes.textos(), QStringList{texto.arg(modulo)});
    QCOMPARE(mensajes.mostrados().first().icono, Mensajes::Icono::Error);
    QCOMPARE(mensajes.mostrados().first().titulo, QStringLiteral("Zedidi 738"));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!p.hoja().RegistroModificado);
}

void TstComprobarHoja::sinImprimirNoPreguntaFichero()
{
    MensajesGuionados mensajes;
    // Filled but neither saved nor printed, so the sheet has no receipt number.
    m_programa->rellenarCorrecta();
    int preguntas = 0;
    ComandoComprobarHoja::instalar([&preguntas](QWidget *) {
        ++preguntas;
        return QString();
    });
    m_programa->principal().accion(QStringLiteral("mnuComprobarHoja"))->trigger();
    QCOMPARE(preguntas, 0);
    // The not-printed text is the only message, and the file question is never reached.
    QCOMPARE(mensajes.textos(), QStringList{ComandoComprobarHoja::textoSinImprimir()});
}

ZEDIDI_MAIN_CUPS(TstComprobarHoja)
#include "tst_comprobar_hoja.moc"
