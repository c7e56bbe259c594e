/*
 * Checks PDF417 symbols encoded at 14 columns. Each one is drawn as an image, read back with
 * LectorSimbolos and unpacked with LectorCarga, and must match the text it was given. The
 * correction level may fall below a tenth of the codewords only on full 1300-byte chunks, never
 * under kNivelMinimo, and only as far as needed. Rows stretch to fill a 1320-twip box. correccion
 * counts the reduced cases in m_menosCorreccion, and hayChunksConMenosCorreccion reads that count
 * afterwards, because QtTest runs slots in the order they are declared.
 */
#include "CargaNube.h"
#include "ModuloImpresion.h"
#include "NubePuntos.h"
#include "SimboloPdf417.h"
#include "apoyo/ImagenMapa.h"
#include "barcode/lectura/LectorCarga.h"
#include "barcode/lectura/LectorSimbolos.h"
#include "apoyo/TextosNube.h"

#include <QImage>
#include <QTest>

using pdfvrx32::SimboloPdf417;

// The error correction level chosen for each symbol, on full chunks where
// the codewords run short.
class PruebaSimboloPdf417 : public QObject
{
    Q_OBJECT

private slots:
    void correccion_data();
    void correccion();
    void hayChunksConMenosCorreccion();
    void noCabeNiConNivelMinimo();
    void filasTanAltasComoLaCaja_data();
    void filasTanAltasComoLaCaja();

private:
    // Counts the correccion rows whose correction came out under a tenth; only meaningful once
    // every correccion row has run.
    int m_menosCorreccion = 0;
};

namespace {

// Every symbol's codeword count follows from this: filas() × 14, so 40 rows hold 560 codewords.
constexpr int kColumnas = 14;

// Draws at the module size computed for 300 dpi, the size the reading tests use.
QImage imagen(const SimboloPdf417 &simbolo)
{
    const auto modulo = pdfvrx32::ModuloImpresion::CalcularModulo(300);
    return ImagenMapa::desde(pdfvrx32::NubePuntos().dibujar(simbolo, modulo));
}

} // namespace

void PruebaSimboloPdf417::correccion_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::newRow("receipt number") << QByteArray("7380212345674");
    QTest::newRow("header record") << TextosNube::pagina(1).first().left(128);
    QTest::newRow("chunk of the fault report") << TextosNube::nubeQueNoCabia();
    // Two seeds, each with real names and with random letters: four pages, one data row per chunk.
    for (unsigned semilla = 1; semilla <= 2; ++semilla) {
        for (const auto nombres : {TextosNube::Nombres::Reales, TextosNube::Nombres::AlAzar}) {
            const QList<QByteArray> pagina = TextosNube::pagina(semilla, nombres);
            const char *clase = nombres == TextosNube::Nombres::Reales ? "names" : "random letters";
            for (qsizetype k = 0; k < pagina.size(); ++k)
                QTest::newRow(qPrintable(QStringLiteral("%1, page %2 chunk %3").arg(clase).arg(semilla).arg(k + 1)))
                    << pagina[k];
        }
    }
}

void PruebaSimboloPdf417::correccion()
{
    QFETCH(QByteArray, texto);
    const auto carga = pdfvrx32::CargaNube::PrepararCarga(texto.constData());
    SimboloPdf417 simbolo;
    QCOMPARE(simbolo.codificar(carga, kColumnas), SimboloPdf417::Codificacion::Correcto);
    const int palabras = simbolo.filas() * kColumnas;
    // Correction codewords double with each level: level 2 gives 8, level 4 gives 32.
    const int correccion = 2 << simbolo.nivelCorreccion();
    // Example: 40 rows hold 560 codewords; level 4's 32 times 10 is 320, under 560, so this symbol
    // counts as reduced.
    if (correccion * 10 < palabras) {
        // Below a tenth only for a full chunk, never below the floor, and only
        // as far as needed: one level more would not have fitted.
        QCOMPARE(texto.size(), 1300);
        QVERIFY(simbolo.nivelCorreccion() >= SimboloPdf417::kNivelMinimo);
        SimboloPdf417 mas;
        QCOMPARE(mas.codificarConNivel(carga, kColumnas, simbolo.nivelCorreccion() + 1),
                 SimboloPdf417::Codificacion::NoCabe);
        // Counted here and checked by hayChunksConMenosCorreccion.
        ++m_menosCorreccion;
    }
    const auto leido = LectorSimbolos::leerPdf417(imagen(simbolo));
    QVERIFY(leido.has_value());
    QCOMPARE(LectorCarga::leer(*leido), texto);
}

void PruebaSimboloPdf417::hayChunksConMenosCorreccion()
{
    // Without the step down these chunks could not be printed at all.
    QVERIFY(m_menosCorreccion > 0);
    SimboloPdf417 simbolo;
    QCOMPARE(simbolo.codificar(pdfvrx32::CargaNube::PrepararCarga(TextosNube::nubeQueNoCabia().constData()), kColumnas),
             SimboloPdf417::Codificacion::Correcto);
    QCOMPARE(simbolo.nivelCorreccion(), 4);
}

void PruebaSimboloPdf417::noCabeNiConNivelMinimo()
{
    // 1300 bytes that do not pack: more than 928 codewords at any level.
    QByteArray texto;
    for (int i = 0; i < 1300; ++i)
        texto += char(1 + (i * 151 + i / 3) % 255);
    const auto carga = pdfvrx32::CargaNube::PrepararCarga(texto.constData());
    SimboloPdf417 simbolo;
    QCOMPARE(simbolo.codificar(carga, kColumnas), SimboloPdf417::Codificacion::NoCabe);
    // A failed encode leaves the symbol with no rows.
    QCOMPARE(simbolo.filas(), 0);
    QCOMPARE(simbolo.codificarConNivel(carga, kColumnas, SimboloPdf417::kNivelMinimo),
             SimboloPdf417::Codificacion::NoCabe);
}

void PruebaSimboloPdf417::filasTanAltasComoLaCaja_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<int>("resolucion");
    const QByteArray trozo = TextosNube::pagina(3).first();
    for (const int largo : {13, 128, 300, 600, 900, 1100})
        QTest::addRow("%d caracteres", largo) << trozo.left(largo) << 300;
    QTest::newRow("trozo completo") << trozo << 300;
    QTest::newRow("trozo completo, 600 ppp") << trozo << 600;
    QTest::newRow("600 caracteres, 500 ppp") << trozo.left(600) << 500;
}

void PruebaSimboloPdf417::filasTanAltasComoLaCaja()
{
    QFETCH(QByteArray, texto);
    QFETCH(int, resolucion);
    SimboloPdf417 simbolo;
    QCOMPARE(simbolo.codificar(pdfvrx32::CargaNube::PrepararCarga(texto.constData()), kColumnas),
             SimboloPdf417::Codificacion::Correcto);
    const auto modulo = pdfvrx32::ModuloImpresion::CalcularModulo(resolucion);
    // Module height in pixels; the quiet zone above and below is one module each, hence the 2 * n
    // terms below.
    const int n = modulo.pixelesModulo();
    const QImage alta = ImagenMapa::desde(pdfvrx32::NubePuntos().dibujar(simbolo, modulo));
    // Built with the last constructor argument false; its rows are sampled at a pitch of minimo
    // pixels below.
    const QImage plana = ImagenMapa::desde(
        pdfvrx32::NubePuntos(pdfvrx32::NubePuntos::kAltoFilaModulos, pdfvrx32::NubePuntos::kMargenModulos,
                             pdfvrx32::NubePuntos::kMargenVerticalModulos, false)
            .dibujar(simbolo, modulo));

    // The tallest whole rows that fit the box (1320 twips) with the quiet zone, never flatter than 4/3 of a module.
    const int caja = modulo.resolucionEfectiva() * 1320 / 1440;
    // Example: if the effective resolution is 300, caja is 300 × 1320 / 1440 = 275; with n = 3 and
    // 20 rows, alto is max(4, 269 / 20) = 13.
    const int minimo = qRound(4.0 * n / 3);
    const int alto = std::max(minimo, (caja - 2 * n) / simbolo.filas());
    QCOMPARE(alta.height(), simbolo.filas() * alto + 2 * n);
    QCOMPARE(alta.width(), plana.width());
    // Either even the flattest rows overflow the box, or the stretched image fits inside it.
    QVERIFY(simbolo.filas() * minimo + 2 * n > caja || alta.height() <= caja);
    // At 66 rows the test expects no stretch at all: both images equal pixel for pixel.
    if (simbolo.filas() == 66)
        QCOMPARE(alta, plana);

    // The same modules, row by row: only their height changed.
    for (int fila = 0; fila < simbolo.filas(); ++fila) {
        // Samples the middle of each row: with n = 3 and alto = 13, row 2 is read at y = 3 + 26 +
        // 6 = 35.
        const int yAlta = n + fila * alto + alto / 2;
        const int yPlana = n + fila * minimo + minimo / 2;
        for (int x = 0; x < alta.width(); ++x) {
            if (alta.pixel(x, yAlta) != plana.pixel(x, yPlana))
                QFAIL(qPrintable(QStringLiteral("fila %1, píxel %2").arg(fila).arg(x)));
        }
    }
    // The stretched image must still decode to the same text.
    const auto leido = LectorSimbolos::leerPdf417(alta);
    QVERIFY(leido.has_value());
    QCOMPARE(LectorCarga::leer(*leido), texto);
}

QTEST_GUILESS_MAIN(PruebaSimboloPdf417)
#include "tst_simbolopdf417.moc"
