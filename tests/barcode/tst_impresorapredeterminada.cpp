/*
 * Checks how ImpresoraPredeterminada finds the default printer's resolution through CUPS.
 * leerResolucion turns a resolution text into dots per inch, and CalidadImpresoraPredeterminada
 * returns 0 when no printer answers. The last test points CUPS back at its usual server, makes a
 * PDF queue the default through LPDEST, and runs only where such a queue exists.
 */
#include "ImpresoraPredeterminada.h"
#include "tests/support/Omision.h"

#include <QTest>
#include <cups/cups.h>

using pdfvrx32::ImpresoraPredeterminada;

// The default printer's resolution through CUPS. The test runs with a CUPS
// server address that leads nowhere, so the answer never depends on the
// machine's printers.
class PruebaImpresoraPredeterminada : public QObject
{
    Q_OBJECT

private slots:
    void leerResolucion_data();
    void leerResolucion();
    void sinImpresora();
    void colaPdf();
};

void PruebaImpresoraPredeterminada::leerResolucion_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ppp");
    QTest::newRow("plain") << "300" << 300;
    QTest::newRow("dpi") << "600dpi" << 600;
    // Across by feed keeps only the first number, and dots per centimetre become dots per inch:
    // 118 × 2.54 ≈ 299.7 rounds to 300.
    QTest::newRow("across by feed") << "600x1200dpi" << 600;
    QTest::newRow("per centimetre") << "118dpcm" << 300;
    // Anything other than a positive number, bare or followed by dpi or dpcm, gives 0, the same
    // answer as no printer.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("words") << "High" << 0;
    QTest::newRow("unknown unit") << "300dpx" << 0;
    QTest::newRow("negative") << "-4" << 0;
}

void PruebaImpresoraPredeterminada::leerResolucion()
{
    QFETCH(QString, texto);
    QFETCH(int, ppp);
    const QByteArray bytes = texto.toLatin1();
    QCOMPARE(ImpresoraPredeterminada::leerResolucion(std::string_view(bytes.constData(), std::size_t(bytes.size()))),
             ppp);
}

void PruebaImpresoraPredeterminada::sinImpresora()
{
    QCOMPARE(ImpresoraPredeterminada::CalidadImpresoraPredeterminada(), 0);
}

void PruebaImpresoraPredeterminada::colaPdf()
{
    // Only where a running CUPS offers the PDF printer queue.
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    cups_dest_t *destinos = nullptr;
    const int cuantos = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QByteArray cola;
    // Stops at the first queue whose make and model mention PDF.
    for (int i = 0; i < cuantos && cola.isEmpty(); ++i) {
        const char *modelo = cupsGetOption("printer-make-and-model", destinos[i].num_options, destinos[i].options);
        if (modelo && QByteArray(modelo).contains("PDF"))
            cola = destinos[i].name;
    }
    cupsFreeDests(cuantos, destinos);
    if (cola.isEmpty())
        QSKIP_FUERA_DE_CI("no CUPS PDF queue here (scripts/impresoras sets them up)");

    // LPDEST names the queue CUPS takes as this process's default, so the call below reads that
    // queue's resolution; the check asks only for at least 72.
    qputenv("LPDEST", cola);
    QVERIFY(ImpresoraPredeterminada::CalidadImpresoraPredeterminada() >= 72);
}

QTEST_APPLESS_MAIN(PruebaImpresoraPredeterminada)
#include "tst_impresorapredeterminada.moc"
