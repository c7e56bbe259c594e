/*
 * Loads the real library and checks what CREARBARRA draws: a one-pixel-high Code 39 picture
 * written to the given file, read back by LectorSimbolos after being stretched tall. The crear
 * helper turns a null path into a null pointer, which lets the rejection cases reach the no-file
 * branch. Besides decoding, the tests check the layout directly and the return codes for
 * characters without a pattern and for paths that cannot be written. That layout is 16 pixels per
 * character, including two framing characters, and 10 runs each.
 */
#include "apoyo/BarrasEstiradas.h"
#include "apoyo/BibliotecaPrueba.h"
#include "barcode/lectura/LectorSimbolos.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// CREARBARRA of the real library, its pictures read back by a real decoder.
class PruebaCrearBarra : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lectura_data();
    void lectura();
    void asteriscoInterior();
    void rechazos_data();
    void rechazos();

private:
    // A null ruta becomes a null pointer rather than an empty string, so the library sees no file
    // name at all.
    int crear(const QByteArray &texto, const QString &ruta);

    // initTestCase fails when this did not load, and QTest then runs no other test, so the others
    // may call its functions freely.
    BibliotecaPrueba m_biblioteca;
    QTemporaryDir m_carpeta;
};

namespace {

// Widths of the alternating runs of a 1-pixel-high picture, starting with black.
QList<int> tramos(const QImage &imagen)
{
    QList<int> anchos;
    bool negro = true;
    int largo = 0;
    for (int x = 0; x < imagen.width(); ++x) {
        const bool pixelNegro = imagen.pixel(x, 0) == qRgb(0, 0, 0);
        // Any pixel that is neither pure black nor pure white empties the whole answer, so the run
        // count in lectura fails on a grey or smoothed picture.
        if (!pixelNegro && imagen.pixel(x, 0) != qRgb(255, 255, 255))
            return {};
        // Runs are taken to start black, so a picture starting white yields a first width of 0,
        // which lectura's 1-or-3 rule rejects.
        if (pixelNegro != negro) {
            anchos.append(largo);
            largo = 0;
            negro = pixelNegro;
        }
        ++largo;
    }
    // The last run has no colour change after it, so it is added here.
    anchos.append(largo);
    return anchos;
}

} // namespace

int PruebaCrearBarra::crear(const QByteArray &texto, const QString &ruta)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    return m_biblioteca.crearBarra()(texto.constData(), ruta.isNull() ? nullptr : nombre.constData());
}

void PruebaCrearBarra::initTestCase()
{
    QVERIFY2(m_biblioteca.cargada(), qPrintable(m_biblioteca.error()));
    QVERIFY(m_carpeta.isValid());
}

void PruebaCrearBarra::lectura_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QByteArray>("leido");
    QTest::newRow("receipt number") << QByteArray("7380212345674") << QByteArray("7380212345674");
    QTest::newRow("every plain character")
        << QByteArray("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%") << QByteArray("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    QTest::newRow("lower case drawn as capitals") << QByteArray("abc-xyz") << QByteArray("ABC-XYZ");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void PruebaCrearBarra::lectura()
{
    QFETCH(QByteArray, texto);
    QFETCH(QByteArray, leido);
    const QString ruta = m_carpeta.filePath(QStringLiteral("CODBAR.BMP"));
    QCOMPARE(crear(texto, ruta), 0);

    const QImage imagen(ruta);
    // "7380212345674" has 13 characters; with the two framing ones that is 15 × 16 = 240 pixels
    // across and one pixel high.
    QCOMPARE(imagen.size(), QSize((texto.size() + 2) * 16, 1));
    // Bar first, every element 1 or 3 pixels, each character closed by a 1-pixel gap.
    const QList<int> anchos = tramos(imagen);
    // Each character is nine elements plus its gap, so runs 9, 19, 29... are gaps. Three wide
    // elements of 3, six narrow of 1 and the 1-pixel gap make 16 pixels.
    QCOMPARE(anchos.size(), (texto.size() + 2) * 10);
    for (qsizetype i = 0; i < anchos.size(); ++i) {
        if (i % 10 == 9)
            QCOMPARE(anchos[i], 1);
        else
            QVERIFY(anchos[i] == 1 || anchos[i] == 3);
    }
    // The empty text draws only the framing characters, so only its layout is checked, not a
    // read-back.
    if (!texto.isEmpty())
        QCOMPARE(LectorSimbolos::leerCode39(BarrasEstiradas::estirar(imagen)), std::optional<QByteArray>(leido));
}

void PruebaCrearBarra::asteriscoInterior()
{
    const QString ruta = m_carpeta.filePath(QStringLiteral("asterisco.bmp"));
    QCOMPARE(crear("A*B", ruta), 0);
    const QImage imagen(ruta);
    // A*B plus the two framing characters is five characters of 16 pixels.
    QCOMPARE(imagen.width(), 5 * 16);
    // The inner "*" is drawn exactly like the start character.
    QCOMPARE(imagen.copy(2 * 16, 0, 16, 1), imagen.copy(0, 0, 16, 1));
}

void PruebaCrearBarra::rechazos_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<int>("codigo");
    // The code gives the position, counted from 1, of the first character without a pattern: "!"
    // is third in "AB!", and a tab is third in "12\t4".
    QTest::newRow("third character has no pattern") << QByteArray("AB!") << QStringLiteral("rechazo.bmp") << 3;
    QTest::newRow("N with tilde first") << QByteArray("\xd1") << QStringLiteral("rechazo.bmp") << 1;
    QTest::newRow("character below space") << QByteArray("12\t4") << QStringLiteral("rechazo.bmp") << 3;
    // Negative codes mark output problems: -1 with no file name, -2 when the file cannot be
    // created.
    QTest::newRow("no file name: no clipboard here") << QByteArray("123") << QString() << -1;
    QTest::newRow("folder missing") << QByteArray("123") << QStringLiteral("no/existe/CODBAR.BMP") << -2;
}

void PruebaCrearBarra::rechazos()
{
    QFETCH(QByteArray, texto);
    QFETCH(QString, fichero);
    QFETCH(int, codigo);
    const QString ruta = fichero.isNull() ? QString() : m_carpeta.filePath(fichero);
    QCOMPARE(crear(texto, ruta), codigo);
    // A rejected call must leave no file behind at the given path.
    QVERIFY(ruta.isNull() || !QFile::exists(ruta));
}

QTEST_GUILESS_MAIN(PruebaCrearBarra)
#include "tst_crearbarra.moc"
