/*
 * Runs PuenteImagenes against the barcode library found by BibliotecaPrueba::carpeta(), and also
 * against an empty folder and an incomplete library. Each call writes its picture into the test's
 * temporary folder. The test loads that file, scales it the way a page prints it, reads the symbol
 * back with LectorSimbolos and decodes it. It then checks the result against the bytes that went
 * in and against the box CajaImpresa gives. The failure cases check the exact text of error() and
 * that no picture file is left behind. Every path is built inside m_carpeta, so initTestCase must
 * pass first.
 */
#include "submission/bridge/PuenteImagenes.h"
#include "apoyo/BarrasEstiradas.h"
#include "apoyo/BibliotecaPrueba.h"
#include "apoyo/CajaImpresa.h"
#include "barcode/lectura/LectorCarga.h"
#include "barcode/lectura/LectorSimbolos.h"
#include "apoyo/TextosNube.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// The program's bridge to the barcode library, with the library of this build.
class PruebaPuenteImagenes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paginaCompleta_data();
    void paginaCompleta();
    void simboloMasAlto();
    void codigoBarras();
    void sinBiblioteca();
    void bibliotecaIncompleta();
    void errores_data();
    void errores();

private:
    // Holds every file the tests write. Each test builds its paths from it, so no file outside
    // this folder is touched.
    QTemporaryDir m_carpeta;
};

void PruebaPuenteImagenes::initTestCase()
{
    QVERIFY(m_carpeta.isValid());
}

void PruebaPuenteImagenes::paginaCompleta_data()
{
    QTest::addColumn<QByteArray>("texto");
    // Eleven pages' worth of chunks, first with the default names and then with random letters. A
    // final row reuses a single chunk that once did not fit. paginaCompleta requires every chunk
    // to be exactly 1300 bytes.
    const QList<QByteArray> textos = TextosNube::pagina(11);
    for (qsizetype k = 0; k < textos.size(); ++k)
        QTest::newRow(qPrintable(QStringLiteral("chunk %1").arg(k + 1))) << textos[k];
    const QList<QByteArray> alAzar = TextosNube::pagina(11, TextosNube::Nombres::AlAzar);
    for (qsizetype k = 0; k < alAzar.size(); ++k)
        QTest::newRow(qPrintable(QStringLiteral("random letters, chunk %1").arg(k + 1))) << alAzar[k];
    QTest::newRow("chunk of the fault report") << TextosNube::nubeQueNoCabia();
}

void PruebaPuenteImagenes::paginaCompleta()
{
    // One bridge for the whole page, as the page builder uses it.
    static PuenteImagenes puente(BibliotecaPrueba::carpeta());
    QFETCH(QByteArray, texto);
    QCOMPARE(texto.size(), 1300);
    const QString ruta = m_carpeta.filePath(QStringLiteral("PDF.BMP"));
    // The second argument is the number that the error messages quote, as the 7 in errores shows.
    QVERIFY2(puente.ImagenNubePuntos(texto, 1, ruta), qPrintable(puente.error()));
    QVERIFY(puente.error().isEmpty());

    const QImage imagen(ruta);
    // The file is removed as soon as it is loaded, so the next row's call writes the same path
    // afresh.
    QVERIFY(QFile::remove(ruta));
    // Drawn at its own resolution the picture does not spill over its box.
    const QSize caja = CajaImpresa::caja(PuenteImagenes::kResolucionNube);
    QVERIFY2(imagen.width() <= caja.width() && imagen.height() <= caja.height(),
             qPrintable(QStringLiteral("%1 x %2 px").arg(imagen.width()).arg(imagen.height())));

    // Centred in its box at its own size, as the page prints it, and
    // stretched to the box, as a driver that scales pictures would.
    for (const auto escala : {CajaImpresa::Escala::Centrar, CajaImpresa::Escala::Estirar}) {
        // Both scalings must decode to exactly the original bytes. A picture that only reads when
        // drawn one way fails here.
        const QImage impresa = CajaImpresa::pintar(imagen, escala, escala == CajaImpresa::Escala::Estirar);
        const auto leido = LectorSimbolos::leerPdf417(impresa);
        QVERIFY(leido.has_value());
        QCOMPARE(LectorCarga::leer(*leido), texto);
    }
}

void PruebaPuenteImagenes::simboloMasAlto()
{
    // 14 columns hold at most 66 rows (928 codewords): the tallest picture
    // the bridge can get must still fit the box, and a full page reaches it.
    PuenteImagenes puente(BibliotecaPrueba::carpeta());
    const QString ruta = m_carpeta.filePath(QStringLiteral("PDF.BMP"));
    QSize mayor;
    for (const QByteArray &texto : TextosNube::pagina(11)) {
        QVERIFY2(puente.ImagenNubePuntos(texto, 1, ruta), qPrintable(puente.error()));
        mayor = mayor.expandedTo(QImage(ruta).size());
    }
    // 66 rows of 4 pixels and a quiet zone of one 3-pixel module above and
    // below; 307 modules of 3 pixels and two modules either side.
    QCOMPARE(mayor, QSize(933, 270));
    const QSize caja = CajaImpresa::caja(PuenteImagenes::kResolucionNube);
    QCOMPARE(caja, QSize(953, 275));
    QVERIFY(mayor.width() <= caja.width() && mayor.height() <= caja.height());
}

void PruebaPuenteImagenes::codigoBarras()
{
    PuenteImagenes puente(BibliotecaPrueba::carpeta());
    const QString ruta = m_carpeta.filePath(QStringLiteral("CODBAR.BMP"));
    QVERIFY2(puente.ImagenCodigoBarras("7380212345674", ruta), qPrintable(puente.error()));
    const QImage imagen(ruta);
    // The whole optional is compared, so a symbol that cannot be read, giving an empty result,
    // fails as surely as a wrong number.
    QCOMPARE(LectorSimbolos::leerCode39(BarrasEstiradas::estirar(imagen)),
             std::optional<QByteArray>("7380212345674"));
}

void PruebaPuenteImagenes::sinBiblioteca()
{
    // The "vacia" folder is never created, so the library cannot be loaded. Each failing call
    // replaces the message left by the previous one.
    PuenteImagenes puente(m_carpeta.filePath(QStringLiteral("vacia")));
    const QString ruta = m_carpeta.filePath(QStringLiteral("nada.bmp"));
    QVERIFY(!puente.ImagenNubePuntos("A", 1, ruta));
    QVERIFY(puente.error().startsWith(QStringLiteral("No se puede cargar la biblioteca de códigos de barras")));
    QVERIFY(puente.error().contains(QStringLiteral("libpdfvrx32.so")));
    QVERIFY(!puente.ImagenCodigoBarras("1", ruta));
    QVERIFY(puente.error().startsWith(QStringLiteral("No se puede cargar")));
    QVERIFY(!QFile::exists(ruta));
}

void PruebaPuenteImagenes::bibliotecaIncompleta()
{
    // PDFVRX32_INCOMPLETA is a path fixed at build time to a library that loads but lacks
    // CREARPDF.
    PuenteImagenes puente(QStringLiteral(PDFVRX32_INCOMPLETA));
    const QString ruta = m_carpeta.filePath(QStringLiteral("incompleta.bmp"));
    QVERIFY(!puente.ImagenNubePuntos("A", 1, ruta));
    QVERIFY(puente.error().startsWith(QStringLiteral("La biblioteca de códigos de barras")));
    QVERIFY(puente.error().endsWith(QStringLiteral("no contiene la función CREARPDF.")));
    // Success reported with no picture behind it is still a failure.
    QVERIFY(!puente.ImagenCodigoBarras("1", ruta));
    QCOMPARE(puente.error(), QStringLiteral("La biblioteca de códigos de barras no ha creado el fichero \"%1\".")
                                 .arg(QDir::toNativeSeparators(ruta)));
}

void PruebaPuenteImagenes::errores_data()
{
    QTest::addColumn<bool>("nube");
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QString>("mensaje");

    QByteArray demasiado;
    // Four pages' chunks joined into one text, more than a 14-column symbol holds.
    for (const QByteArray &texto : TextosNube::pagina(4))
        demasiado += texto;
    QTest::newRow("dot cloud too long") << true << demasiado << QStringLiteral("PDF.BMP")
                                        << QStringLiteral("No se ha podido generar la nube de puntos 7: el texto no "
                                                          "cabe en un símbolo de 14 columnas.");
    QTest::newRow("dot cloud file") << true << QByteArray("A") << QStringLiteral("falta/PDF.BMP")
                                    << QStringLiteral("No se ha podido generar la nube de puntos 7: no se ha podido "
                                                      "crear el fichero \"%1\".");
    // Positions are counted from 1: after the five digits "73802" the odd byte is the 6th
    // character.
    QTest::newRow("bar code character") << false << QByteArray("73802\xd1" "2345674") << QStringLiteral("CODBAR.BMP")
                                        << QStringLiteral("No se ha podido generar el código de barras: el carácter "
                                                          "\"Ñ\" (posición 6) no se puede representar en Code 39.");
    // After the four digits "7380" the odd byte is the 5th character, quoted in the message as
    // shown.
    QTest::newRow("bar code character outside Latin-1")
        << false << QByteArray("7380\x80" "212345674") << QStringLiteral("CODBAR.BMP")
        << QStringLiteral("No se ha podido generar el código de barras: el carácter "
                          "\"€\" (posición 5) no se puede representar en Code 39.");
    // The "falta" subfolder is never created, so writing the picture into it fails.
    QTest::newRow("bar code file") << false << QByteArray("7380212345674") << QStringLiteral("falta/CODBAR.BMP")
                                   << QStringLiteral("No se ha podido generar el código de barras: no se ha podido "
                                                     "escribir la imagen en \"%1\".");
}

void PruebaPuenteImagenes::errores()
{
    QFETCH(bool, nube);
    QFETCH(QByteArray, texto);
    QFETCH(QString, fichero);
    QFETCH(QString, mensaje);
    PuenteImagenes puente(BibliotecaPrueba::carpeta());
    const QString ruta = m_carpeta.filePath(fichero);
    // Any leftover from an earlier row is removed first, so the final existence check is about
    // this call alone.
    QFile::remove(ruta);
    QVERIFY(!(nube ? puente.ImagenNubePuntos(texto, 7, ruta) : puente.ImagenCodigoBarras(texto, ruta)));
    // Messages with %1 take the path exactly as passed. bibliotecaIncompleta, by contrast, expects
    // native separators.
    QCOMPARE(puente.error(), mensaje.contains(QStringLiteral("%1")) ? mensaje.arg(ruta) : mensaje);
    QVERIFY(!QFile::exists(ruta));
}

QTEST_GUILESS_MAIN(PruebaPuenteImagenes)
#include "tst_puenteimagenes.moc"
