#include "tests/support/ColaPdf.h"
#include "tests/support/CupsDePrueba.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kCola = QStringLiteral("Zedidi_PDF");

// One page with one line, sent to the queue by name as a job of its own.
bool imprimirPagina(const QString &titulo, const QString &texto)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPrinterName(kCola);
    impresora.setDocName(titulo);
    if (impresora.printerName() != kCola)
        return false;
    QPainter pintor;
    if (!pintor.begin(&impresora))
        return false;
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSize(24);
    pintor.setFont(letra);
    pintor.drawText(QPointF(impresora.resolution(), impresora.resolution()), texto);
    return pintor.end();
}

} // namespace

// Printing through CUPS to the PDF queue and reading back what arrived: the
// road every test of printed pages takes.
class PruebaImpresionReal : public QObject
{
    Q_OBJECT

private slots:
    void unaPagina();
    void paginasPorNumeroDeTrabajo();
};

void PruebaImpresionReal::unaPagina()
{
    ColaPdf cola(kCola);
    QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
    const QString titulo = QStringLiteral("Zedidi 738 - Prueba de impresión");
    QVERIFY(imprimirPagina(titulo, QStringLiteral("PRUEBA ZEDIDI")));

    const QList<ColaPdf::Trabajo> trabajos = cola.esperar(1);
    QVERIFY2(cola.error().isEmpty(), qPrintable(cola.error()));
    QCOMPARE(trabajos.size(), 1);
    const ColaPdf::Trabajo &trabajo = trabajos.constFirst();
    QCOMPARE(trabajo.titulo, titulo);
    QVERIFY(QFileInfo(trabajo.pdf).fileName().startsWith(QStringLiteral("Zedidi_738_-_Prueba_de_impresi")));
    QVERIFY(trabajo.pdf.endsWith(QStringLiteral("-job_%1.pdf").arg(trabajo.numero)));
    QVERIFY(ColaPdf::texto(trabajo.pdf).contains(QStringLiteral("PRUEBA ZEDIDI")));

    QTemporaryDir carpeta;
    const QStringList paginas = ColaPdf::paginasPng(trabajo.pdf, carpeta.path(), 100);
    QCOMPARE(paginas.size(), 1);
    const QImage pagina(paginas.constFirst());
    QVERIFY(!pagina.isNull());
    // An A4 page at 100 dpi.
    QVERIFY(qAbs(pagina.width() - 827) <= 2);
    QVERIFY(qAbs(pagina.height() - 1169) <= 2);
}

void PruebaImpresionReal::paginasPorNumeroDeTrabajo()
{
    // Titles alike in their first 64 bytes give file names alike but for the
    // job number: the pages are told apart by their jobs.
    const QString comun = QStringLiteral("Zedidi 738 - Ejemplar para la Administración - Página 2-Hoja");
    ColaPdf cola(kCola);
    QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
    QVERIFY(imprimirPagina(comun + QStringLiteral("1/2"), QStringLiteral("HOJA 1/2")));
    QVERIFY(imprimirPagina(comun + QStringLiteral("2/2"), QStringLiteral("HOJA 2/2")));

    const QList<ColaPdf::Trabajo> trabajos = cola.esperar(2);
    QVERIFY2(cola.error().isEmpty(), qPrintable(cola.error()));
    QCOMPARE(trabajos.size(), 2);
    QVERIFY(trabajos.at(0).numero < trabajos.at(1).numero);
    QCOMPARE(trabajos.at(0).titulo, comun + QStringLiteral("1/2"));
    QCOMPARE(trabajos.at(1).titulo, comun + QStringLiteral("2/2"));
    const auto sinNumero = [](const ColaPdf::Trabajo &t) { return QFileInfo(t.pdf).fileName().section('-', 0, -2); };
    QCOMPARE(sinNumero(trabajos.at(0)), sinNumero(trabajos.at(1)));
    QVERIFY(ColaPdf::texto(trabajos.at(0).pdf).contains(QStringLiteral("HOJA 1/2")));
    QVERIFY(ColaPdf::texto(trabajos.at(1).pdf).contains(QStringLiteral("HOJA 2/2")));
}

ZEDIDI_MAIN_CUPS(PruebaImpresionReal)
#include "tst_impresion_real.moc"
