/*
 * Drives whole print jobs through ImpresorDeclaracion into a PDF or a printer and checks the
 * results from outside with the poppler tools. The tools are pdfinfo, pdftotext, pdfimages and
 * pdftoppm. The official copy's page count, title, text, image encoding, bar code and dot clouds
 * are read back from the file. Other cases check that the widest field values print whole and that
 * a job failing halfway leaves an earlier file as it was. A missing folder or printer must report
 * ErrorSalida with its Spanish message. initTestCase must run first: it fixes the clock and
 * creates the test folder that datos() reads.
 */
#include "DeclaracionesGrandes.h"
#include "apoyo/BibliotecaPrueba.h"
#include "barcode/lectura/LectorCarga.h"
#include "barcode/lectura/LectorSimbolos.h"

#include "base/ErroresSistema.h"
#include "base/Reloj.h"
#include "printrecord/FilasImpresion.h"
#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/ImpresorDeclaracion.h"
#include "printing/driver/PintorInforme.h"
#include "printing/driver/SalidaImpresora.h"
#include "printing/driver/SalidaPdf.h"
#include "sheet/Cp1252.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/TrozosNube.h"
#include "tests/printrecord/DeclaracionDePrueba.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace D = DeclaracionDePrueba;

namespace {

// Used as the receipt number, so it appears in the bar code, in the document id text and in the
// dot-cloud pieces.
const QString kRecibo = QStringLiteral("7380212345676");

// Runs a poppler tool; its standard output, or a null array when it fails.
QByteArray ejecutar(const QString &programa, const QStringList &argumentos)
{
    // A tool not found on the PATH yields a null array, the same as a failed run.
    const QString ruta = QStandardPaths::findExecutable(programa);
    if (ruta.isEmpty())
        return QByteArray();
    QProcess proceso;
    proceso.start(ruta, argumentos);
    // Allows two minutes; a timeout and a nonzero exit code both count as failure.
    if (!proceso.waitForFinished(120000) || proceso.exitCode() != 0)
        return QByteArray();
    const QByteArray salida = proceso.readAllStandardOutput();
    // An empty output is turned into an empty but non-null array, so isNull() in callers means
    // only failure.
    return salida.isNull() ? QByteArray("") : salida;
}

// One page of the PDF as pdftoppm renders it at 300 dpi.
QImage rasterizar(const QString &pdf, int pagina, const QString &carpeta)
{
    // With -singlefile, pdftoppm writes this prefix plus ".png" with no page suffix, which is why
    // the file is read back as raiz + ".png".
    const QString raiz = QDir(carpeta).filePath(QStringLiteral("pagina"));
    const QString n = QString::number(pagina);
    // -f and -l with the same number render only that page; -gray keeps one channel.
    if (ejecutar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                              QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                              QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, raiz})
            .isNull())
        return QImage();
    return QImage(raiz + QStringLiteral(".png"));
}

// A layout box on the 300 dpi page: the printable area begins at the PDF's margins.
QRect enPagina(const DisenoInforme &diseno, const QString &nombre, int margen)
{
    // Margins in inches times 300 give pixels at 300 dpi; a left margin of 0.5 inch would shift
    // every box 150 pixels right.
    const QMarginsF margenes = SalidaPdf::pagina().margins(QPageLayout::Inch);
    const QPoint origen(int(std::lround(margenes.left() * 300)), int(std::lround(margenes.top() * 300)));
    // margen widens the box on every side, so 20 grows a box by 40 pixels in each dimension and
    // leaves room around the symbol for the reader.
    return PintorInforme::enPuntos(diseno.elemento(nombre)->caja, 300)
        .translated(origen)
        .adjusted(-margen, -margen, margen, margen);
}

} // namespace

class TstSalidasImpresion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pdfDeUnaImpresionOficial();
    void pdfDeUnTrabajoFallidoNoSeGuarda();
    void camposLlenosSeImprimenEnteros();
    void pdfEnCarpetaQueNoExiste();
    void impresoraQueNoExiste_data();
    void impresoraQueNoExiste();

private:
    // Needs m_carpeta, which exists only between initTestCase and cleanupTestCase.
    ImpresorDeclaracion::Datos datos(const QList<ExemptDelivery> &entregas) const
    {
        return {D::registroImpresion(), entregas, QStringLiteral("https://sede.atvelmorana.example/tributos"),
                m_carpeta->programa(), BibliotecaPrueba::carpeta()};
    }

    std::unique_ptr<CarpetaDePrueba> m_carpeta;
};

void TstSalidasImpresion::initTestCase()
{
    // Stays fixed for the whole run and is released in cleanupTestCase.
    Reloj::fijar(D::kMomento);
    m_carpeta = std::make_unique<CarpetaDePrueba>();
    // The dot-cloud and bar-code checks rasterize with pdftoppm, so the run stops here without it.
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty());
}

void TstSalidasImpresion::cleanupTestCase()
{
    m_carpeta.reset();
    Reloj::soltar();
}

void TstSalidasImpresion::pdfDeUnaImpresionOficial()
{
    const PrintRecord registro = D::registroImpresion();
    // Deliveries sized so that the document splits into 14 cloud pieces, the count checked below.
    const QList<ExemptDelivery> entregas = DeclaracionesGrandes::conTrozos(14, registro, kRecibo);
    QVERIFY(!entregas.isEmpty());
    // Sheets per copy for this many deliveries.
    const int hojas = EjemplarImpresion::NumeroPaginas(entregas.size());

    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("Declaración 738.pdf"));
    {
        // The inner scope destroys the output, so the PDF is complete before pdfinfo reads it.
        SalidaPdf salida(ruta);
        ImpresorDeclaracion impresor(datos(entregas), salida);
        QString error;
        QVERIFY2(impresor.ImprimirDeclaracion(EjemplarImpresion::Oficial, kRecibo, nullptr, &error),
                 qPrintable(error));
        // Two copies of hojas sheets plus one dot-cloud page; with hojas = 2 that is 5 pages, the
        // clouds on page 3 (hojas + 1).
        QCOMPARE(salida.paginas(), 2 * hojas + 1);
    }
    const QString info = QString::fromUtf8(ejecutar(QStringLiteral("pdfinfo"), {ruta}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(2 * hojas + 1))),
             qPrintable(info));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Zedidi 738\\n"))));
    QVERIFY2(info.contains(QStringLiteral(" pts (A4)")), qPrintable(info));

    // Its texts are text, not pictures of text.
    const QString primera = QString::fromUtf8(ejecutar(
        QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                      QStringLiteral("1"), QStringLiteral("-layout"), ruta, QStringLiteral("-")}));
    QVERIFY(primera.contains(QStringLiteral("DECLARACIÓN ENTREGAS DE COMBUSTIBLES")));
    QVERIFY(primera.contains(QStringLiteral("Ejemplar para la Administración")));
    QVERIFY(primera.contains(QStringLiteral("XK-738-4.5.0-B53012345-2020-7380212345676")));

    // The bar code of sheet 1 and every dot cloud read back from the 300 dpi rendering of the file.
    const QImage hoja1 = rasterizar(ruta, 1, carpeta.path());
    QVERIFY(!hoja1.isNull());
    // Crops the bar-code box with 20 pixels to spare and expects Code 39 to decode to the
    // receipt's bytes.
    QCOMPARE(LectorSimbolos::leerCode39(
                 hoja1.copy(enPagina(DisenosImpresion::rptHoja1(), QStringLiteral("imgNumeroJustificante"), 20))),
             std::optional<QByteArray>(kRecibo.toLatin1()));

    FilasImpresion filas;
    // Loads the same rows the printer used, so the document built here splits into the very pieces
    // the clouds should carry.
    QCOMPARE(filas.CargarFilasImpresion(entregas, FilasImpresion::kTodas), FilasImpresion::Carga::Cargada);
    const QStringList textos = TrozosNube::TrocearDocumento(DocumentoDeclaracion::generar(kRecibo, registro, filas),
                                                            kRecibo, registro);
    QCOMPARE(textos.size(), 14);
    // Kept exactly in the file: one bit a pixel, not a JPEG, at 300 pixels an inch.
    const QString pagina = QString::number(hojas + 1);
    // pdfimages -list prints two header lines before one line per image; mid(2) drops them.
    const QStringList imagenes = QString::fromUtf8(ejecutar(QStringLiteral("pdfimages"),
                                                            {QStringLiteral("-list"), QStringLiteral("-f"), pagina,
                                                             QStringLiteral("-l"), pagina, ruta}))
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                     .mid(2);
    // The 14 clouds and one more image on that page.
    QCOMPARE(imagenes.size(), 15);
    for (const QString &linea : imagenes) {
        // In pdfimages -list columns, 3 is the width, 7 the bits per component, 8 the encoding and
        // 12 the horizontal ppi.
        const QStringList columnas = linea.simplified().split(QLatin1Char(' '));
        QCOMPARE(columnas.value(7), QStringLiteral("1"));
        QCOMPARE(columnas.value(8), QStringLiteral("image"));
        // The one image 240 pixels wide is not held to 300 ppi.
        if (columnas.value(3) != QLatin1String("240"))
            QCOMPARE(columnas.value(12), QStringLiteral("300"));
    }

    const QImage nubes = rasterizar(ruta, hojas + 1, carpeta.path());
    QVERIFY(!nubes.isNull());
    const DisenoInforme hoja3 = DisenosImpresion::rptHoja3();
    for (int k = 1; k <= 14; ++k) {
        // Box imgPDFk holds piece k-1 of textos; 12 pixels of margin around each crop.
        const auto leido = LectorSimbolos::leerPdf417(nubes.copy(enPagina(hoja3, QStringLiteral("imgPDF%1").arg(k), 12)));
        QVERIFY2(leido.has_value(), qPrintable(QStringLiteral("dot cloud %1").arg(k)));
        // The payload the reader takes from the cloud must equal the piece's CP1252 bytes.
        QCOMPARE(LectorCarga::leer(*leido), Cp1252::codificar(textos.at(k - 1)));
    }
}

namespace {

// The widest letters a name can hold, repeated to the field's width.
QString ancho(int caracteres)
{
    // Cycles W, M, Ñ; ancho(5) gives "WMÑWM".
    const QString letras = QStringLiteral("WMÑ");
    QString texto;
    for (int i = 0; i < caracteres; ++i)
        texto += letras.at(i % letras.size());
    return texto;
}

} // namespace

void TstSalidasImpresion::camposLlenosSeImprimenEnteros()
{
    PrintRecord registro = D::registroImpresion();
    // Each field filled to its full width; phone and fax take 15 digits.
    registro.NIF = QStringLiteral("X1234567L");
    registro.Nombre = ancho(75);
    registro.ViaPublica = ancho(50);
    registro.Escalera = ancho(2);
    registro.Piso = ancho(2);
    registro.Puerta = ancho(4);
    registro.Telefono = QStringLiteral("888888888888888");
    registro.Fax = QStringLiteral("999999999999999");
    registro.NombreProvincia = ancho(PrintRecord::kAnchoNombreLista);
    registro.NombreMunicipio = ancho(PrintRecord::kAnchoNombreLista);
    // Sheet 1 and a continuation sheet, every row at its widest.
    QList<ExemptDelivery> entregas;
    for (int i = 0; i < 12; ++i) {
        // Ids padded to seven digits, so i = 3 gives "X0000003L".
        entregas << D::entrega(QStringLiteral("X%1L").arg(i, 7, 10, QLatin1Char('0')), ancho(ExemptDelivery::kAnchoNombre),
                               QStringLiteral("2710194300"), QStringLiteral("888.888.888.888,88"));
    }

    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("enteros.pdf"));
    {
        SalidaPdf salida(ruta);
        ImpresorDeclaracion::Datos d = datos(entregas);
        d.registro = registro;
        ImpresorDeclaracion impresor(d, salida);
        QString error;
        QVERIFY2(impresor.ImprimirDeclaracion(EjemplarImpresion::Oficial, kRecibo, nullptr, &error),
                 qPrintable(error));
    }
    // Sheet 1, the continuation sheet and the dot-cloud page of the Administration's copy.
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const QString n = QString::number(pagina);
        QString texto = QString::fromUtf8(ejecutar(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-f"), n, QStringLiteral("-l"), n, ruta,
                                                    QStringLiteral("-")}));
        // Whitespace is dropped so a value that pdftotext splits with spaces or line breaks still
        // matches.
        texto.remove(QRegularExpression(QStringLiteral("\\s")));
        QStringList valores{registro.Nombre};
        if (pagina == 1) {
            valores << registro.ViaPublica << registro.NombreProvincia << registro.NombreMunicipio
                    << registro.Telefono << registro.Fax;
        }
        // Delivery rows appear on the sheets only, not on the dot-cloud page.
        if (pagina != 3)
            valores << entregas.first().NomAdquiriente << QStringLiteral("888.888.888.888,88");
        for (const QString &valor : valores) {
            QVERIFY2(texto.contains(valor),
                     qPrintable(QStringLiteral("página %1: falta %2 en %3").arg(n, valor, texto)));
        }
        if (pagina == 1)
            QVERIFY(texto.contains(QStringLiteral("WMÑW")));
    }
}

void TstSalidasImpresion::pdfDeUnTrabajoFallidoNoSeGuarda()
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("impresion.pdf"));
    // An earlier file with known contents sits where the job will write.
    QFile anterior(ruta);
    QVERIFY(anterior.open(QIODevice::WriteOnly));
    anterior.write("el fichero de antes");
    anterior.close();

    // Sheet 1 goes out, the continuation sheet lacks a field.
    DisenoInforme hoja2 = DisenosImpresion::rptHoja2();
    QList<ElementoInforme> elementos = hoja2.elementos();
    // Without lblHoja the continuation sheet cannot be laid out, so the job fails after sheet 1.
    elementos.removeIf([](const ElementoInforme &e) { return e.nombre == QLatin1String("lblHoja"); });
    {
        SalidaPdf salida(ruta);
        ImpresorDeclaracion impresor(datos(DeclaracionesGrandes::entregas(11)), salida);
        impresor.fijarDisenos(DisenosImpresion::rptHoja1(),
                              DisenoInforme(hoja2.nombre(), hoja2.altoSeccion(), elementos),
                              DisenosImpresion::rptHoja3());
        int numError = 0;
        // A draft needs no receipt; only the error number is asked for.
        QVERIFY(!impresor.ImprimirDeclaracion(EjemplarImpresion::Borrador, QString(), &numError, nullptr));
        QCOMPARE(numError, int(ImpresorDeclaracion::ErrorCampoDiseno));
        // One page had been produced before the failure.
        QCOMPARE(salida.paginas(), 1);
    }
    // After the output is destroyed, the earlier contents are still there and no stray file was
    // left beside them.
    QVERIFY(anterior.open(QIODevice::ReadOnly));
    QCOMPARE(anterior.readAll(), QByteArray("el fichero de antes"));
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), QStringList{QStringLiteral("impresion.pdf")});
}

void TstSalidasImpresion::pdfEnCarpetaQueNoExiste()
{
    QTemporaryDir carpeta;
    // Two missing folder levels below the temporary folder.
    const QString ruta = carpeta.filePath(QStringLiteral("no/existe/impresion.pdf"));
    SalidaPdf salida(ruta);
    ImpresorDeclaracion impresor(datos(DeclaracionesGrandes::entregas(3)), salida);
    int numError = 0;
    QString texto;
    QVERIFY(!impresor.ImprimirDeclaracion(EjemplarImpresion::Borrador, QString(), &numError, &texto));
    QCOMPARE(numError, int(ImpresorDeclaracion::ErrorSalida));
    // The message names the path in quotes and ends with the system's own reason.
    QVERIFY2(texto.startsWith(QStringLiteral("No se puede crear el fichero \"%1\"").arg(ruta)), qPrintable(texto));
    // Why, in Spanish like the rest of the message.
    QVERIFY2(texto.endsWith(QStringLiteral(": ") + ErroresSistema::texto(ENOENT)), qPrintable(texto));
    // Nothing is created at the path.
    QVERIFY(!QFile::exists(ruta));
}

void TstSalidasImpresion::impresoraQueNoExiste_data()
{
    QTest::addColumn<QString>("impresora");
    QTest::newRow("removed printer") << QStringLiteral("Zedidi-738-retirada");
    // An empty name must fail as well, not fall back to a default printer.
    QTest::newRow("no name") << QString();
}

void TstSalidasImpresion::impresoraQueNoExiste()
{
    QFETCH(QString, impresora);
    // No print system answers here: a job that fell back to a default printer would go nowhere unnoticed.
    SalidaImpresora salida(impresora);
    ImpresorDeclaracion impresor(datos(DeclaracionesGrandes::entregas(3)), salida);
    int numError = 0;
    QString texto;
    QVERIFY(!impresor.ImprimirDeclaracion(EjemplarImpresion::Borrador, QString(), &numError, &texto));
    QCOMPARE(numError, int(ImpresorDeclaracion::ErrorSalida));
    // With an empty name the message reads with empty quotes.
    QCOMPARE(texto, QStringLiteral("La impresora \"%1\" no está instalada en el sistema.").arg(impresora));
}

QTEST_MAIN(TstSalidasImpresion)
#include "tst_salidas_impresion.moc"
