/*
 * Checks the reading of dot-cloud pages scanned from real prints of declarations of 1, 5 and 14
 * chunks. initTestCase makes the prints once and keeps them in m_impresas by chunk count.
 * EscaneoSimulado turns a print's PDF into a scanned page under a Condicion and saves it, and
 * LectorHoja::comprobarFichero reads the saved file against the print's expected texts. Other
 * slots wrap a clean scan in multi-page TIFF or PDF files to see which page is found, how progress
 * is reported, how much memory the process peaks at and that cancelling stops the read. One slot
 * checks the resolution chosen for PDF pages of various sizes.
 */
#include "apoyo/EscaneoSimulado.h"

#include "printing/comprobacion/ComprobacionHoja.h"
#include "printing/comprobacion/ImagenHoja.h"
#include "printing/comprobacion/LectorHoja.h"
#include "tests/support/CupsDePrueba.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

namespace E = EscaneoSimulado;
using Estado = ComprobacionHoja::Estado;

namespace {

// The most memory the reading of any scan may take.
constexpr long kMaximoMegas = 500;

// ru_maxrss is the peak resident size of the whole process so far, in kilobytes as Linux reports
// it, so dividing by 1024 gives megabytes; the check therefore also covers every slot run before
// it.
long megasMaximos()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

} // namespace

// Lets Condicion serve as a test-data column and in QFETCH.
Q_DECLARE_METATYPE(E::Condicion)

// The check of a printed page against what an independent reader makes of
// real prints: declarations of 1, 5 and 14 chunks printed through the print
// driver to the PDF queue, rasterised with pdftoppm and degraded as scanners
// do. Each box must read wherever zxing-cpp reads its symbol cropped alone,
// as it is or after ImageMagick's -deskew. The whole table of conditions is
// scripts/tabla-escaneos; these rows are a sample of it.
class TstHojasEscaneadas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void condiciones_data();
    void condiciones();
    void ficherosDeEscaner_data();
    void ficherosDeEscaner();
    void resolucionPdf_data();
    void resolucionPdf();
    void cancelar();

private:
    // The dot-cloud page of `trozos` chunks, scanned clean at `ppp`.
    E::Escaneada limpia(int trozos, int ppp = 300);
    // A PDF of `paginas` pages (at most 20) with the scan as its last one, each page `puntos` large.
    QString pdfDeEscaner(const QImage &escaneo, int paginas, const QSizeF &puntos, const QString &nombre);

    // Holds the prints and every scan and wrapper file.
    QTemporaryDir m_carpeta;
    // Keyed by chunk count: only 1, 5 and 14 are filled, and only those keys are looked up.
    QHash<int, E::Impresa> m_impresas;
};

void TstHojasEscaneadas::initTestCase()
{
    QVERIFY(m_carpeta.isValid());
    for (const int trozos : {1, 5, 14}) {
        QString error;
        const std::optional<E::Impresa> impresa = E::imprimir(trozos, 1, m_carpeta.path(), &error);
        QVERIFY2(impresa, qPrintable(error));
        // One expected text per chunk.
        QCOMPARE(impresa->esperado.textos.size(), trozos);
        m_impresas.insert(trozos, *impresa);
    }
}

E::Escaneada TstHojasEscaneadas::limpia(int trozos, int ppp)
{
    E::Condicion c;
    c.ppp = ppp;
    // Only the resolution is set; every other condition keeps its default.
    return E::escanear(m_impresas.value(trozos).pdf, c, m_carpeta.path());
}

void TstHojasEscaneadas::condiciones_data()
{
    QTest::addColumn<int>("trozos");
    QTest::addColumn<E::Condicion>("condicion");
    // Rows are named from the chunk count and the condition's own name.
    const auto fila = [](int trozos, E::Condicion c) {
        QTest::addRow("%d trozos, %s", trozos, qPrintable(c.nombre())) << trozos << c;
    };
    // A default Condicion is the clean scan. The designated initializers below must name fields in
    // their declaration order, as C++ requires.
    fila(14, {});
    fila(14, {.grados = 1.5});
    fila(14, {.grados = -3, .calidadJpeg = 50, .formato = QStringLiteral("jpg")});
    fila(14, {.escala = 0.98, .formato = QStringLiteral("tif")});
    fila(14, {.escala = 1.02, .formato = QStringLiteral("pdf")});
    fila(14, {.ruido = 8});
    fila(5, {.ruido = 24});
    fila(5, {.ppp = 200, .ruido = 8});
    fila(5, {.grados = -1.5, .desenfoque = 1});
    fila(5, {.unBit = true, .formato = QStringLiteral("tif")});
    fila(1, {.ppp = 200, .grados = 3});
    fila(1, {.ppp = 600, .grados = -1.5, .calidadJpeg = 75, .color = true, .formato = QStringLiteral("jpg")});
}

void TstHojasEscaneadas::condiciones()
{
    QFETCH(int, trozos);
    QFETCH(E::Condicion, condicion);
    const E::Impresa &impresa = m_impresas[trozos];
    const E::Escaneada escaneada = E::escanear(impresa.pdf, condicion, m_carpeta.path());
    // A null page means the simulated scan failed.
    QVERIFY(!escaneada.pagina.isNull());
    const QString fichero = E::guardar(escaneada, condicion, m_carpeta.path(), QStringLiteral("escaneada"));
    QVERIFY(!fichero.isEmpty());

    QString error;
    const auto r = LectorHoja::comprobarFichero(fichero, impresa.esperado, &error);
    QVERIFY2(r, qPrintable(error));
    int solas = 0;
    // The required result is per box: a box must read wherever its symbol, cropped and read alone,
    // reads. Where the lone read fails, the check may read the box or not, and nothing is
    // asserted. Boxes count from 0 here and are labelled from 1.
    for (int k = 0; k < trozos; ++k) {
        const bool sola = E::leeSolo(escaneada, k, impresa.esperado.textos.at(k), m_carpeta.path()).alguna();
        solas += sola;
        if (sola)
            QVERIFY2(r->cajas.at(k) == Estado::Leida, qPrintable(QStringLiteral("caja %1").arg(k + 1)));
    }
    // Boxes after the last chunk must stay empty; with 5 chunks that is positions 5 to kCajas - 1.
    for (int k = trozos; k < ComprobacionHoja::kCajas; ++k)
        QCOMPARE(r->cajas.at(k), Estado::Vacia);
    // Only logged, for comparing the check with the lone reads.
    qInfo().noquote() << QStringLiteral("solas %1/%2, la comprobación %3/%2, girada %4°")
                             .arg(solas)
                             .arg(trozos)
                             .arg(r->cuantas(Estado::Leida))
                             .arg(r->inclinacion);
}

QString TstHojasEscaneadas::pdfDeEscaner(const QImage &escaneo, int paginas, const QSizeF &puntos,
                                         const QString &nombre)
{
    const QString ruta = m_carpeta.filePath(nombre);
    QPdfWriter pdf(ruta);
    // At 72 dpi one device unit is one point, so the page rectangle below is in points.
    pdf.setResolution(72);
    pdf.setPageMargins(QMarginsF());
    pdf.setPageSize(QPageSize(puntos, QPageSize::Point));
    QPainter pintor(&pdf);
    const QRect pagina(QPoint(0, 0), puntos.toSize());
    // Writes paginas - 1 text pages, each followed by newPage, so the scan lands on the last page:
    // with 20 pages the scan is page index 19.
    for (int i = 1; i < paginas; ++i) {
        // The sheets before: printed text, no dot clouds.
        pintor.setFont(QFont(QStringLiteral("Liberation Sans"), 30));
        pintor.drawText(pagina.adjusted(60, 60, -60, -60), Qt::TextWordWrap,
                        QStringLiteral("Hoja %1 del documento escaneado: carta de presentación.").arg(i));
        pdf.newPage();
    }
    // The scan is stretched over the whole page.
    pintor.drawImage(pagina, escaneo);
    // Returns an empty path when the PDF cannot be finished.
    return pintor.end() ? ruta : QString();
}

void TstHojasEscaneadas::ficherosDeEscaner_data()
{
    QTest::addColumn<QString>("tipo");
    // Zero-based index of the page where the sheet must be found.
    QTest::addColumn<int>("pagina");
    QTest::newRow("tiff de varias páginas, la hoja la segunda") << "tiff" << 1;
    QTest::newRow("pdf de 20 páginas, la hoja la última") << "pdf20" << 19;
    // A photograph put into a PDF at 72 dpi: one page of 2480 × 3508 points.
    QTest::newRow("pdf de una página enorme") << "enorme" << 0;
}

void TstHojasEscaneadas::ficherosDeEscaner()
{
    QFETCH(QString, tipo);
    QFETCH(int, pagina);
    const E::Impresa &impresa = m_impresas[5];
    const QImage escaneo = limpia(5).pagina;
    QVERIFY(!escaneo.isNull());
    QString fichero;
    if (tipo == QStringLiteral("tiff")) {
        const QString hoja = m_carpeta.filePath(QStringLiteral("hoja.png"));
        const QString carta = m_carpeta.filePath(QStringLiteral("carta.png"));
        QImage blanca(escaneo.size(), QImage::Format_Grayscale8);
        blanca.fill(Qt::white);
        QVERIFY(escaneo.save(hoja) && blanca.save(carta));
        fichero = m_carpeta.filePath(QStringLiteral("varias.tif"));
        // Needs the external convert command; the order letter, sheet, letter puts the sheet at
        // index 1 of three pages.
        QCOMPARE(QProcess::execute(QStringLiteral("convert"), {carta, hoja, carta, fichero}), 0);
    } else if (tipo == QStringLiteral("pdf20")) {
        fichero = pdfDeEscaner(escaneo, 20, QSizeF(595.28, 841.89), QStringLiteral("veinte.pdf"));
    } else {
        // One point per pixel, so a 300 dpi scan becomes a page drawn at 72 dpi, many times the
        // size of A4.
        fichero = pdfDeEscaner(escaneo, 1, QSizeF(escaneo.size()), QStringLiteral("enorme.pdf"));
    }
    QVERIFY(!fichero.isEmpty());

    QStringList avisos;
    EscaneoHoja::Avance avance;
    // Records each progress call as "page/total".
    avance.pagina = [&avisos](int p, int n) { avisos << QStringLiteral("%1/%2").arg(p).arg(n); };
    QString error;
    const auto r = LectorHoja::comprobarFichero(fichero, impresa.esperado, &error, avance);
    QVERIFY2(r, qPrintable(error));
    QCOMPARE(r->pagina, pagina);
    QCOMPARE(r->cuantas(Estado::Leida), 5);
    // One progress call per page up to the sheet, so no page after it is reported.
    QCOMPARE(avisos.size(), pagina + 1);
    // The total is the file's page count: 3 for the TIFF, and for the PDFs the sheet is last, so
    // 20 and 1.
    QCOMPARE(avisos.last().section(u'/', 1).toInt(), tipo == QStringLiteral("tiff") ? 3 : pagina + 1);
    qInfo() << "memoria máxima del proceso:" << megasMaximos() << "MB";
    // The process peak, covering every earlier read as well.
    QVERIFY(megasMaximos() < kMaximoMegas);
}

void TstHojasEscaneadas::resolucionPdf_data()
{
    QTest::addColumn<QSizeF>("puntos");
    QTest::addColumn<double>("ppp");
    // The long side of A4 at 300 dpi is 841.89 × 300 / 72, about 3508 pixels; the 5000-point page
    // at 50.51 dpi and the photograph at 72 dpi come to about 3508 pixels on their long side too.
    QTest::newRow("A4") << QSizeF(595.28, 841.89) << 300.0;
    QTest::newRow("A4 apaisado") << QSizeF(841.89, 595.28) << 300.0;
    QTest::newRow("A3") << QSizeF(841.89, 1190.55) << 300.0;
    QTest::newRow("carta") << QSizeF(612, 792) << 300.0;
    QTest::newRow("foto de 2480 × 3508 a 72 ppp") << QSizeF(2480, 3508) << 72.0;
    QTest::newRow("página de 5000 puntos") << QSizeF(3536, 5000) << 50.51;
    // Poppler cannot render this page at 10 dpi (a 1 × 1 picture); at this resolution it is a sheet.
    QTest::newRow("página de 200 000 puntos") << QSizeF(200000, 200000) << 0.89;
}

void TstHojasEscaneadas::resolucionPdf()
{
    QFETCH(QSizeF, puntos);
    QFETCH(double, ppp);
    const double calculada = ImagenHoja::resolucionPdf(puntos);
    // Accepted within 0.1 dpi.
    QVERIFY2(std::abs(calculada - ppp) < 0.1, qPrintable(QString::number(calculada)));
}

void TstHojasEscaneadas::cancelar()
{
    // The sheet is on page 20, so the read is cancelled long before reaching it.
    const QString fichero = pdfDeEscaner(limpia(5).pagina, 20, QSizeF(595.28, 841.89), QStringLiteral("cancelar.pdf"));
    int paginas = 0;
    EscaneoHoja::Avance avance;
    avance.pagina = [&paginas](int, int) { ++paginas; };
    // Becomes true once two pages have been reported; exactly two calls show that cancellation is
    // checked before a third page is reported.
    avance.cancelado = [&paginas] { return paginas >= 2; };
    // Preset to non-empty so that the check below proves cancellation clears it: a cancelled read
    // returns nothing and no error, unlike a failed one.
    QString error = QStringLiteral("sin tocar");
    QVERIFY(!LectorHoja::comprobarFichero(fichero, m_impresas[5].esperado, &error, avance));
    QVERIFY(error.isEmpty());
    QCOMPARE(paginas, 2);
}

ZEDIDI_MAIN_CUPS(TstHojasEscaneadas)
#include "tst_hojas_escaneadas.moc"
