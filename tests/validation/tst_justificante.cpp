/*
 * Checks Justificante::ComprobarJustificante on hand-picked numbers and on 300 numbers generated
 * from a fixed seed. A number that passes has 13 digits, starts with 738, and ends in the digit
 * that must be added to the first twelve, read as a number, to reach a multiple of 7. The table
 * also holds texts of other lengths, with blanks, letters or signs, and the rows expect all of
 * them rejected.
 */
#include "validation/Justificante.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstJustificante : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void casos_data();
    void casos();
    void generados();
};

void TstJustificante::casos_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    QTest::newRow("bueno") << u"7380255555556"_s << true;
    QTest::newRow("otro bueno") << u"7380500000011"_s << true;
    QTest::newRow("control erroneo") << u"7380255555555"_s << false;
    QTest::newRow("no empieza por 738") << u"7370255555556"_s << false;
    // Texts that read as a number with the right check but are not 13 digits.
    QTest::newRow("solo cuatro cifras") << u"7385"_s << false;
    QTest::newRow("doce cifras") << u"738025555555"_s << false;
    QTest::newRow("catorce cifras") << u"73802555555560"_s << false;
    QTest::newRow("blanco detras") << u"7380255555556 "_s << false;
    QTest::newRow("blanco delante") << u" 738025555555"_s << false;
    QTest::newRow("letra en medio") << u"7380255A55556"_s << false;
    QTest::newRow("letra de control") << u"738025555555X"_s << false;
    QTest::newRow("control 0 con letra") << u"738000000000X"_s << false;
    QTest::newRow("signo") << u"738-255555556"_s << false;
    QTest::newRow("vacio") << QString() << false;
}

void TstJustificante::casos()
{
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    QCOMPARE(Justificante::ComprobarJustificante(numero), valido);
}

void TstJustificante::generados()
{
    QRandomGenerator azar(738);
    for (int i = 0; i < 300; ++i) {
        // Twelve digits: 7380, then one digit from 2 to 5, because bounded excludes its upper end,
        // then seven random digits padded on the left with zeros.
        const QString doce = u"7380"_s + QString::number(azar.bounded(2, 6)) +
                             QString::number(azar.bounded(10'000'000)).rightJustified(7, u'0');
        const int resto = int(doce.toLongLong() % 7);
        // The control is 0 to 6: a remainder of 3 gives 4, and a remainder of 0 gives 0 rather
        // than 7.
        const int control = resto == 0 ? 0 : 7 - resto;
        const QString bueno = doce + QString::number(control);
        QVERIFY2(Justificante::ComprobarJustificante(bueno), qPrintable(bueno));
        // Every other last digit, 7 to 9 included, must fail, so exactly one of the ten endings
        // passes.
        for (int otro = 0; otro < 10; ++otro) {
            if (otro != control)
                QVERIFY(!Justificante::ComprobarJustificante(doce + QString::number(otro)));
        }
    }
}

QTEST_GUILESS_MAIN(TstJustificante)
#include "tst_justificante.moc"
