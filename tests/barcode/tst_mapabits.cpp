#include "MapaBits.h"

#include <QTest>

using pdfvrx32::MapaBits;

// The picture the image writers pack: spans painted into whole bytes and
// rows copied must come out bit for bit, and the caller's padding past the
// width must survive packing.
class PruebaMapaBits : public QObject
{
    Q_OBJECT

private slots:
    void empaquetar_data();
    void empaquetar();
    void copiarFila();
};

namespace {

// A row drawn as text, '#' black and '.' white, packed as the formats want
// it: leftmost pixel in the most significant bit; padding bits set to 1 so
// that a writer touching them shows.
QByteArray esperado(const QByteArray &fila, bool unoEsNegro)
{
    QByteArray bytes((fila.size() + 7) / 8 + 1, char(0xFF));
    for (int x = 0; x < fila.size(); ++x) {
        const bool bit = (fila[x] == '#') == unoEsNegro;
        const auto mascara = static_cast<unsigned char>(0x80u >> (x % 8));
        bytes[x / 8] = char(bit ? (uchar(bytes[x / 8]) | mascara) : (uchar(bytes[x / 8]) & ~mascara));
    }
    return bytes;
}

} // namespace

void PruebaMapaBits::empaquetar_data()
{
    QTest::addColumn<QByteArray>("fila");
    QTest::newRow("one pixel") << QByteArray("#");
    QTest::newRow("inside one byte") << QByteArray("..###..");
    QTest::newRow("exactly one byte") << QByteArray("#......#");
    QTest::newRow("one past a byte") << QByteArray("#.......#");
    QTest::newRow("span over a byte boundary") << QByteArray("......####......#");
    QTest::newRow("span over whole bytes") << QByteArray(".##################################.");
    QTest::newRow("all black, 64") << QByteArray(64, '#');
    QTest::newRow("all black, 71") << QByteArray(71, '#');
    QTest::newRow("bars of three") << QByteArray("###...###...######......###.........###");
}

void PruebaMapaBits::empaquetar()
{
    QFETCH(QByteArray, fila);
    MapaBits mapa(int(fila.size()), 2);
    // Painted in spans, with a white span over black, as a writer paints.
    mapa.rellenar(0, 0, int(fila.size()), 1, true);
    for (int x = 0; x < fila.size();) {
        int fin = x;
        while (fin < fila.size() && fila[fin] == fila[x])
            ++fin;
        if (fila[x] == '.')
            mapa.rellenar(x, 0, fin - x, 1, false);
        x = fin;
    }
    for (int x = 0; x < fila.size(); ++x)
        QCOMPARE(mapa.negro(x, 0), fila[x] == '#');

    for (const bool unoEsNegro : {true, false}) {
        QByteArray destino((fila.size() + 7) / 8 + 1, char(0xFF));
        mapa.empaquetarFila(0, unoEsNegro, reinterpret_cast<uint8_t *>(destino.data()));
        QCOMPARE(destino.toHex(' '), esperado(fila, unoEsNegro).toHex(' '));
        // The row below was never painted: white whatever the row above holds.
        mapa.empaquetarFila(1, unoEsNegro, reinterpret_cast<uint8_t *>(destino.data()));
        QCOMPARE(destino.toHex(' '), esperado(QByteArray(fila.size(), '.'), unoEsNegro).toHex(' '));
    }
}

void PruebaMapaBits::copiarFila()
{
    MapaBits mapa(20, 3);
    mapa.rellenar(3, 0, 9, 1, true);
    mapa.pintar(19, 0, true);
    mapa.copiarFila(0, 2);
    for (int x = 0; x < 20; ++x) {
        QCOMPARE(mapa.negro(x, 2), mapa.negro(x, 0));
        QVERIFY(!mapa.negro(x, 1));
    }
    // Clipped to the picture: nothing painted outside, nothing lost inside.
    mapa.rellenar(-5, 1, 8, 5, true);
    QVERIFY(mapa.negro(0, 1) && mapa.negro(2, 1) && !mapa.negro(3, 1));
    QVERIFY(mapa.negro(2, 2) && mapa.negro(3, 2));
}

QTEST_APPLESS_MAIN(PruebaMapaBits)
#include "tst_mapabits.moc"
