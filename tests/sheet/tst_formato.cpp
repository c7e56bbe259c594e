/*
 * Checks FormatoEspanol's conversions between numbers or dates and Spanish-style text, with a dot
 * for thousands, a comma for decimals and day/month/year dates. numero rounds to the requested
 * decimals. leerNumero reports success through its return value and writes the value through a
 * pointer. leerFecha gives an invalid date for other layouts. No widgets are involved, so a core
 * application is enough.
 */
#include "sheet/FormatoEspanol.h"

#include <QtTest>

class TstFormato : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numero_data();
    void numero();
    void leerNumero_data();
    void leerNumero();
    void fechas();
};

void TstFormato::numero_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("miles") << 1234.5 << 2 << QStringLiteral("1.234,50");
    QTest::newRow("millones") << 1234567.891 << 2 << QStringLiteral("1.234.567,89");
    QTest::newRow("cero") << 0.0 << 2 << QStringLiteral("0,00");
    QTest::newRow("negativo") << -1000.0 << 2 << QStringLiteral("-1.000,00");
    // A negative value that rounds to zero prints without a minus sign.
    QTest::newRow("negativo que redondea a cero") << -0.001 << 2 << QStringLiteral("0,00");
    QTest::newRow("sin decimales") << 999.0 << 0 << QStringLiteral("999");
    QTest::newRow("cien mil") << 100000.0 << 0 << QStringLiteral("100.000");
}

void TstFormato::numero()
{
    QFETCH(double, valor);
    QFETCH(int, decimales);
    QFETCH(QString, esperado);
    QCOMPARE(FormatoEspanol::numero(valor, decimales), esperado);
}

void TstFormato::leerNumero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("valor");
    QTest::newRow("con miles") << QStringLiteral("1.234,56") << true << 1234.56;
    QTest::newRow("sin miles") << QStringLiteral("1234,5") << true << 1234.5;
    // Thousands dots are optional, and a leading comma reads as zero units. An empty text, a lone
    // comma, a second comma or a letter makes the read fail.
    QTest::newRow("solo decimales") << QStringLiteral(",5") << true << 0.5;
    QTest::newRow("negativo") << QStringLiteral("-12") << true << -12.0;
    QTest::newRow("vacio") << QString() << false << 0.0;
    QTest::newRow("solo coma") << QStringLiteral(",") << false << 0.0;
    QTest::newRow("dos comas") << QStringLiteral("1,2,3") << false << 0.0;
    QTest::newRow("letras") << QStringLiteral("12a") << false << 0.0;
}

void TstFormato::leerNumero()
{
    QFETCH(QString, texto);
    QFETCH(bool, ok);
    QFETCH(double, valor);
    double leido = 0;
    QCOMPARE(FormatoEspanol::leerNumero(texto, &leido), ok);
    // The value is compared only on success, since nothing is asserted about it after a failure.
    if (ok)
        QCOMPARE(leido, valor);
}

void TstFormato::fechas()
{
    QCOMPARE(FormatoEspanol::fecha(QDate(2021, 2, 3)), QStringLiteral("03/02/2021"));
    QCOMPARE(FormatoEspanol::leerFecha(QStringLiteral("03/02/2021")), QDate(2021, 2, 3));
    QVERIFY(!FormatoEspanol::leerFecha(QStringLiteral("2021-02-03")).isValid());
}

QTEST_GUILESS_MAIN(TstFormato)
#include "tst_formato.moc"
