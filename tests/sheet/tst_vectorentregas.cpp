/*
 * Checks VectorEntregas, an in-memory list of delivery rows: rows are loaded one by one, handed
 * back in order into a caller's record, taken out in two steps, and refused past a fixed limit.
 * The tests expect a blank row after the loaded ones, so the count is the loaded rows plus one.
 * They drive the hand-back by setting iIndRegEnMemoria to 0 and bQuedanRegistros to true, then
 * calling MoverMemoriaARegistro until the flag drops.
 */
#include "sheet/VectorEntregas.h"

#include <QtTest>

namespace {

// Builds row n with its buyer id padded to nine digits and wrapped in blanks, so trimming on load
// can be seen: n = 1 gives " 000000001 ". IdDeclaracion is set so the test can see it is not kept.
ExemptDelivery fila(int n)
{
    ExemptDelivery r;
    r.IdDeclaracion = QStringLiteral("99");
    r.NifAdquiriente = QStringLiteral(" %1 ").arg(n, 9, 10, QLatin1Char('0'));
    r.NomAdquiriente = QStringLiteral("CLIENTE %1").arg(n);
    r.PosEst = QStringLiteral("2710");
    r.Importe = QStringLiteral("1.234,50");
    return r;
}

} // namespace

class TstVectorEntregas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entregaPorOrdenSinLaVacia_data();
    void entregaPorOrdenSinLaVacia();
    void borrarEnDosPasos();
    void noPasaDelLimite();
};

void TstVectorEntregas::entregaPorOrdenSinLaVacia_data()
{
    QTest::addColumn<int>("filas");
    QTest::newRow("ninguna") << 0;
    QTest::newRow("una") << 1;
    QTest::newRow("nueve") << 9;
}

void TstVectorEntregas::entregaPorOrdenSinLaVacia()
{
    QFETCH(int, filas);
    VectorEntregas v;
    for (int i = 0; i < filas; ++i)
        QVERIFY(v.MoverRegistroAMemoria(fila(i + 1)));
    // Nine loaded rows give 10, because the trailing blank row is counted.
    QCOMPARE(v.iNumElementos(), filas + 1);
    // Loaded values are trimmed, and the row's identity is not kept in memory.
    if (filas > 0) {
        QCOMPARE(v.elemento(0).NifAdquiriente, QStringLiteral("000000001"));
        QVERIFY(v.elemento(0).IdDeclaracion.isEmpty());
    }

    // The hand-back stamps each row with this id and starts from index 0. bQuedanRegistros must be
    // true first, or the loop below would not run at all.
    v.strIdDeclaracion = QStringLiteral("12");
    v.iIndRegEnMemoria = 0;
    v.bQuedanRegistros = true;
    ExemptDelivery registro = fila(77);
    QList<ExemptDelivery> entregadas;
    // The bound of filas + 5 turns a flag that never drops into a test failure instead of an
    // endless loop.
    for (int vuelta = 0; v.bQuedanRegistros && vuelta < filas + 5; ++vuelta) {
        v.MoverMemoriaARegistro(registro);
        if (v.bQuedanRegistros)
            entregadas << registro;
    }
    QVERIFY(!v.bQuedanRegistros);
    QCOMPARE(entregadas.size(), filas);
    for (int i = 0; i < filas; ++i) {
        QCOMPARE(entregadas[i].IdDeclaracion, QStringLiteral("12"));
        QCOMPARE(entregadas[i].NomAdquiriente, QStringLiteral("CLIENTE %1").arg(i + 1));
        QCOMPARE(entregadas[i].texto().right(2), QStringLiteral("\r\n"));
    }
    // Once the rows are all out the record is left blank.
    QVERIFY(registro.vacio());
    QCOMPARE(registro.texto().size(), ExemptDelivery::kLongitud);
}

void TstVectorEntregas::borrarEnDosPasos()
{
    VectorEntregas v;
    for (int i = 0; i < 10; ++i)
        v.MoverRegistroAMemoria(fila(i + 1));
    // cerrarHueco(2) takes out CLIENTE 3 and shifts the later rows up, leaving a second blank row
    // at the end. The count stays 11 until quitarUltimo drops one.
    v.fijarPrimeraFila(4);
    v.cerrarHueco(2);
    QCOMPARE(v.iNumElementos(), 11);
    QCOMPARE(v.elemento(2).NomAdquiriente, QStringLiteral("CLIENTE 4"));
    QVERIFY(v.elemento(9).vacio());
    QVERIFY(v.elemento(10).vacio());
    v.quitarUltimo();
    QCOMPARE(v.iNumElementos(), 10);
    QCOMPARE(v.elemento(8).NomAdquiriente, QStringLiteral("CLIENTE 10"));
    QVERIFY(v.elemento(9).vacio());
    // The window slides back when it would show past the end.
    QCOMPARE(v.iPrimeraFila(), 3);
}

void TstVectorEntregas::noPasaDelLimite()
{
    VectorEntregas v;
    for (int i = 0; i < VectorEntregas::kMaxFilas; ++i)
        QVERIFY(v.MoverRegistroAMemoria(fila(i)));
    QVERIFY(v.lleno());
    // At kMaxFilas loaded rows, both a real row and a blank one are refused. The count stays at
    // kMaxFilas + 1.
    QVERIFY(!v.MoverRegistroAMemoria(fila(1)));
    QVERIFY(!v.anadirVacio());
    QCOMPARE(v.iNumElementos(), VectorEntregas::kMaxFilas + 1);
    QVERIFY(v.iNumElementos() <= 32767);
}

QTEST_APPLESS_MAIN(TstVectorEntregas)
#include "tst_vectorentregas.moc"
