/*
 * Drives the Telematica command end to end through ProgramaDePrueba: the sheet is filled and
 * saved, the command runs, and handlers queued with enDialogo act on each dialog when it opens.
 * Each test then checks the sheet's receipt number and date, the ".dec" files under
 * Presentaciones, the pages handed to the browser and the message boxes shown. The last test sends
 * the printed copy to a PDF print queue. init makes a new program for every test, so files, pages
 * and sheet marks never carry over.
 */
#include "base/Comandos.h"
#include "printrecord/FilasImpresion.h"
#include "printing/ui/frmSeleccionarImpresora.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/FicheroPresentacion.h"
#include "submission/portal/PortalWeb.h"
#include "submission/ui/ComandoPresentacion.h"
#include "submission/ui/frmCancelaPresentacionTelematica.h"
#include "submission/ui/frmPresentacionTelematica.h"
#include "tests/support/ColaPdf.h"
#include "tests/support/CupsDePrueba.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"
#include "validation/Justificante.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using R = Mensajes::Respuesta;
using Dialogo = frmPresentacionTelematica;
using Cancela = frmCancelaPresentacionTelematica;

namespace {

QStringList decs(const ProgramaDePrueba &p)
{
    // Only ".dec" files count.
    return QDir(p.carpeta.datos() + QStringLiteral("Presentaciones")).entryList({QStringLiteral("*.dec")}, QDir::Files);
}

// The document back out of a ".dec" with stock tools: uudecode and zlib.
QByteArray desempaquetar(const QString &ruta)
{
    // Undoes the packing with stock Python: the UU lines, minus the begin, end and "`" lines, are
    // decoded and joined, then decompressed. Any failure gives empty output, which fails the
    // comparison.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import binascii,sys,zlib\n"
                                 "lineas=open(sys.argv[1],'rb').read().splitlines()\n"
                                 "datos=b''.join(binascii.a2b_uu(l) for l in lineas if l and not l.startswith((b'begin',b'end')) and l!=b'`')\n"
                                 "sys.stdout.buffer.write(zlib.decompress(datos))\n"),
                  ruta});
    python.waitForFinished(30000);
    return python.readAllStandardOutput();
}

} // namespace

class TstPresentacion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void presentarYVolverAPresentar();
    void falloDeCompresionMuestraSuAviso();
    void cancelarYEliminarFichero();
    void cajaDeCierreCancela();
    void conErroresNoSeGenera();
    void copiaImpresa();

private:
    std::unique_ptr<ProgramaDePrueba> m_programa;
};

void TstPresentacion::init()
{
    m_programa = std::make_unique<ProgramaDePrueba>();
    // Fails at once if the test folder or the main window could not be set up.
    QVERIFY(m_programa->carpeta.valida());
    QVERIFY(m_programa->mostrar());
}

void TstPresentacion::cleanup()
{
    m_programa.reset();
}

void TstPresentacion::falloDeCompresionMuestraSuAviso()
{
    MensajesGuionados mensajes;
    // Bytes that do not compress, into a buffer far too small for them.
    QByteArray bytes;
    for (int i = 0; i < 500; ++i)
        bytes.append(char((i * 37 + 11) % 256));
    FicheroGenerado fallido;
    // The FicheroGenerado gets its error text and flag straight from Comprimir, as a failed
    // generation would carry them.
    QVERIFY(!FicheroPresentacion::Comprimir(bytes, 20, &fallido.error, &fallido.avisoCompresion));
    ComandoPresentacion::avisarFallo(fallido);
    // avisarFallo shows two boxes. The first is zlib's own text under the compression title with
    // an exclamation icon; the last is the general failure text with the error after a blank line.
    QCOMPARE(mensajes.mostrados().size(), 2);
    const Mensajes::Mensaje &m = mensajes.mostrados().first();
    QCOMPARE(m.titulo, QStringLiteral("Error de Compresión"));
    QCOMPARE(m.texto, QStringLiteral("Buffer demasiado pequeño"));
    QCOMPARE(m.icono, Mensajes::Icono::Exclamacion);
    QCOMPARE(mensajes.textos().last(),
             QStringLiteral("Error al generar el fichero para la presentación telemática\n\nBuffer demasiado pequeño"));
}

void TstPresentacion::presentarYVolverAPresentar()
{
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta();
    QVERIFY(p.guardar());

    // The handler is queued before ejecutar because the dialog opens inside that call, and the
    // handler then clicks Continuar.
    ProgramaDePrueba::enDialogo<Dialogo>([](Dialogo &d) { d.cmbContinuar->click(); });
    p.principal().ejecutar(Comandos::Telematica);
    QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));

    const QString recibo = p.hoja().edtNumeroJustificante->text();
    QVERIFY(recibo.startsWith(QStringLiteral("73805")));
    QVERIFY(Justificante::ComprobarJustificante(recibo));
    QCOMPARE(p.hoja().edtFechaImpresion->text(), QStringLiteral("20/01/2021"));
    // Presenting saves the sheet: it is no longer marked modified and Declaraciones.txt holds the
    // new number.
    QVERIFY(!p.hoja().modificado());
    QVERIFY(p.carpeta.leer(QStringLiteral("Declaraciones.txt")).contains(recibo.toLatin1()));

    const QStringList ficheros = decs(p);
    QCOMPARE(ficheros.size(), 1);
    const QString ruta = p.carpeta.datos() + QStringLiteral("Presentaciones/") + ficheros.first();
    // The program remembers the path of the file it wrote.
    QCOMPARE(p.montaje->presentacion().ultimoFichero().ruta, ruta);

    const ComprobacionPrevia lectura(p.hoja(), {});
    FilasImpresion filas;
    QCOMPARE(filas.CargarFilasImpresion(lectura.entregas(), FilasImpresion::kTodas), FilasImpresion::Carga::Cargada);
    const QString documento = DocumentoDeclaracion::generar(recibo, lectura.registroImpresion(), filas);
    // The document rebuilt from the sheet with the new number must match the unpacked file, taken
    // as Latin-1 bytes.
    QCOMPARE(desempaquetar(ruta), documento.toLatin1());

    QString esperada;
    // The expected page is the last line of Config.txt with "#1" set to 738 and "#2" set to the
    // file path as CodificarURL writes it.
    QVERIFY(PortalWeb::UltimaLinea(p.carpeta.datos() + QStringLiteral("Config.txt"), &esperada));
    esperada.replace(QStringLiteral("#1"), QStringLiteral("738"));
    esperada.replace(QStringLiteral("#2"), PortalWeb::CodificarURL(ruta));
    QCOMPARE(p.paginasAbiertas.size(), 1);
    QCOMPARE(p.paginasAbiertas.first().toString(QUrl::FullyEncoded), QUrl(esperada, QUrl::StrictMode).toString(QUrl::FullyEncoded));
    // CodificarURL turns each "/" into %2F. In the fully encoded URL that "%" may be encoded again
    // as %25, so either form is accepted.
    QVERIFY(p.paginasAbiertas.first().toString(QUrl::FullyEncoded).contains(QStringLiteral("%252FPresentaciones%252F"))
            || p.paginasAbiertas.first().toString().contains(QStringLiteral("%2FPresentaciones%2F")));

    // Presented already: the question comes first, and No leaves all as it was.
    mensajes.responder(R::No);
    p.principal().ejecutar(Comandos::Telematica);
    QCOMPARE(mensajes.mostrados().size(), 1);
    QCOMPARE(mensajes.mostrados().first().titulo, QStringLiteral("Aviso"));
    QCOMPARE(mensajes.mostrados().first().texto, ComandoPresentacion::textoAviso(QStringLiteral("20/01/2021"), recibo));
    // The question defaults to No, and answering No keeps the number and the single file.
    QCOMPARE(mensajes.mostrados().first().porDefecto, R::No);
    QCOMPARE(p.hoja().edtNumeroJustificante->text(), recibo);
    QCOMPARE(decs(p).size(), 1);

    // Yes: a new number and a new file.
    mensajes.olvidar();
    mensajes.responder(R::Si);
    // After Si, the dialog opens again and must be continued to get the second file and page.
    ProgramaDePrueba::enDialogo<Dialogo>([](Dialogo &d) { d.cmbContinuar->click(); });
    p.principal().ejecutar(Comandos::Telematica);
    QVERIFY(p.hoja().edtNumeroJustificante->text() != recibo);
    QCOMPARE(decs(p).size(), 2);
    QCOMPARE(p.paginasAbiertas.size(), 2);
}

void TstPresentacion::cancelarYEliminarFichero()
{
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta();
    QVERIFY(p.guardar());

    ProgramaDePrueba::enDialogo<Dialogo>([](Dialogo &d) {
        // The cancel dialog opens from the Cancelar click, so its handler is queued inside the
        // first handler, before that click.
        ProgramaDePrueba::enDialogo<Cancela>([](Cancela &c) { c.cmdEliminar->click(); });
        d.cmbCancelar->click();
    });
    p.principal().ejecutar(Comandos::Telematica);

    // Eliminar deletes the file and clears the number and the date. The sheet is saved and no page
    // opens.
    QVERIFY(decs(p).isEmpty());
    QVERIFY(p.hoja().edtNumeroJustificante->text().isEmpty());
    QVERIFY(p.hoja().edtFechaImpresion->text().isEmpty());
    QVERIFY(!p.hoja().modificado());
    QVERIFY(p.paginasAbiertas.isEmpty());
    // Saved without marks: opening it again shows none, and no "Aviso".
    ProgramaDePrueba::enDialogo<Dialogo>([](Dialogo &d) { d.cmbContinuar->click(); });
    p.principal().ejecutar(Comandos::Telematica);
    // The second run shows no message at all, so no "Aviso" question is asked.
    QVERIFY(mensajes.textos().isEmpty());
}

void TstPresentacion::cajaDeCierreCancela()
{
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta();
    QVERIFY(p.guardar());

    // "&Aceptar" in the cancel dialog keeps the file and the number.
    ProgramaDePrueba::enDialogo<Dialogo>([](Dialogo &d) {
        ProgramaDePrueba::enDialogo<Cancela>([](Cancela &c) { c.cmdAceptar->click(); });
        // Closing the window also brings up the cancel dialog.
        d.close();
    });
    p.principal().ejecutar(Comandos::Telematica);
    QCOMPARE(decs(p).size(), 1);
    QVERIFY(!p.hoja().edtNumeroJustificante->text().isEmpty());
    QVERIFY(p.paginasAbiertas.isEmpty());

    // Continuing the next time opens the portal again: no stale flag.
    mensajes.responder(R::Si);
    ProgramaDePrueba::enDialogo<Dialogo>([](Dialogo &d) { d.cmbContinuar->click(); });
    p.principal().ejecutar(Comandos::Telematica);
    QCOMPARE(p.paginasAbiertas.size(), 1);
}

void TstPresentacion::conErroresNoSeGenera()
{
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    // Run on an unfilled sheet: one "corregir" message and the errors panel shown, with no file
    // written and no number given.
    p.principal().ejecutar(Comandos::Telematica);
    QCOMPARE(mensajes.textos(), QStringList{ComandoPresentacion::textos().corregir});
    QVERIFY(p.principal().panelErroresVisible());
    QVERIFY(decs(p).isEmpty());
    QVERIFY(p.hoja().edtNumeroJustificante->text().isEmpty());
}

void TstPresentacion::copiaImpresa()
{
    // A PDF print queue stands in for a printer; problema() gives the reason if it could not be
    // set up.
    ColaPdf cola(QStringLiteral("Zedidi_PDF"));
    QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta();
    QVERIFY(p.guardar());

    bool borradorVisible = true;
    ProgramaDePrueba::enDialogo<Dialogo>([&borradorVisible](Dialogo &d) {
        ProgramaDePrueba::enDialogo<frmSeleccionarImpresora>([&borradorVisible](frmSeleccionarImpresora &s) {
            // Recorded for the check after the command: in this flow the draft button must be
            // hidden.
            borradorVisible = s.cmdBorrador->isVisible();
            for (int i = 0; i < s.lvwImpresoras->count(); ++i) {
                // Picks the queue by name, then prints the official copy.
                if (s.lvwImpresoras->item(i)->text() == QStringLiteral("Zedidi_PDF"))
                    s.lvwImpresoras->setCurrentRow(i);
            }
            s.cmdOficial->click();
        });
        // Asks for the printed copy before continuing, so the printer dialog opens during the
        // command.
        d.chkImprimir->setChecked(true);
        d.cmbContinuar->click();
    });
    p.principal().ejecutar(Comandos::Telematica);
    QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
    QVERIFY(!borradorVisible);
    QCOMPARE(p.paginasAbiertas.size(), 1);

    // Waits for one job. Its title and extracted text must show the copy's heading, its notes, the
    // public address and the ejemplar line, and must not contain BORRADOR.
    const QList<ColaPdf::Trabajo> trabajos = cola.esperar(1);
    QVERIFY2(cola.error().isEmpty(), qPrintable(cola.error()));
    QCOMPARE(trabajos.size(), 1);
    QCOMPARE(trabajos.first().titulo, QStringLiteral("Zedidi 738 - Copia de la autoliquidación"));
    const QString texto = ColaPdf::texto(trabajos.first().pdf).simplified();
    QVERIFY(texto.contains(QStringLiteral("Copia de la Autoliquidación")));
    // Laid out as on the page, the informative texts share lines with the form beside them.
    QVERIFY2(texto.contains(QStringLiteral("La impresión de esta autoliquidación no supone la correcta")), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("finalización de la Presentación Telemática")));
    QVERIFY(texto.contains(QStringLiteral("Compruebe que el archivo a presentar haya sido enviado")));
    QVERIFY(texto.contains(QStringLiteral("sede.atvelmorana.example/tributos")));
    QVERIFY(texto.contains(QStringLiteral("Ejemplar para el sujeto pasivo")));
    QVERIFY(!texto.contains(QStringLiteral("BORRADOR")));
    // No receipt caption (its digits spread out) and no 1-bit bar code picture.
    const QString recibo = p.hoja().edtNumeroJustificante->text();
    // The receipt caption spreads its digits out, so its first three digits, a blank and the
    // fourth digit must not appear together.
    QVERIFY(!texto.contains(recibo.left(3) + QLatin1Char(' ') + recibo.mid(3, 1)));
    QProcess imagenes;
    imagenes.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), trabajos.first().pdf});
    QVERIFY(imagenes.waitForFinished(30000));
    // pdfimages -list prints two header lines, skipped here. In each row, column 7 is bits per
    // component and columns 3 and 4 are width and height.
    const QStringList lineas = QString::fromUtf8(imagenes.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
    bool marcaDeAgua = false;
    for (const QString &linea : lineas) {
        const QStringList c = linea.simplified().split(u' ');
        // No image may be 1-bit, and one image of 550 by 430 must be present.
        QVERIFY2(c.value(7) != QStringLiteral("1"), qPrintable(linea));
        marcaDeAgua = marcaDeAgua || (c.value(3) == QStringLiteral("550") && c.value(4) == QStringLiteral("430"));
    }
    QVERIFY2(marcaDeAgua, qPrintable(lineas.join(u'\n')));
}

ZEDIDI_MAIN_CUPS(TstPresentacion)
#include "tst_presentacion.moc"
