/*
 * Checks how text becomes the payload bytes a dot cloud carries. It covers the Huffman block that
 * EmpaquetarHuffman packs, and the 9-byte tag and repeating four-byte XOR scramble that
 * PrepararCarga puts around that block. It also checks where input stops and that LectorCarga
 * reads every prepared text back unchanged. Packed blocks are compared byte for byte against fixed
 * expected blocks, while the round-trip cases only need the text to come back, so they exercise
 * tree shapes (one value, long codes, every byte) rather than exact bytes. The module cases check
 * the printed module per resolution against the table from CasosModulo::filas.
 */
#include "ArbolHuffman.h"
#include "CargaNube.h"
#include "ModuloImpresion.h"
#include "apoyo/CasosModulo.h"
#include "barcode/lectura/LectorCarga.h"
#include "apoyo/TextosNube.h"

#include <QTest>

using pdfvrx32::CargaNube;

class PruebaCargaNube : public QObject
{
    Q_OBJECT

private slots:
    void empaquetar_data();
    void empaquetar();
    void etiquetaYClave();
    void corteEnByteCero();
    void idaYVuelta_data();
    void idaYVuelta();
    void codigoLargo_data();
    void codigoLargo();
    void modulo_data();
    void modulo();
};

namespace {

// Copies the library's byte vector into a QByteArray so QCOMPARE can show it; the size is cast
// because the vector counts in std::size_t.
QByteArray bytes(const CargaNube::Bytes &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size()));
}

// Packs only the Huffman block, without the tag and scramble PrepararCarga adds, so it can be
// compared directly with the hand-worked blocks.
QByteArray empaquetarTexto(const QByteArray &texto)
{
    return bytes(CargaNube::EmpaquetarHuffman(reinterpret_cast<const uint8_t *>(texto.constData()),
                                              std::size_t(texto.size())));
}

// PrepararCarga takes a C string, so the text ends at its first zero byte; every text prepared
// here avoids zero bytes for that reason.
QByteArray preparar(const QByteArray &texto)
{
    return bytes(CargaNube::PrepararCarga(texto.constData()));
}

} // namespace

void PruebaCargaNube::empaquetar_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QByteArray>("bloque");
    // Worked out by hand from the format, tie-breaks included.
    QTest::newRow("ABB") << QByteArray("ABB") << QByteArray::fromHex("4845330d41030000000200410142010206");
    QTest::newRow("ABC: equal weights, third leaf does not displace")
        << QByteArray("ABC") << QByteArray::fromHex("4845330d400300000003004102420243010d0d");
    QTest::newRow("AABBC: smaller than two equal slots replaces the first")
        << QByteArray("AABBC") << QByteArray::fromHex("4845330d430500000003004101420243020e7c");
    QTest::newRow("AAAA: one value has an empty code") << QByteArray("AAAA") << QByteArray::fromHex("4845300d41414141");
    QTest::newRow("empty") << QByteArray() << QByteArray::fromHex("4845300d");
}

void PruebaCargaNube::empaquetar()
{
    QFETCH(QByteArray, texto);
    QFETCH(QByteArray, bloque);
    // Comparing hex forms split by spaces makes a failing row show which byte differs.
    QCOMPARE(empaquetarTexto(texto).toHex(' '), bloque.toHex(' '));
}

void PruebaCargaNube::etiquetaYClave()
{
    const QByteArray texto = "ABB";
    const QByteArray carga = preparar(texto);
    QVERIFY(carga.startsWith("VRXC01E01"));
    const QByteArray bloque = empaquetarTexto(texto);
    // The prepared payload is exactly the block plus the 9 tag bytes; nothing else is added.
    QCOMPARE(carga.size(), bloque.size() + 9);
    const QByteArray clave = QByteArray::fromHex("7f376d2f");
    // Block byte i is XORed with key byte i mod 4, so byte 5 pairs with key byte 1 and byte 8 with
    // key byte 0.
    for (int i = 0; i < bloque.size(); ++i)
        QCOMPARE(char(carga[9 + i] ^ clave[i % 4]), bloque[i]);
    // The empty text still carries its scrambled HE0 header.
    QCOMPARE(preparar(QByteArray()).mid(9).size(), 4);
}

void PruebaCargaNube::corteEnByteCero()
{
    const char conCero[] = {'A', 'B', 'B', '\0', 'C', 'D', '\0'};
    // The array goes on after its first zero, so matching "ABB" shows input stops there; a null
    // pointer gives the same payload as the empty text.
    QCOMPARE(bytes(CargaNube::PrepararCarga(conCero)), preparar("ABB"));
    QCOMPARE(bytes(CargaNube::PrepararCarga(nullptr)), preparar(QByteArray()));
}

void PruebaCargaNube::idaYVuelta_data()
{
    QTest::addColumn<QByteArray>("texto");
    QByteArray todos;
    // Starts at 1 because a zero byte would end the text inside PrepararCarga.
    for (int b = 1; b < 256; ++b)
        todos += char(b);
    QTest::newRow("one character") << QByteArray("7");
    QTest::newRow("two values") << QByteArray("ABABABABBBBBBBBA");
    QTest::newRow("dot-cloud text") << TextosNube::pagina(7).first();
    QTest::newRow("Windows-1252 letters") << QByteArray("MU\xd1OZ PE\xd1" "A \xc1\xc9\xcd\xd3\xda \xc0\xc8 \xdc\xe7 \x80 "
                                                       "CAMI\xd3N CISTERNA N\xba 5");
    // 255 values plus the first 100 again give 355 bytes: 100 values occur twice and the rest
    // once, so the weights are uneven.
    QTest::newRow("every byte value") << todos + todos.left(100);
}

void PruebaCargaNube::idaYVuelta()
{
    QFETCH(QByteArray, texto);
    QString error;
    // An empty error string shows LectorCarga accepted the payload, not merely that the bytes
    // matched.
    QCOMPARE(LectorCarga::leer(preparar(texto), &error), texto);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void PruebaCargaNube::codigoLargo_data()
{
    QTest::addColumn<int>("valores");
    QTest::addColumn<int>("largo");
    // Fibonacci counts make the deepest tree a count can: long codes cross
    // byte boundaries in both the code and the data sections, and past 32
    // bits they no longer fit one machine word.
    QTest::newRow("25 bits") << 26 << 25;
    QTest::newRow("33 bits") << 34 << 33;
}

void PruebaCargaNube::codigoLargo()
{
    QFETCH(int, valores);
    QFETCH(int, largo);
    QByteArray texto;
    quint32 a = 1;
    quint32 b = 1;
    // Each letter appears as often as the next Fibonacci number (A 1, B 1, C 2, D 3, E 5...),
    // which makes every merge take the newest subtree and gives the deepest tree.
    for (int valor = 0; valor < valores; ++valor) {
        texto += QByteArray(int(a), char('A' + valor));
        const quint32 siguiente = a + b;
        a = b;
        b = siguiente;
    }
    std::array<uint32_t, 256> frecuencias{};
    for (const char c : std::as_const(texto))
        ++frecuencias[static_cast<unsigned char>(c)];
    const pdfvrx32::ArbolHuffman arbol(frecuencias);
    // A has the smallest count, so it sits at the bottom: with 26 values its code is 25 bits, one
    // less than the number of values.
    QCOMPARE(int(arbol.codigo('A').size()), largo);
    QCOMPARE(LectorCarga::leer(preparar(texto)), texto);
}

void PruebaCargaNube::modulo_data()
{
    // The same table feeds PruebaCrearPdf::resolucion, so the computed module and the module drawn
    // in the picture are checked against the same numbers.
    CasosModulo::filas();
}

void PruebaCargaNube::modulo()
{
    QFETCH(int, resolucion);
    QFETCH(int, efectiva);
    QFETCH(int, pixeles);
    const auto modulo = pdfvrx32::ModuloImpresion::CalcularModulo(resolucion);
    QCOMPARE(modulo.resolucionEfectiva(), efectiva);
    QCOMPARE(modulo.pixelesModulo(), pixeles);
    // A module is at least 0.254 mm whatever the printer.
    QVERIFY(modulo.decimasMilimetro(100.0f) >= 254);
}

QTEST_APPLESS_MAIN(PruebaCargaNube)
#include "tst_carganube.moc"
