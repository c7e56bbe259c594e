/*
 * Tests the check of a scanned dot-cloud page against the declaration it was printed from.
 * initTestCase fixes the clock and prints two official copies to PDF from the same deliveries, the
 * second under another NIF and receipt. It then moves the clock on, builds the expected chunk
 * texts with the fixed print date, and keeps each PDF's dot-cloud page as an image. The slots that
 * use these members depend on initTestCase having run first. The rows save that page as PNG, TIFF
 * or JPEG, turned, stained or taken from the other declaration, and compare the per-box states,
 * chunk count, estimated skew and advice text against what each row expects.
 */
#include "tests/printing/driver/DeclaracionesGrandes.h"
#include "apoyo/BibliotecaPrueba.h"

#include "base/Reloj.h"
#include "printing/comprobacion/ComprobacionHoja.h"
#include "printing/comprobacion/EnderezadoPagina.h"
#include "printing/comprobacion/ImagenHoja.h"
#include "printing/comprobacion/LectorHoja.h"
#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/ImpresorDeclaracion.h"
#include "printing/driver/PintorInforme.h"
#include "printing/driver/SalidaPdf.h"
#include "tests/printrecord/DeclaracionDePrueba.h"
#include "tests/printing/PaginaGirada.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace D = DeclaracionDePrueba;
using Estado = ComprobacionHoja::Estado;

namespace {

// Two different receipts, so the second print carries data that does not match the expected texts.
const QString kRecibo = QStringLiteral("7380212345676");
const QString kOtroRecibo = QStringLiteral("7380298765437");
// The print date given to ComprobacionHoja::esperado, so the expected data does not depend on the
// clock, which initTestCase moves a year on.
const QString kFechaImpresion = QStringLiteral("05/03/2020");
// Number of chunks the declaration is grown to; every full-read check compares against it.
constexpr int kTrozos = 5;


// Box k of the dot-cloud page on a 300 dpi rendering of the PDF.
QRect caja(int k)
{
    // Layout boxes are measured from the printable area, so the box converted to 300 dpi pixels is
    // shifted by that area's top-left corner; for k = 2 the element looked up is "imgPDF2", and
    // the layout must contain it because the result is dereferenced.
    const QPoint origen = SalidaPdf::pagina().paintRectPixels(300).topLeft();
    return PintorInforme::enPuntos(DisenosImpresion::rptHoja3().elemento(QStringLiteral("imgPDF%1").arg(k))->caja, 300)
        .translated(origen);
}

// A stain across the middle of boxes 2 and 4, larger than the symbols'
// error correction can make up for.
QImage manchar(const QImage &pagina)
{
    // convertToFormat returns a new image, so the painter writes on a grayscale copy and the
    // shared page stays clean for the other rows.
    QImage manchada = pagina.convertToFormat(QImage::Format_Grayscale8);
    QPainter pintor(&manchada);
    for (const int k : {2, 4}) {
        const QRect c = caja(k);
        // The stain covers the middle half of the box at full height: for a box 400 px wide
        // starting at x = 100, it fills x = 200 to 399.
        pintor.fillRect(QRect(c.left() + c.width() / 4, c.top(), c.width() / 2, c.height()), Qt::black);
    }
    return manchada;
}

// `trozos` boxes in state `resto` but those in `noLeidas`, the rest empty.
QList<Estado> estados(int trozos, Estado resto, const QList<int> &noLeidas = {})
{
    QList<Estado> e;
    // The list always has kCajas entries, and box k goes to position k-1. noLeidas is tested
    // first, so it overrides both states: estados(5, Leida, {2, 4}) gives Leida, NoLeida, Leida,
    // NoLeida, Leida, then Vacia up to kCajas.
    for (int k = 1; k <= ComprobacionHoja::kCajas; ++k) {
        if (noLeidas.contains(k))
            e << Estado::NoLeida;
        else if (k <= trozos)
            e << resto;
        else
            e << Estado::Vacia;
    }
    return e;
}

} // namespace

// Lets QList<Estado> serve as a test-data column and in QFETCH.
Q_DECLARE_METATYPE(QList<Estado>)

class TstComprobacionHoja : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void hojasEscaneadas_data();
    void hojasEscaneadas();
    void sinEnderezarNoSeLee_data();
    void sinEnderezarNoSeLee();
    void inclinacionEstimada_data();
    void inclinacionEstimada();
    void ficherosIlegibles_data();
    void ficherosIlegibles();
    void cambiadaTrasImprimir();
    void consejos();

private:
    // Prints an official copy to PDF through the print driver; the path.
    QString imprimir(const PrintRecord &registro, const QString &recibo, const QString &nombre);
    // Writes the image into the temporary folder, with the format taken from the file suffix and
    // quality 90 (used by JPEG); returns an empty path when saving fails, which hojasEscaneadas
    // rejects.
    QString guardar(const QImage &imagen, const QString &nombre);

    // Created in initTestCase and released in cleanupTestCase.
    std::unique_ptr<CarpetaDePrueba> m_carpeta;
    // Holds every PDF and image the tests write; it is deleted with the test object.
    QTemporaryDir m_ficheros;
    // Deliveries grown to exactly kTrozos chunks, shared by both prints and by the expected data.
    QList<ExemptDelivery> m_entregas;
    ComprobacionHoja::Esperado m_esperado;
    QString m_pdf;
    QString m_pdfOtra;
    // Dot-cloud pages of the two PDFs, taken from the PDFs in initTestCase.
    QImage m_pagina;
    QImage m_paginaOtra;
};

QString TstComprobacionHoja::imprimir(const PrintRecord &registro, const QString &recibo, const QString &nombre)
{
    const QString ruta = m_ficheros.filePath(nombre);
    SalidaPdf salida(ruta);
    ImpresorDeclaracion impresor({registro, m_entregas, QString(), m_carpeta->programa(), BibliotecaPrueba::carpeta()},
                                 salida);
    QString error;
    // A failed print only logs a warning, and the path is still returned; the failure then shows
    // when ImagenHoja::cargar cannot load the file in initTestCase.
    if (!impresor.ImprimirDeclaracion(EjemplarImpresion::Oficial, recibo, nullptr, &error))
        qWarning() << error;
    return ruta;
}

QString TstComprobacionHoja::guardar(const QImage &imagen, const QString &nombre)
{
    const QString ruta = m_ficheros.filePath(nombre);
    return imagen.save(ruta, nullptr, 90) ? ruta : QString();
}

void TstComprobacionHoja::initTestCase()
{
    // Fixed before printing, so the sheets show the date of D::kMomento.
    Reloj::fijar(D::kMomento);
    m_carpeta = std::make_unique<CarpetaDePrueba>();
    const PrintRecord registro = D::registroImpresion();
    // Empty when no prefix of the generated deliveries gives exactly kTrozos chunks, which the
    // next check catches.
    m_entregas = DeclaracionesGrandes::conTrozos(kTrozos, registro, kRecibo);
    QVERIFY(!m_entregas.isEmpty());

    // Printed on the day of the declaration; checked a year later, with the
    // date the sheet shows.
    m_pdf = imprimir(registro, kRecibo, QStringLiteral("oficial.pdf"));
    // Same deliveries, but a different NIF and receipt, so this page reads as another
    // declaration's page.
    PrintRecord otro = registro;
    otro.NIF = QStringLiteral("A53000001");
    m_pdfOtra = imprimir(otro, kOtroRecibo, QStringLiteral("otra.pdf"));
    Reloj::fijar(D::kMomento.addYears(1));
    QString error;
    // Built from the unchanged record, not from `otro`; an empty result comes with `error` set.
    const auto esperado =
        ComprobacionHoja::esperado(kRecibo, kFechaImpresion, D::registroImpresion(), m_entregas, &error);
    QVERIFY2(esperado, qPrintable(error));
    m_esperado = *esperado;
    // One expected text per chunk.
    QCOMPARE(m_esperado.textos.size(), kTrozos);

    // The dot-cloud page, rendered at 300 dpi, the Administration's copy's last.
    const int hojas = EjemplarImpresion::NumeroPaginas(m_entregas.size());
    // Each pair is copied into the loop, but `pagina` points at the member, so the assignment
    // fills m_pagina or m_paginaOtra.
    for (auto [pdf, pagina] : {std::pair{m_pdf, &m_pagina}, std::pair{m_pdfOtra, &m_paginaOtra}}) {
        const auto paginas = ImagenHoja::cargar(pdf, &error);
        QVERIFY2(paginas, qPrintable(error));
        QCOMPARE(paginas->size(), 2 * hojas + 1);
        *pagina = paginas->at(hojas);
    }
}

void TstComprobacionHoja::cleanupTestCase()
{
    m_carpeta.reset();
    // Releases the clock fixed in initTestCase.
    Reloj::soltar();
}

void TstComprobacionHoja::hojasEscaneadas_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QList<Estado>>("cajas");
    // Expected skew in degrees, accepted within 0.1.
    QTest::addColumn<double>("inclinacion");

    const QList<Estado> todas = estados(kTrozos, Estado::Leida);
    // The PDF itself, so every page of the print reaches comprobar rather than the dot-cloud image
    // alone.
    QTest::newRow("pdf de la impresión") << m_pdf << todas << 0.0;
    QTest::newRow("png a 300 ppp") << guardar(m_pagina, QStringLiteral("hoja.png")) << todas << 0.0;
    QTest::newRow("tiff a 300 ppp") << guardar(m_pagina, QStringLiteral("hoja.tif")) << todas << 0.0;
    // The expected skew has the same sign as the turn.
    QTest::newRow("girada 1,5 grados") << guardar(girarPagina(m_pagina, 1.5), QStringLiteral("girada.png")) << todas << 1.5;
    QTest::newRow("girada -1,5 grados, jpeg") << guardar(girarPagina(m_pagina, -1.5), QStringLiteral("girada.jpg")) << todas
                                              << -1.5;
    // The stain leaves boxes 2 and 4 unread and the other three readable.
    QTest::newRow("dañada") << guardar(manchar(m_pagina), QStringLiteral("manchada.png"))
                            << estados(kTrozos, Estado::Leida, {2, 4}) << 0.0;
    // All five boxes read, but every one is reported as belonging to another declaration.
    QTest::newRow("otra declaración") << guardar(m_paginaOtra, QStringLiteral("otra.png"))
                                      << estados(kTrozos, Estado::OtraDeclaracion) << 0.0;
}

void TstComprobacionHoja::hojasEscaneadas()
{
    QFETCH(QString, fichero);
    QFETCH(QList<Estado>, cajas);
    QFETCH(double, inclinacion);
    // An empty path means guardar failed when the row was built.
    QVERIFY(!fichero.isEmpty());
    QString error;
    const auto paginas = ImagenHoja::cargar(fichero, &error);
    QVERIFY2(paginas, qPrintable(error));
    const ComprobacionHoja::Revision r = LectorHoja::comprobar(*paginas, m_esperado);
    QCOMPARE(r.cajas, cajas);
    // The chunk count is the same even when boxes do not read.
    QCOMPARE(r.trozos, kTrozos);
    QVERIFY2(std::abs(r.inclinacion - inclinacion) <= 0.1, qPrintable(QString::number(r.inclinacion)));
}

void TstComprobacionHoja::sinEnderezarNoSeLee_data()
{
    // zxing-cpp 1.4 happens to read this page turned by exactly ±1.5° (a
    // drift of about six of its rows across a symbol); at these angles it
    // reads none of the full chunks' symbols.
    QTest::addColumn<double>("grados");
    for (const double g : {1.0, -1.0, 1.2, 2.0, -2.0, 2.5})
        QTest::addRow("%.1f", g) << g;
}

void TstComprobacionHoja::sinEnderezarNoSeLee()
{
    QFETCH(double, grados);
    const QImage girada = girarPagina(m_pagina, grados);
    // The last argument turns off straightening, so the turned page is read as it is; the call
    // further down reads the same image with it on.
    const ComprobacionHoja::Revision torcida = LectorHoja::comprobar({girada}, m_esperado, false);
    // The full chunks' flat rows do not read; the last chunk, a few lines
    // long, is drawn with rows as tall as its box allows, and does.
    QCOMPARE(torcida.cajas, estados(kTrozos, Estado::Leida, {1, 2, 3, 4}));
    // Unread boxes lead to advice to reprint.
    QVERIFY(ComprobacionHoja::consejo(torcida).contains(QStringLiteral("vuelva a imprimirla con mejor calidad")));

    const ComprobacionHoja::Revision recta = LectorHoja::comprobar({girada}, m_esperado, true);
    // With straightening on, all five chunks read at each of these angles.
    QCOMPARE(recta.cuantas(Estado::Leida), kTrozos);
}

void TstComprobacionHoja::inclinacionEstimada_data()
{
    QTest::addColumn<double>("grados");
    // Zero and both signs are included, up to 3 degrees.
    for (const double g : {0.0, 0.3, -0.7, 1.0, 1.5, -2.0, 3.0})
        QTest::addRow("%.1f", g) << g;
}

void TstComprobacionHoja::inclinacionEstimada()
{
    QFETCH(double, grados);
    const double estimada = EnderezadoPagina::estimarInclinacion(girarPagina(m_pagina, grados));
    // Tighter than the 0.1 allowed in hojasEscaneadas.
    QVERIFY2(std::abs(estimada - grados) <= 0.05, qPrintable(QString::number(estimada)));
    // An empty image estimates no skew.
    QCOMPARE(EnderezadoPagina::estimarInclinacion(QImage()), 0.0);
}

void TstComprobacionHoja::ficherosIlegibles_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("nombre");
    QTest::addRow("texto con nombre de imagen") << QByteArray("esto no es una imagen\n") << "hoja.png";
    QTest::addRow("vacío") << QByteArray() << "hoja.jpg";
    // The explicit length 16 keeps the zero bytes, which the one-argument QByteArray constructor
    // would stop at.
    QTest::addRow("png cortado") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "hoja.png";
    QTest::addRow("pdf cortado") << QByteArray("%PDF-1.4\n1 0 obj\n<< /Type /Catalog") << "hoja.pdf";
}

void TstComprobacionHoja::ficherosIlegibles()
{
    QFETCH(QByteArray, contenido);
    QFETCH(QString, nombre);
    const QString ruta = m_ficheros.filePath(QStringLiteral("ilegible-") + nombre);
    QFile fichero(ruta);
    QVERIFY(fichero.open(QIODevice::WriteOnly));
    fichero.write(contenido);
    fichero.close();
    QString error;
    QVERIFY(!ImagenHoja::cargar(ruta, &error));
    // Every kind of unreadable content gets exactly the same message for the path.
    QCOMPARE(error, ImagenHoja::textoIlegible(ruta));

    // A missing file fails in a different way from an unreadable one, with its own message;
    // `error` is overwritten.
    QVERIFY(!ImagenHoja::cargar(m_ficheros.filePath(QStringLiteral("no-existe.png")), &error));
    QVERIFY2(error.startsWith(QStringLiteral("No se puede abrir el fichero")), qPrintable(error));
}

void TstComprobacionHoja::cambiadaTrasImprimir()
{
    // A name corrected on the sheet after printing (same length, same
    // chunks), keeping the receipt number.
    QList<ExemptDelivery> corregidas = m_entregas;
    QString &nombre = corregidas.last().NomAdquiriente;
    // The first letter becomes X, or Y when it already is X, so "DISTRIBUCIONES" becomes
    // "XISTRIBUCIONES" and the length stays the same.
    nombre[0] = nombre.at(0) == u'X' ? u'Y' : u'X';
    QString error;
    const auto esperado =
        ComprobacionHoja::esperado(kRecibo, kFechaImpresion, D::registroImpresion(), corregidas, &error);
    QVERIFY2(esperado, qPrintable(error));
    // The page printed before the correction is read against expectations built after it.
    const ComprobacionHoja::Revision r = LectorHoja::comprobar({m_pagina}, *esperado);
    QVERIFY(r.cuantas(Estado::Distinta) >= 1);
    // Each chunk is either read and matching or read and different; none is left unread.
    QCOMPARE(r.cuantas(Estado::Distinta) + r.cuantas(Estado::Leida), r.trozos);
    QVERIFY(ComprobacionHoja::consejo(r).contains(QStringLiteral("ha cambiado después de imprimirse")));
}

void TstComprobacionHoja::consejos()
{
    // A hand-built review with no image, so only the advice text is tested.
    ComprobacionHoja::Revision r;
    r.trozos = kTrozos;
    r.cajas = estados(kTrozos, Estado::Leida);
    QCOMPARE(ComprobacionHoja::consejo(r),
             QStringLiteral("Todas las nubes de puntos se leen correctamente y coinciden con la declaración."));
    r.cajas = estados(kTrozos, Estado::Leida, {2, 4});
    // Two of five unread boxes are named in the count.
    QVERIFY(ComprobacionHoja::consejo(r).startsWith(QStringLiteral("No se han podido leer 2 de las 5 nubes")));
    QVERIFY(ComprobacionHoja::consejo(r).contains(QStringLiteral("preséntela por vía telemática")));
    r.cajas = estados(kTrozos, Estado::OtraDeclaracion);
    QVERIFY(ComprobacionHoja::consejo(r).startsWith(QStringLiteral("La hoja escaneada pertenece a otra declaración")));
    r.cajas = estados(kTrozos, Estado::Distinta);
    QVERIFY(ComprobacionHoja::consejo(r).contains(QStringLiteral("ha cambiado después de imprimirse")));
}

QTEST_MAIN(TstComprobacionHoja)
#include "tst_comprobacion_hoja.moc"
