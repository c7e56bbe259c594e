/*
 * Loads the real library and checks CREARPDF end to end: return codes for bad arguments, pictures
 * read back by LectorSimbolos and decoded by LectorCarga, and the module and reported sizes at
 * each printer resolution. It also checks the file kinds chosen by tipo, the EMF form, and that
 * only the two entry points are exported. The crear helper narrows every argument to int16_t,
 * passes a null pointer for a null file name and always gives the library somewhere to write
 * height and width. The print system cannot be reached during the test, so resolution 0 always
 * ends in code 7.
 */
#include "apoyo/BibliotecaPrueba.h"
#include "apoyo/CasosModulo.h"
#include "barcode/lectura/LectorCarga.h"
#include "barcode/lectura/LectorSimbolos.h"
#include "apoyo/TextosNube.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// CREARPDF of the real library, loaded at run time. The test runs with a
// print system that cannot be reached, so "no default printer" is certain.
class PruebaCrearPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void codigos_data();
    void codigos();
    void idaYVuelta_data();
    void idaYVuelta();
    void resolucion_data();
    void resolucion();
    void formatos_data();
    void formatos();
    void metarchivo();
    void soloDosExportaciones();

private:
    // alto and ancho may be left null; local variables then take the sizes, so the library is
    // never handed a null out-pointer.
    int crear(const QByteArray &texto, int columnas, int resolucion, int tipo, const QString &fichero,
              int16_t *alto = nullptr, int16_t *ancho = nullptr);

    BibliotecaPrueba m_biblioteca;
    QTemporaryDir m_carpeta;
};

namespace {

// Width of the first black run of a row: the start pattern's 8-module bar.
int primeraBarra(const QImage &imagen, int fila)
{
    // Skips the white margin (grey above 127), then counts the dark pixels after it; a row with no
    // dark pixel gives 0.
    int x = 0;
    while (x < imagen.width() && qGray(imagen.pixel(x, fila)) > 127)
        ++x;
    int inicio = x;
    while (x < imagen.width() && qGray(imagen.pixel(x, fila)) <= 127)
        ++x;
    return x - inicio;
}

} // namespace

int PruebaCrearPdf::crear(const QByteArray &texto, int columnas, int resolucion, int tipo, const QString &fichero,
                          int16_t *alto, int16_t *ancho)
{
    int16_t altoLocal = -1;
    int16_t anchoLocal = -1;
    const QByteArray nombre = QFile::encodeName(fichero);
    return m_biblioteca.crearPdf()(texto.constData(), int16_t(columnas), int16_t(resolucion), int16_t(tipo),
                                   fichero.isNull() ? nullptr : nombre.constData(), alto ? alto : &altoLocal,
                                   ancho ? ancho : &anchoLocal);
}

void PruebaCrearPdf::initTestCase()
{
    QVERIFY2(m_biblioteca.cargada(), qPrintable(m_biblioteca.error()));
    QVERIFY(m_carpeta.isValid());
}

void PruebaCrearPdf::codigos_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<int>("columnas");
    QTest::addColumn<int>("resolucion");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<int>("codigo");

    const QString bmp = QStringLiteral("nube.bmp");
    // Codes by cause: 1 zero columns, 6 resolution below 300 other than 0, 7 resolution 0 with no
    // default printer, 4 for 31 columns, 2 text too long for the columns, 5 no writable file. The
    // first two rows show columns are checked before any printer is asked.
    QTest::newRow("columns 0") << QByteArray("A") << 0 << 300 << 4 << bmp << 1;
    QTest::newRow("columns 0 before any printer question") << QByteArray("A") << 0 << 0 << 4 << bmp << 1;
    QTest::newRow("resolution 299") << QByteArray("A") << 5 << 299 << 4 << bmp << 6;
    QTest::newRow("negative resolution") << QByteArray("A") << 5 << -3 << 4 << bmp << 6;
    QTest::newRow("resolution 0, no default printer") << QByteArray("A") << 5 << 0 << 4 << bmp << 7;
    QTest::newRow("31 columns") << QByteArray("A") << 31 << 300 << 4 << bmp << 4;
    QTest::newRow("too long for 1 column") << TextosNube::pagina(1).first() << 1 << 300 << 4 << bmp << 2;
    QTest::newRow("no file name: no clipboard here") << QByteArray("A") << 5 << 300 << 0 << QString() << 5;
    QTest::newRow("folder missing") << QByteArray("A") << 5 << 300 << 4 << QStringLiteral("no/existe/nube.bmp") << 5;
}

void PruebaCrearPdf::codigos()
{
    QFETCH(QByteArray, texto);
    QFETCH(int, columnas);
    QFETCH(int, resolucion);
    QFETCH(int, tipo);
    QFETCH(QString, fichero);
    QFETCH(int, codigo);

    const QString ruta = fichero.isNull() ? QString() : m_carpeta.filePath(fichero);
    // Removes any file an earlier row left, so the check below only sees what this call wrote.
    QFile::remove(ruta);
    // Preset to -1 so the checks below prove a failing call writes 0 to both sizes rather than
    // leaving them alone.
    int16_t alto = -1;
    int16_t ancho = -1;
    QCOMPARE(crear(texto, columnas, resolucion, tipo, ruta, &alto, &ancho), codigo);
    QCOMPARE(alto, int16_t(0));
    QCOMPARE(ancho, int16_t(0));
    QVERIFY(ruta.isNull() || !QFile::exists(ruta));
}

void PruebaCrearPdf::idaYVuelta_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<int>("columnas");
    // Bytes of every kind, repeated often enough to be worth coding.
    QByteArray binario;
    // The % 255 + 1 keeps every byte between 1 and 255, so no zero ends the text early; i = 8
    // gives (776 + 1) % 255 + 1 = 13.
    for (int i = 0; i < 400; ++i)
        binario += char(1 + (i * 97 + i / 7) % 255);
    QTest::newRow("empty") << QByteArray() << 14;
    QTest::newRow("short") << QByteArray("7380212345674") << 14;
    QTest::newRow("one value, HE0 form") << QByteArray(40, 'X') << 14;
    QTest::newRow("1300 characters of a declaration") << TextosNube::pagina(3).at(5) << 14;
    QTest::newRow("full chunk that fits only at level 4") << TextosNube::nubeQueNoCabia() << 14;
    QTest::newRow("Windows-1252 letters")
        << QByteArray("NRS=\"MU\xd1OZ PE\xd1" "A JOS\xc9 \xc1NGEL\" \xc0\xc8\xcc\xd2\xd9 \xc4\xcb\xcf\xd6\xdc \x80") << 6;
    QTest::newRow("binary-looking bytes") << binario << 20;
}

void PruebaCrearPdf::idaYVuelta()
{
    QFETCH(QByteArray, texto);
    QFETCH(int, columnas);
    const QString ruta = m_carpeta.filePath(QStringLiteral("PDF.BMP"));
    QCOMPARE(crear(texto, columnas, 300, 4, ruta), 0);

    const QImage imagen(ruta);
    QVERIFY(!imagen.isNull());
    // The decoder reads the file as written and LectorCarga then undoes the payload's packing, so
    // the comparison covers both symbol and payload.
    const auto leido = LectorSimbolos::leerPdf417(imagen);
    QVERIFY(leido.has_value());
    QString error;
    QCOMPARE(LectorCarga::leer(*leido, &error), texto);
}

void PruebaCrearPdf::resolucion_data()
{
    CasosModulo::filas();
}

void PruebaCrearPdf::resolucion()
{
    QFETCH(int, resolucion);
    QFETCH(int, efectiva);
    QFETCH(int, pixeles);
    const QString ruta = m_carpeta.filePath(QStringLiteral("res.bmp"));
    int16_t alto = 0;
    int16_t ancho = 0;
    // The first dark run of the middle row is the start pattern's 8-module bar, so its width is 8
    // module widths, e.g. 24 pixels for a 3-pixel module.
    QCOMPARE(crear("7380212345674", 3, resolucion, 4, ruta, &alto, &ancho), 0);

    const QImage imagen(ruta);
    QCOMPARE(primeraBarra(imagen, imagen.height() / 2), 8 * pixeles);
    // Dots per metre × 0.0254 gives dots per inch, so the file must declare the effective
    // resolution, not the one asked for.
    QCOMPARE(qRound(imagen.dotsPerMeterX() * 0.0254), efectiva);
    // Reported sizes are the picture's, in tenths of a millimetre.
    QVERIFY(qAbs(ancho - imagen.width() * 254.0 / efectiva) <= 1.0);
    // At 300 dpi a 600-pixel-wide picture is 600 × 254 / 300 = 508 tenths of a millimetre; one
    // tenth of slack covers rounding to whole tenths.
    QVERIFY(qAbs(alto - imagen.height() * 254.0 / efectiva) <= 1.0);
    QVERIFY(LectorSimbolos::leerPdf417(imagen).has_value());
}

void PruebaCrearPdf::formatos_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("firma");
    QTest::newRow("0 BMP") << 0 << QByteArray("BM");
    QTest::newRow("2 TIFF") << 2 << QByteArray("II*\0", 4);
    QTest::newRow("3 PCX") << 3 << QByteArray("\x0a\x05\x01\x01", 4);
    // A tipo with no format of its own falls back to BMP, as 9 shows.
    QTest::newRow("9 unknown kind keeps BMP") << 9 << QByteArray("BM");
}

void PruebaCrearPdf::formatos()
{
    QFETCH(int, tipo);
    QFETCH(QByteArray, firma);
    const QString ruta = m_carpeta.filePath(QStringLiteral("formato.%1").arg(tipo));
    const QByteArray texto = "DEC ADM=\"35001\" NDE=\"7380212345674\"";
    QCOMPARE(crear(texto, 6, 300, tipo, ruta), 0);

    QFile fichero(ruta);
    QVERIFY(fichero.open(QIODevice::ReadOnly));
    QVERIFY(fichero.read(firma.size()) == firma);
    fichero.close();

    // Read back by an outside reader of these formats, where there is one.
    // Python's imaging library, because ImageMagick 6 reads 1-bit PCX with
    // black and white swapped against the format's own convention.
    const QString python = QStringLiteral("/usr/bin/python3");
    // The one-line import exits non-zero when the module is missing, which skips the rest instead
    // of failing it.
    if (QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import PIL")}) != 0)
        QSKIP("Python's imaging library is not installed");
    const QString png = ruta + QStringLiteral(".png");
    // Converting to PNG lets QImage load kinds it may have no plugin for, such as PCX, before
    // decoding.
    QCOMPARE(QProcess::execute(python, {QStringLiteral("-c"),
                                        QStringLiteral("import sys; from PIL import Image; "
                                                       "Image.open(sys.argv[1]).save(sys.argv[2])"),
                                        ruta, png}),
             0);
    const auto leido = LectorSimbolos::leerPdf417(QImage(png));
    QVERIFY(leido.has_value());
    QCOMPARE(LectorCarga::leer(*leido), texto);
}

void PruebaCrearPdf::metarchivo()
{
    const QString ruta = m_carpeta.filePath(QStringLiteral("nube.emf"));
    const QByteArray texto = "7380212345674";
    QCOMPARE(crear(texto, 4, 300, 1, ruta), 0);
    QFile fichero(ruta);
    QVERIFY(fichero.open(QIODevice::ReadOnly));
    const QByteArray emf = fichero.readAll();

    // Reads a little-endian 32-bit word at a byte offset; every EMF field used below is one.
    const auto u32 = [&emf](qsizetype posicion) { return qFromLittleEndian<quint32>(emf.constData() + posicion); };
    QCOMPARE(u32(0), 1u);                 // header record
    QCOMPARE(u32(40), 0x464D4520u);       // " EMF"
    // The header's word at offset 48 is the file's total byte count and must match what was read.
    QCOMPARE(qsizetype(u32(48)), emf.size());

    // Walk the records to the end record; the bitmap one holds the picture.
    QImage imagen;
    quint32 registros = 0;
    quint32 tipo = 0;
    // Each record's second word is its size, so adding it steps to the next record; the non-zero
    // check at the loop's end fails the test instead of looping forever on a zero size.
    for (qsizetype posicion = 0; posicion < emf.size(); posicion += u32(posicion + 4)) {
        tipo = u32(posicion);
        ++registros;
        if (tipo == 81) { // StretchDIBits
            // A StretchDIBits record keeps the offsets and sizes of its bitmap header and of its
            // pixel bits, measured from the record's start, at 48, 52, 56 and 60.
            const quint32 info = u32(posicion + 48);
            const quint32 largoInfo = u32(posicion + 52);
            const quint32 bits = u32(posicion + 56);
            const quint32 largoBits = u32(posicion + 60);
            // A BMP file is the DIB with a 14-byte file header in front: "BM", total size, a zero
            // reserved word and the offset of the bits, 14 plus the info header's length, so 62
            // for a 48-byte one.
            QByteArray bmp("BM");
            const quint32 cabecera = 14 + largoInfo;
            for (const quint32 valor : {cabecera + largoBits, 0u, cabecera}) {
                char le[4];
                qToLittleEndian(valor, le);
                bmp.append(le, 4);
            }
            bmp += emf.mid(posicion + info, largoInfo) + emf.mid(posicion + bits, largoBits);
            imagen = QImage::fromData(bmp, "BMP");
        }
        QVERIFY(u32(posicion + 4) > 0);
    }
    // The walk must end on the end-of-file record, and the records counted must equal the header's
    // count at offset 52.
    QCOMPARE(tipo, 14u); // end of file
    QCOMPARE(registros, u32(52));
    const auto leido = LectorSimbolos::leerPdf417(imagen);
    QVERIFY(leido.has_value());
    QCOMPARE(LectorCarga::leer(*leido), texto);
}

void PruebaCrearPdf::soloDosExportaciones()
{
    // Everything else stays hidden, so callers cannot come to rely on it.
    QProcess nm;
    // nm -D --defined-only lists the shared library's defined dynamic symbols, and a missing nm
    // program fails to start, which skips the test. Lines with three fields are address, kind and
    // name, and only the name is kept; shorter lines such as the blank last one are ignored.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QDir(BibliotecaPrueba::carpeta()).absoluteFilePath(QStringLiteral("libpdfvrx32.so"))});
    if (!nm.waitForStarted())
        QSKIP("nm is not installed");
    QVERIFY(nm.waitForFinished());
    QCOMPARE(nm.exitCode(), 0);
    QStringList nombres;
    for (const QByteArray &linea : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> campos = linea.simplified().split(' ');
        if (campos.size() == 3)
            nombres << QString::fromLatin1(campos[2]);
    }
    nombres.sort();
    QCOMPARE(nombres, QStringList({QStringLiteral("CREARBARRA"), QStringLiteral("CREARPDF")}));
}

QTEST_GUILESS_MAIN(PruebaCrearPdf)
#include "tst_crearpdf.moc"
