/*
 * Checks the amount helpers in Importe. ValorImporte turns Spanish-style text, with points for
 * thousands and a comma for decimals, into a value rounded to cents. FormatearImporte turns a
 * value back into display text, and QuitarSeparadoresMiles strips the thousands points. Table rows
 * pin each edge case. A seeded pseudo-random run compares ValorImporte with std::from_chars
 * reading the same digits written with a decimal point. Every function is called without an
 * application object.
 */
#include "sheet/Importe.h"

#include <QtTest>

#include <cmath>
#include <charconv>

class TstImporte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valorImporte_data();
    void valorImporte();
    void formatear_data();
    void formatear();
    void igualQueLaLecturaGeneral();
};

void TstImporte::valorImporte_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    // Text with no digits, or text that breaks the pattern, reads as 0 rather than failing; later
    // rows such as "12a", "1e5" and "1 234,56" expect the same.
    QTest::newRow("vacio") << "" << 0.0;
    QTest::newRow("coma sola") << "," << 0.0;
    QTest::newRow("guion") << "-" << 0.0;
    QTest::newRow("decimal") << "1234,5" << 1234.5;
    QTest::newRow("con miles") << "1.234,56" << 1234.56;
    // Values keep two decimals and halves go up, so 2,345 reads as 2.35 and 0,005 as 0.01.
    QTest::newRow("redondea a dos") << "2,345" << 2.35;
    QTest::newRow("coma inicial") << ",5" << 0.5;
    QTest::newRow("ilegible") << "12a" << 0.0;
    QTest::newRow("trece cifras") << "1234567890123" << 1234567890123.0;
    // With a decimal comma, an integer part above 1e12 loses its decimals: 1234567890123,75 reads
    // as 1234567890123, while 1e12 itself and 999999999999,99 keep theirs.
    QTest::newRow("sobre el limite con decimales") << "1234567890123,75" << 1234567890123.0;
    QTest::newRow("limite") << "1000000000000" << 1e12;
    QTest::newRow("bajo el limite") << "999999999999,99" << 999999999999.99;
    QTest::newRow("limite con miles") << "1.000.000.000.000" << 1e12;
    QTest::newRow("limite con punto decimal") << "1000000000000.5" << 1000000000000.5;
    QTest::newRow("limite negativo") << "-1000000000000" << -1e12;
    QTest::newRow("blancos alrededor") << " \t 1.234,56  " << 1234.56;
    QTest::newRow("blanco dentro") << "1 234,56" << 0.0;
    QTest::newRow("negativo") << "-1.234,5" << -1234.5;
    QTest::newRow("mas delante") << "+12,5" << 12.5;
    QTest::newRow("signo solo") << "+" << 0.0;
    QTest::newRow("dos signos") << "-+5" << 0.0;
    QTest::newRow("dos comas") << "1,2,3" << 0.0;
    QTest::newRow("punto tras la coma") << "1,2.3" << 0.0;
    // The position of thousands points is not checked, so "1..2.3,4" reads as 123.4; a point after
    // the comma still spoils the text.
    QTest::newRow("puntos en cualquier sitio") << "1..2.3,4" << 123.4;
    QTest::newRow("punto solo") << "." << 0.0;
    QTest::newRow("coma final") << "12," << 12.0;
    QTest::newRow("exponente") << "1e5" << 0.0;
    QTest::newRow("cifras arabigas") << QString::fromUtf8("\u0661\u0662") << 0.0;
    QTest::newRow("redondeo hacia arriba") << "0,005" << 0.01;
    QTest::newRow("ceros delante bajo el limite") << "0001234567890,12" << 1234567890.12;
    QTest::newRow("ceros delante del limite") << "00001000000000000" << 1e12;
    QTest::newRow("ceros delante, mas de quince cifras") << "00999999999999,99" << 999999999999.99;
    QTest::newRow("tres decimales con miles") << "1.234,565" << 1234.57;
    QTest::newRow("cero negativo") << "-0,00" << 0.0;
    // Eighty ones followed by ",5" still read as a number near 1.11e79, so length alone does not
    // make text unreadable.
    QTest::newRow("muy largo") << QString(80, QLatin1Char('1')) + QStringLiteral(",5") << 1.1111111111111111e79;
}

void TstImporte::valorImporte()
{
    QFETCH(QString, texto);
    QFETCH(double, valor);
    // QCOMPARE on doubles is QtTest's fuzzy comparison, unlike the exact == in
    // igualQueLaLecturaGeneral.
    QCOMPARE(Importe::ValorImporte(texto), valor);
}

// Amounts of every length, with none to three decimals and with thousands
// points, read as the general conversion of the Spanish text reads them.
void TstImporte::igualQueLaLecturaGeneral()
{
    // With a fixed seed every run draws the same 20000 amounts, so a failure names text that can
    // be reproduced.
    quint64 semilla = 88172645463325252ull;
    for (int vuelta = 0; vuelta < 20000; ++vuelta) {
        // A shift-and-xor step advances the 64-bit state; the lines below read different bit
        // ranges of it for each choice.
        semilla ^= semilla << 13;
        semilla ^= semilla >> 7;
        semilla ^= semilla << 17;
        const int cifras = 1 + int(semilla % 12);
        const int decimales = int((semilla >> 8) % 4);
        const bool negativo = (semilla >> 16) % 5 == 0;
        // Keeps the last cifras digits of a number below 1e12, or all of it when it is shorter:
        // 4567 with cifras 5 stays "4567", and with cifras 2 gives "67".
        const QString entera = QString::number((semilla >> 20) % 1'000'000'000'000ull).right(cifras);
        // Adding 1000 forces four digits so that right() keeps leading zeros: a draw of 5 gives
        // "1005", which yields "05" with two decimals and an empty string with none.
        const QString fraccion = QString::number(1000 + (semilla >> 44) % 1000).right(decimales);
        QString conMiles;
        for (int i = 0; i < entera.size(); ++i) {
            // A point goes before every digit whose count of remaining digits is a multiple of
            // three, so "1234567" becomes "1.234.567".
            if (i > 0 && (entera.size() - i) % 3 == 0)
                conMiles += QLatin1Char('.');
            conMiles += entera.at(i);
        }
        const QString signo = negativo ? QStringLiteral("-") : QString();
        const QString texto = signo + conMiles + (decimales ? QLatin1Char(',') + fraccion : QString());
        // The same digits without thousands points and with a point before the fraction, the form
        // std::from_chars reads regardless of locale.
        const QByteArray general = (signo + entera + QLatin1Char('.') + fraccion).toLatin1();
        double leido = 0;
        std::from_chars(general.constData(), general.constData() + general.size(), leido);
        // Rounds the reference to the nearest cent, with halves away from zero: -3.456 gives
        // round(-345.6) = -346, then -3.46.
        const double esperado = std::round(leido * 100.0) / 100.0;
        QVERIFY2(Importe::ValorImporte(texto) == esperado, qPrintable(texto));
    }
}

void TstImporte::formatear_data()
{
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<bool>("soloLectura");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("miles y dos decimales") << "1234,5" << false << "1.234,50";
    // A zero value, including what unreadable text reads as, is shown as an empty field.
    QTest::newRow("cero queda vacio") << "0" << false << "";
    QTest::newRow("ilegible queda vacio") << ",," << false << "";
    // Above the 1e12 limit an editable field shows the bare integer, with no grouping or decimals;
    // a read-only field groups it and adds ",00".
    QTest::newRow("trece cifras sin tocar") << "1234567890123" << false << "1234567890123";
    QTest::newRow("sobre el limite pierde decimales") << "1234567890123,75" << false << "1234567890123";
    QTest::newRow("solo lectura sobre el limite") << "1234567890123" << true << "1.234.567.890.123,00";
    QTest::newRow("ya formateado") << "1.234,50" << false << "1.234,50";
    QTest::newRow("millones") << "1234567,891" << false << "1.234.567,89";
}

void TstImporte::formatear()
{
    QFETCH(QString, escrito);
    QFETCH(bool, soloLectura);
    QFETCH(QString, mostrado);
    QCOMPARE(Importe::FormatearImporte(Importe::ValorImporte(escrito), soloLectura), mostrado);
    // This check does not depend on the row and repeats with each one: the points go and the
    // decimal comma stays.
    QCOMPARE(Importe::QuitarSeparadoresMiles(QStringLiteral("1.234.567,89")), QStringLiteral("1234567,89"));
}

// No QApplication is created, so nothing tested here may need one.
QTEST_APPLESS_MAIN(TstImporte)
#include "tst_importe.moc"
