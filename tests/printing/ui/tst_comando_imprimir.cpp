/*
 * Drives the Imprimir command end to end in a ProgramaDePrueba: a declaration is filled and saved,
 * the printer dialog is answered by a scripted handler, and the output is read back from the PDF
 * queues with ColaPdf. init builds a fresh program for each test with a browser function that
 * accepts any URL; cleanup destroys the program and then clears that function. MensajesGuionados
 * records every message and answers questions with the replies passed to responder. The
 * official-print test checks the receipt and date written back to the sheet, the page titles, the
 * footer text, the Code 39 receipt and each PDF417 dot cloud against the document the program
 * builds.
 */
#include "base/Comandos.h"
#include "barcode/lectura/LectorCarga.h"
#include "barcode/lectura/LectorSimbolos.h"
#include "printrecord/FilasImpresion.h"
#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/PintorInforme.h"
#include "printing/ui/ComandoImprimir.h"
#include "printing/ui/frmAtencion.h"
#include "printing/ui/frmSeleccionarImpresora.h"
#include "sheet/Cp1252.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/TrozosNube.h"
#include "submission/portal/PortalWeb.h"
#include "tests/support/ColaPdf.h"
#include "tests/support/CupsDePrueba.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using R = Mensajes::Respuesta;

namespace {

// Chooses `cola` in the printer dialog and presses the mode's button.
void elegir(const QString &cola, int modo)
{
    // elegir is called before the command runs; enDialogo then runs this lambda on the printer
    // dialog. It selects the row whose text equals the queue name, and with no match the row the
    // dialog chose stays selected.
    ProgramaDePrueba::enDialogo<frmSeleccionarImpresora>([cola, modo](frmSeleccionarImpresora &s) {
        for (int i = 0; i < s.lvwImpresoras->count(); ++i) {
            if (s.lvwImpresoras->item(i)->text() == cola)
                s.lvwImpresoras->setCurrentRow(i);
        }
        (modo == frmSeleccionarImpresora::kOficial ? s.cmdOficial : s.cmdBorrador)->click();
    });
}

// Where a box of a layout lands on a page of `cola` rendered at 300 dpi.
QRect enPagina(const QString &cola, const DisenoInforme &diseno, const QString &nombre, int margen)
{
    // A high-resolution printer on the same queue and page size gives the printable area's
    // top-left at 300 dpi. The box, converted by enPuntos at 300 as well, is shifted by that
    // origin and widened by margen pixels on each side, so it matches a page rasterised at 300
    // dpi.
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPrinterName(cola);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    const QPoint origen = impresora.pageLayout().paintRectPixels(300).topLeft();
    return PintorInforme::enPuntos(diseno.elemento(nombre)->caja, 300)
        .translated(origen)
        .adjusted(-margen, -margen, margen, margen);
}

} // namespace

class TstComandoImprimir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void conErroresNoSeEligeImpresora();
    void borradorYNifDeEntidad();
    void oficialDeQuinceFilas();
    void resolucionInsuficiente();
    void demasiadoExtensaNoImprimeNada();
    void yaImpresaPregunta();

private:
    // Held through a pointer so that init can build a new program and cleanup can destroy it
    // before the browser function is cleared.
    std::unique_ptr<ProgramaDePrueba> m_programa;
    // The page images of every test go in this one folder, which lasts as long as the test object.
    QTemporaryDir m_paginas;
};

void TstComandoImprimir::init()
{
    // The browser function must be in place before the program exists and accepts every URL it is
    // given.
    PortalWeb::fijarNavegador([](const QUrl &) { return true; });
    m_programa = std::make_unique<ProgramaDePrueba>();
    QVERIFY(m_programa->carpeta.valida());
    QVERIFY(m_programa->mostrar());
}

void TstComandoImprimir::cleanup()
{
    m_programa.reset();
    PortalWeb::fijarNavegador({});
}

void TstComandoImprimir::conErroresNoSeEligeImpresora()
{
    MensajesGuionados mensajes;
    // With nothing filled in, the command stops at the correction message and shows the error
    // panel, and no modal dialog is left open.
    m_programa->principal().ejecutar(Comandos::Imprimir);
    QCOMPARE(mensajes.textos(), QStringList{ComandoImprimir::textos().corregir});
    QVERIFY(m_programa->principal().panelErroresVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

void TstComandoImprimir::borradorYNifDeEntidad()
{
    ColaPdf cola(QStringLiteral("Zedidi_PDF"));
    QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    // The test treats this NIF as an entity's; the rest of the declaration is valid.
    p.rellenarCorrecta(QStringLiteral("B53012340"));
    QVERIFY(p.guardar());

    // Official: refused before anything is printed or recorded.
    elegir(QStringLiteral("Zedidi_PDF"), frmSeleccionarImpresora::kOficial);
    // The official mode refuses it with an error icon, and no receipt number is written.
    p.principal().ejecutar(Comandos::Imprimir);
    QCOMPARE(mensajes.textos(), QStringList{ComandoImprimir::textoNifIncompatible()});
    QCOMPARE(mensajes.mostrados().first().icono, Mensajes::Icono::Error);
    QVERIFY(p.hoja().edtNumeroJustificante->text().isEmpty());

    // Draft: printed, nothing recorded.
    mensajes.olvidar();
    elegir(QStringLiteral("Zedidi_PDF"), frmSeleccionarImpresora::kBorrador);
    // The draft mode shows no message, prints a single page titled Borrador with BORRADOR in its
    // text, and writes neither a receipt number nor a print date.
    p.principal().ejecutar(Comandos::Imprimir);
    QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
    const QList<ColaPdf::Trabajo> trabajos = cola.esperar(1);
    QVERIFY2(cola.error().isEmpty(), qPrintable(cola.error()));
    QCOMPARE(trabajos.size(), 1);
    QCOMPARE(trabajos.first().titulo, QStringLiteral("Zedidi 738 - Borrador - Página 1"));
    const QString texto = ColaPdf::texto(trabajos.first().pdf);
    QVERIFY2(texto.contains(QStringLiteral("BORRADOR")), qPrintable(texto));
    QVERIFY(p.hoja().edtNumeroJustificante->text().isEmpty());
    QVERIFY(p.hoja().edtFechaImpresion->text().isEmpty());
}

void TstComandoImprimir::oficialDeQuinceFilas()
{
    ColaPdf cola(QStringLiteral("Zedidi_PDF"));
    QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    // 15 rows give the five jobs checked below: page 1 and a single sheet of page 2 for each copy,
    // plus page 3 for the Administration copy only.
    p.rellenarCorrecta(QStringLiteral("12345678Z"), 15);
    QVERIFY(p.guardar());

    bool atencion = false;
    // The reminder's handler is registered inside the printer dialog's handler, before cmdOficial
    // is clicked, so it is set up by the time the reminder opens.
    ProgramaDePrueba::enDialogo<frmSeleccionarImpresora>([&atencion](frmSeleccionarImpresora &s) {
        ProgramaDePrueba::enDialogo<frmAtencion>([&atencion](frmAtencion &a) {
            atencion = true;
            a.accept();
        });
        for (int i = 0; i < s.lvwImpresoras->count(); ++i) {
            if (s.lvwImpresoras->item(i)->text() == QStringLiteral("Zedidi_PDF"))
                s.lvwImpresoras->setCurrentRow(i);
        }
        s.cmdOficial->click();
    });
    p.principal().ejecutar(Comandos::Imprimir);
    QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
    QVERIFY(atencion);

    const QString recibo = p.hoja().edtNumeroJustificante->text();
    // An official print must write a receipt beginning 73802 and the print date 20/01/2021 into
    // the sheet, and add the receipt to Declaraciones.txt in the program's folder.
    QVERIFY(recibo.startsWith(QStringLiteral("73802")));
    QCOMPARE(p.hoja().edtFechaImpresion->text(), QStringLiteral("20/01/2021"));
    QVERIFY(p.carpeta.leer(QStringLiteral("Declaraciones.txt")).contains(recibo.toLatin1()));

    // The jobs are compared in the order the queue returns them, so index i matches titulos, clave
    // and disenos.
    const QList<ColaPdf::Trabajo> trabajos = cola.esperar(5);
    QVERIFY2(cola.error().isEmpty(), qPrintable(cola.error()));
    QStringList titulos;
    for (const ColaPdf::Trabajo &t : trabajos)
        titulos << t.titulo;
    QCOMPARE(titulos, QStringList({
                          QStringLiteral("Zedidi 738 - Ejemplar para la Administración - Página 1"),
                          QStringLiteral("Zedidi 738 - Ejemplar para la Administración - Página 2-Hoja1/1"),
                          QStringLiteral("Zedidi 738 - Ejemplar para la Administración - Página 3"),
                          QStringLiteral("Zedidi 738 - Ejemplar para el interesado - Página 1"),
                          QStringLiteral("Zedidi 738 - Ejemplar para el interesado - Página 2-Hoja1/1"),
                      }));

    // The footer expected for receipt R is XK-738-4.5.0-12345678Z-2020-R, with the NIF used above.
    const QString pie = QStringLiteral("XK-738-4.5.0-12345678Z-2020-") + recibo;
    const QStringList clave = {QStringLiteral("Ejemplar para la Administración"), QStringLiteral("HOJA 1/1"),
                               QStringLiteral("Pág. 3"), QStringLiteral("Ejemplar para el interesado"),
                               QStringLiteral("HOJA 1/1")};
    // The copies reuse rptHoja1 and rptHoja2; only the third job uses rptHoja3.
    const DisenoInforme disenos[] = {DisenosImpresion::rptHoja1(), DisenosImpresion::rptHoja2(),
                                     DisenosImpresion::rptHoja3(), DisenosImpresion::rptHoja1(),
                                     DisenosImpresion::rptHoja2()};
    for (int i = 0; i < 5; ++i) {
        const QString texto = ColaPdf::texto(trabajos.at(i).pdf);
        QVERIFY2(texto.contains(pie), qPrintable(titulos.at(i)));
        QVERIFY2(texto.contains(clave.at(i)), qPrintable(titulos.at(i)));

        // Each job must be one page, rasterised at 300 dpi to match the coordinates from enPagina.
        const QStringList png = ColaPdf::paginasPng(trabajos.at(i).pdf, m_paginas.path(), 300);
        QCOMPARE(png.size(), 1);
        const QImage pagina(png.first());
        // A 40-pixel margin around imgNumeroJustificante; the Code 39 read there must equal the
        // receipt exactly.
        const QRect caja = enPagina(QStringLiteral("Zedidi_PDF"), disenos[i], QStringLiteral("imgNumeroJustificante"), 40);
        QCOMPARE(LectorSimbolos::leerCode39(pagina.copy(caja)), std::optional<QByteArray>(recibo.toLatin1()));

        // Only the third job, page 3, is checked for dot clouds, so the rest of the loop runs
        // once.
        if (i != 2)
            continue;
        // Every dot cloud carries its chunk of the submission document.
        const ComprobacionPrevia lectura(p.hoja(), {});
        FilasImpresion filas;
        QCOMPARE(filas.CargarFilasImpresion(lectura.entregas(), FilasImpresion::kTodas),
                 FilasImpresion::Carga::Cargada);
        const QString documento = DocumentoDeclaracion::generar(recibo, lectura.registroImpresion(), filas);
        const QStringList textos = TrozosNube::TrocearDocumento(documento, recibo, lectura.registroImpresion());
        QVERIFY(!textos.isEmpty());
        // Chunk k belongs in box imgPDF<k>, counted from 1; each PDF417 read is unpacked by
        // LectorCarga and compared with the chunk encoded as CP1252.
        for (int k = 1; k <= textos.size(); ++k) {
            const QRect nube = enPagina(QStringLiteral("Zedidi_PDF"), disenos[i], QStringLiteral("imgPDF%1").arg(k), 30);
            const auto leido = LectorSimbolos::leerPdf417(pagina.copy(nube));
            QVERIFY2(leido.has_value(), qPrintable(QStringLiteral("imgPDF%1").arg(k)));
            QCOMPARE(LectorCarga::leer(*leido), Cp1252::codificar(textos.at(k - 1)));
        }
    }
}

void TstComandoImprimir::resolucionInsuficiente()
{
    // This queue's 150 dpi fails the resolution check, so the official mode must stop here.
    ColaPdf cola(QStringLiteral("Zedidi_PDF_150"));
    QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta();
    QVERIFY(p.guardar());

    // The scripted No answers the resolution message, which must be the only message, begin with
    // the XK-001 prefix and the resolution text, and leave the receipt empty.
    mensajes.responder(R::No);
    elegir(QStringLiteral("Zedidi_PDF_150"), frmSeleccionarImpresora::kOficial);
    p.principal().ejecutar(Comandos::Imprimir);
    QCOMPARE(mensajes.textos().size(), 1);
    QVERIFY(mensajes.textos().first().startsWith(QStringLiteral("Error <XK-001> - ") + ComandoImprimir::textoResolucion()));
    QVERIFY(p.hoja().edtNumeroJustificante->text().isEmpty());

    // A draft needs no resolution check.
    mensajes.olvidar();
    // The draft mode on the same queue shows nothing and sends exactly one job.
    elegir(QStringLiteral("Zedidi_PDF_150"), frmSeleccionarImpresora::kBorrador);
    p.principal().ejecutar(Comandos::Imprimir);
    QVERIFY(mensajes.textos().isEmpty());
    QCOMPARE(cola.esperar(1).size(), 1);
}

void TstComandoImprimir::demasiadoExtensaNoImprimeNada()
{
    ColaPdf cola(QStringLiteral("Zedidi_PDF"));
    QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    // 300 rows make the declaration too long for an official print; the single message calls it
    // demasiado extensa and points to Presentación Telemática.
    p.rellenarCorrecta(QStringLiteral("12345678Z"), 300);
    QVERIFY(p.guardar());

    mensajes.responder(R::No);
    elegir(QStringLiteral("Zedidi_PDF"), frmSeleccionarImpresora::kOficial);
    p.principal().ejecutar(Comandos::Imprimir);
    QCOMPARE(mensajes.textos().size(), 1);
    QVERIFY2(mensajes.textos().first().contains(QStringLiteral("demasiado extensa")), qPrintable(mensajes.textos().first()));
    QVERIFY(mensajes.textos().first().contains(QStringLiteral("Presentación Telemática")));
    QVERIFY(p.hoja().edtNumeroJustificante->text().isEmpty());
    // Waiting for one job with a limit of 5 must find none, so no page reached the queue.
    QVERIFY(cola.esperar(1, 5).isEmpty());
}

void TstComandoImprimir::yaImpresaPregunta()
{
    MensajesGuionados mensajes;
    ProgramaDePrueba &p = *m_programa;
    p.rellenarCorrecta();
    // A receipt and print date already saved make the command ask before printing; answering No
    // must leave the old receipt in place.
    p.hoja().edtNumeroJustificante->setText(QStringLiteral("7380212345676"));
    p.hoja().edtFechaImpresion->setText(QStringLiteral("05/03/2020"));
    QVERIFY(p.guardar());

    mensajes.responder(R::No);
    elegir(QStringLiteral("Zedidi_PDF"), frmSeleccionarImpresora::kOficial);
    p.principal().ejecutar(Comandos::Imprimir);
    QCOMPARE(mensajes.mostrados().size(), 1);
    QCOMPARE(mensajes.mostrados().first().titulo, QStringLiteral("Aviso"));
    // The question's title is Aviso, and its text comes from textoAviso with the stored date and
    // receipt in that order.
    QCOMPARE(mensajes.mostrados().first().texto,
             ComandoImprimir::textoAviso(QStringLiteral("05/03/2020"), QStringLiteral("7380212345676")));
    QCOMPARE(p.hoja().edtNumeroJustificante->text(), QStringLiteral("7380212345676"));
}

ZEDIDI_MAIN_CUPS(TstComandoImprimir)
#include "tst_comando_imprimir.moc"
