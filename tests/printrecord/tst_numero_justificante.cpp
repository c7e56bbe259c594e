/*
 * Checks NumeroJustificante. componer builds a 13-digit number from a type digit and a seven-digit
 * random part, GenerarNumeroJustificante draws such numbers, and PieJustificante lays a number out
 * as a 33-character footer. Generated numbers must also pass Justificante::ComprobarJustificante,
 * so both must agree on the final check digit.
 */
#include "printrecord/NumeroJustificante.h"
#include "validation/Justificante.h"

#include <QSet>
#include <QTest>

class TstNumeroJustificante : public QObject
{
    Q_OBJECT

private slots:
    void componer_data();
    void componer();
    void diezMilNumeros_data();
    void diezMilNumeros();
    void pie_data();
    void pie();
};

void TstNumeroJustificante::componer_data()
{
    QTest::addColumn<QChar>("tipo");
    QTest::addColumn<int>("aleatorio");
    QTest::addColumn<QString>("esperado");

    // Each result is "7380", then the type digit, then the random part zero-padded to seven
    // digits, then one check digit. Type 2 with 0 gives 7380 2 0000000 4, thirteen characters in
    // all.
    QTest::newRow("impresión, cero") << QChar(u'2') << 0 << "7380200000004";
    QTest::newRow("presentación, máximo") << QChar(u'5') << 9999999 << "7380599999990";
    QTest::newRow("presentación") << QChar(u'5') << 1234567 << "7380512345674";
    // Bad input gives an empty string, not a number. This covers a type that is not a digit, and a
    // random part of 10000000, which needs eight digits and so goes past the widest value 9999999.
    QTest::newRow("tipo no numérico") << QChar(u'X') << 1 << "";
    QTest::newRow("aleatorio excesivo") << QChar(u'2') << 10000000 << "";
}

void TstNumeroJustificante::componer()
{
    QFETCH(QChar, tipo);
    QFETCH(int, aleatorio);
    QFETCH(QString, esperado);
    QCOMPARE(NumeroJustificante::componer(tipo, aleatorio), esperado);
}

void TstNumeroJustificante::diezMilNumeros_data()
{
    QTest::addColumn<QChar>("tipo");
    QTest::newRow("impresión") << NumeroJustificante::kTipoImpresion;
    QTest::newRow("presentación") << NumeroJustificante::kTipoPresentacion;
}

void TstNumeroJustificante::diezMilNumeros()
{
    QFETCH(QChar, tipo);
    QSet<QString> distintos;
    // Ten thousand draws per type, each checked for length, digits only, the 7380-plus-type prefix
    // and a valid check digit.
    for (int i = 0; i < 10000; ++i) {
        const QString n = NumeroJustificante::GenerarNumeroJustificante(tipo);
        QCOMPARE(n.size(), 13);
        for (QChar c : n)
            QVERIFY2(c >= QLatin1Char('0') && c <= QLatin1Char('9'), qPrintable(n));
        QVERIFY2(n.startsWith(QStringLiteral("7380") + tipo), qPrintable(n));
        QVERIFY2(Justificante::ComprobarJustificante(n), qPrintable(n));
        distintos.insert(n);
    }
    // A generator re-seeded from the clock on every call would give the same
    // number over and over.
    QVERIFY2(distintos.size() > 9900, qPrintable(QString::number(distintos.size())));
}

void TstNumeroJustificante::pie_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("esperado");
    // The first twelve digits are spaced one apart from column 2 to column 24. The check digit
    // stands three blanks later at column 28, and blanks pad the rest to 33.
    QTest::newRow("13 cifras") << "7380212345676" << "  7 3 8 0 2 1 2 3 4 5 6 7   6    ";
    // An empty number still yields the full width, all blanks.
    QTest::newRow("vacío") << "" << QString(33, QLatin1Char(' '));
}

void TstNumeroJustificante::pie()
{
    QFETCH(QString, numero);
    QFETCH(QString, esperado);
    QCOMPARE(NumeroJustificante::PieJustificante(numero), esperado);
    // Pins the footer width at 33, so a data row and the code cannot drift to another width
    // together.
    QCOMPARE(esperado.size(), 33);
}

QTEST_GUILESS_MAIN(TstNumeroJustificante)
#include "tst_numero_justificante.moc"
