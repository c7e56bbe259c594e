/*
 * Checks FicheroCsv. partirLinea splits one line into fields, handling quotes, doubled quotes and
 * trimming, and reports whether the line is well formed. leer reads a whole file into rows and
 * reports whether it exists, whether it was read to the end and, if not, which line stopped it.
 * Each read test first writes raw bytes to a temporary folder, so line ends and encoding are
 * exactly the ones given.
 */
#include "reftables/FicheroCsv.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstFicheroCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partirLinea_data();
    void partirLinea();
    void leer_data();
    void leer();
    void windows1252();
};

void TstFicheroCsv::partirLinea_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("campos");
    QTest::newRow("sencilla") << u"1,ALBACETE"_s << true << QStringList{u"1"_s, u"ALBACETE"_s};
    QTest::newRow("comillas con coma") << u"2,2014,\"BALLESTERO, EL\""_s << true
                                       << QStringList{u"2"_s, u"2014"_s, u"BALLESTERO, EL"_s};
    // Blanks and tabs around an unquoted field are trimmed, while blanks inside it stay.
    QTest::newRow("blancos alrededor") << u"  3 ,\tALICANTE  "_s << true << QStringList{u"3"_s, u"ALICANTE"_s};
    QTest::newRow("blancos dentro se quedan") << u"7,ILLES BALEARS"_s << true
                                              << QStringList{u"7"_s, u"ILLES BALEARS"_s};
    // Outside quotes blanks are dropped; inside them blanks are kept, and so is the comma.
    QTest::newRow("blancos fuera de comillas") << u"4 , \" A, B \" "_s << true << QStringList{u"4"_s, u" A, B "_s};
    // Two quotes inside a quoted field stand for one.
    QTest::newRow("comilla doblada") << u"5,\"DE \"\"LA\"\" MAR\""_s << true
                                     << QStringList{u"5"_s, u"DE \"LA\" MAR"_s};
    // Two commas give three fields, each a null string, and an empty pair of quotes also gives a
    // null string.
    QTest::newRow("campos vacios") << u",,"_s << true << QStringList{QString(), QString(), QString()};
    QTest::newRow("comillas vacias") << u"\"\",X"_s << true << QStringList{QString(), u"X"_s};
    // A quote left open, text after a closing quote, or a quote inside an unquoted field each make
    // the line fail.
    QTest::newRow("comilla sin cerrar") << u"6,\"SIN CERRAR"_s << false << QStringList{};
    QTest::newRow("texto tras la comilla") << u"6,\"A\"B"_s << false << QStringList{};
    QTest::newRow("comilla suelta") << u"6,A\"B"_s << false << QStringList{};
}

void TstFicheroCsv::partirLinea()
{
    QFETCH(QString, linea);
    QFETCH(bool, ok);
    QFETCH(QStringList, campos);
    QStringList leidos;
    QCOMPARE(FicheroCsv::partirLinea(linea, &leidos), ok);
    // Fields are compared only for good lines; after a failure the output is not checked.
    if (ok)
        QCOMPARE(leidos, campos);
}

void TstFicheroCsv::leer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("completa");
    QTest::addColumn<int>("filas");
    QTest::addColumn<int>("lineaDanada");
    // lineaDanada is 0 when the file is read to the end.
    QTest::newRow("CR LF") << QByteArray("1,A\r\n2,B\r\n") << true << 2 << 0;
    QTest::newRow("ultima sin fin de linea") << QByteArray("1,A\r\n2,B") << true << 2 << 0;
    // Empty and blank-only lines are skipped and do not count as rows.
    QTest::newRow("lineas en blanco") << QByteArray("1,A\r\n\r\n  \r\n2,B\r\n") << true << 2 << 0;
    QTest::newRow("vacio") << QByteArray() << true << 0 << 0;
    QTest::newRow("danada en medio") << QByteArray("1,A\r\n2,\"B\r\n3,C\r\n") << false << 1 << 2;
}

void TstFicheroCsv::leer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, completa);
    QFETCH(int, filas);
    QFETCH(int, lineaDanada);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"t.txt"_s);
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    const FicheroCsv::Lectura lectura = FicheroCsv::leer(ruta);
    QVERIFY(lectura.existe);
    QCOMPARE(lectura.completa, completa);
    QCOMPARE(lectura.filas.size(), filas);
    QCOMPARE(lectura.lineaDanada, lineaDanada);
    // The CR of a CR LF ending must not stick to the last field.
    for (const QStringList &campos : lectura.filas)
        QVERIFY(!campos.last().endsWith(QLatin1Char('\r')));

    // A missing file is reported as neither existing nor complete.
    const FicheroCsv::Lectura falta = FicheroCsv::leer(dir.filePath(u"no-esta.txt"_s));
    QVERIFY(!falta.existe);
    QVERIFY(!falta.completa);
}

void TstFicheroCsv::windows1252()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"t.txt"_s);
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The raw byte 0xD1 must come back as Ñ, so the file is decoded as Windows-1252, not as UTF-8.
    f.write("15,A CORU\xD1" "A\r\n");
    f.close();
    const FicheroCsv::Lectura lectura = FicheroCsv::leer(ruta);
    QCOMPARE(lectura.filas.value(0).value(1), u"A CORUÑA"_s);
}

QTEST_GUILESS_MAIN(TstFicheroCsv)
#include "tst_ficherocsv.moc"
