#include "CargaNube.h"
#include "ModuloImpresion.h"
#include "NubePuntos.h"
#include "SimboloPdf417.h"
#include "apoyo/ImagenMapa.h"
#include "apoyo/LectorCarga.h"
#include "apoyo/LectorSimbolos.h"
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

private:
    int m_menosCorreccion = 0;
};

namespace {

constexpr int kColumnas = 14;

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
    for (unsigned semilla = 1; semilla <= 3; ++semilla) {
        const QList<QByteArray> pagina = TextosNube::pagina(semilla);
        for (qsizetype k = 0; k < pagina.size(); ++k)
            QTest::newRow(qPrintable(QStringLiteral("page %1 chunk %2").arg(semilla).arg(k + 1))) << pagina[k];
    }
}

void PruebaSimboloPdf417::correccion()
{
    QFETCH(QByteArray, texto);
    SimboloPdf417 simbolo;
    QCOMPARE(simbolo.codificar(pdfvrx32::CargaNube::PrepararCarga(texto.constData()), kColumnas),
             SimboloPdf417::Resultado::Correcto);
    const int palabras = simbolo.filas() * kColumnas;
    const int correccion = 2 << simbolo.nivelCorreccion();
    if (correccion * 10 < palabras) {
        // Only a full symbol may drop below a tenth, and only to level 5.
        QCOMPARE(simbolo.nivelCorreccion(), 5);
        QCOMPARE(texto.size(), 1300);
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
}

QTEST_GUILESS_MAIN(PruebaSimboloPdf417)
#include "tst_simbolopdf417.moc"
