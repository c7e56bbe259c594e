/*
 * Table-driven checks of FormatoImpresion's two formatters. FormatearCampoFijo's modo picks how a
 * field is padded or converted, and its flag reports failure. FormatearNumero writes a double in
 * Spanish notation. Each row gives the exact expected text, so the rows also record the field
 * layouts.
 */
#include "printrecord/FormatoImpresion.h"

#include <QTest>

class TstFormatoImpresion : public QObject
{
    Q_OBJECT

private slots:
    void campoFijo_data();
    void campoFijo();
    void campoFijoRecortaElTextoDelLlamador();
    void numero_data();
    void numero();
};

void TstFormatoImpresion::campoFijo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("ok");

    // Mode 0 trims the text and pads it on the right with spaces up to the width.
    QTest::newRow("0 relleno") << "  ABC " << 5 << 0 << "ABC  " << true;
    QTest::newRow("0 vacío") << "" << 3 << 0 << "   " << true;
    // Mode 1 reads a whole number and pads it on the left with zeros; extra leading zeros are
    // dropped to fit, and text that is not a number comes back unchanged with the flag false.
    QTest::newRow("1 ceros") << "12" << 5 << 1 << "00012" << true;
    QTest::newRow("1 vacío") << "" << 5 << 1 << "00000" << true;
    QTest::newRow("1 ceros de más") << "000012" << 5 << 1 << "00012" << true;
    QTest::newRow("1 provincia") << " 7 " << 2 << 1 << "07" << true;
    QTest::newRow("1 no numérico se conserva") << "AB" << 5 << 1 << "AB" << false;

    // Mode 2 ignores the width and writes a sign character and 14 digits of cents: 1.234,56 is
    // 123456 cents, written as a space and 00000000123456. Halves round away from zero, and 1,005
    // giving 101 shows the rounding works on the decimal text rather than on a binary double.
    QTest::newRow("2 miles") << "1.234,56" << 0 << 2 << " 00000000123456" << true;
    QTest::newRow("2 vacío") << "" << 0 << 2 << " 00000000000000" << true;
    QTest::newRow("2 cero") << "0,00" << 0 << 2 << " 00000000000000" << true;
    QTest::newRow("2 negativo") << "-12,5" << 0 << 2 << "-00000000001250" << true;
    QTest::newRow("2 redondeo alejado de cero") << "0,005" << 0 << 2 << " 00000000000001" << true;
    QTest::newRow("2 redondeo negativo") << "-0,015" << 0 << 2 << "-00000000000002" << true;
    QTest::newRow("2 decimal exacto") << "1,005" << 0 << 2 << " 00000000000101" << true;
    // A negative amount that rounds to zero cents loses its minus sign.
    QTest::newRow("2 casi cero negativo") << "-0,004" << 0 << 2 << " 00000000000000" << true;
    QTest::newRow("2 máximo") << "999.999.999.999,99" << 0 << 2 << " 99999999999999" << true;
    QTest::newRow("2 máximo negativo") << "-999999999999,99" << 0 << 2 << "-99999999999999" << true;
    // Beyond 14 digits of cents the field would grow and shift the row.
    QTest::newRow("2 redondeo al límite") << "999999999999,995" << 0 << 2 << "" << false;
    // 10^12 is 100000000000000 cents, which needs fifteen digits, so the call fails and returns an
    // empty string.
    QTest::newRow("2 límite") << "1000000000000" << 0 << 2 << "" << false;
    QTest::newRow("2 límite con miles") << "-1.000.000.000.000,00" << 0 << 2 << "" << false;
    QTest::newRow("2 enorme") << "123456789012345678901234" << 0 << 2 << "" << false;
    QTest::newRow("2 ilegible") << "12A" << 0 << 2 << "" << false;

    // Mode 5 reads the text as a number, rounds it to a whole one and writes it with at least two
    // digits and a minus when negative: a mode-2 field of 5 cents gives 05, and 2,5 rounds up to
    // 03.
    QTest::newRow("5 céntimos") << " 00000000123456" << 0 << 5 << "123456" << true;
    QTest::newRow("5 cero") << " 00000000000000" << 0 << 5 << "00" << true;
    QTest::newRow("5 cinco céntimos") << " 00000000000005" << 0 << 5 << "05" << true;
    QTest::newRow("5 negativo") << "-00000000001250" << 0 << 5 << "-1250" << true;
    QTest::newRow("5 negativo corto") << "-00000000000005" << 0 << 5 << "-05" << true;
    QTest::newRow("5 redondeo") << "2,5" << 0 << 5 << "03" << true;
    QTest::newRow("5 vacío") << "" << 0 << 5 << "00" << true;

    // Mode 6 pads only non-empty text shorter than the width with zeros; empty text stays empty,
    // and longer text is kept whole.
    QTest::newRow("6 ceros") << "123" << 9 << 6 << "000000123" << true;
    QTest::newRow("6 vacío") << "" << 9 << 6 << "" << true;
    QTest::newRow("6 justo") << "B53012345" << 9 << 6 << "B53012345" << true;
    QTest::newRow("6 largo") << "1234567890" << 9 << 6 << "1234567890" << true;

    // Mode 3 gives an empty string and a false flag.
    QTest::newRow("modo desconocido") << "12" << 5 << 3 << "" << false;
}

void TstFormatoImpresion::campoFijo()
{
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(int, modo);
    QFETCH(QString, esperado);
    QFETCH(bool, ok);

    // The flag starts opposite to the expected value, so every row proves that the call writes it.
    bool correcto = !ok;
    // std::as_const selects the const form, which leaves the caller's string as it was.
    QCOMPARE(FormatoImpresion::FormatearCampoFijo(std::as_const(texto), ancho, modo, &correcto), esperado);
    QCOMPARE(correcto, ok);
}

void TstFormatoImpresion::campoFijoRecortaElTextoDelLlamador()
{
    QString texto = QStringLiteral("  12 ");
    // Given a non-const QString, the call trims the caller's variable in place, as the next
    // comparison shows.
    QCOMPARE(FormatoImpresion::FormatearCampoFijo(texto, 5, FormatoImpresion::ModoEntero), QStringLiteral("00012"));
    QCOMPARE(texto, QStringLiteral("12"));
}

void TstFormatoImpresion::numero_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<bool>("mostrarCero");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("miles") << 1234.5 << true << "???" << "1.234,50";
    QTest::newRow("negativo") << -3.0 << true << "???" << "-3,00";
    QTest::newRow("cero mostrado") << 0.0 << true << "???" << "0,00";
    QTest::newRow("cero oculto") << 0.0 << false << "???" << "";
    QTest::newRow("bajo el límite") << 999999999999.99 << false << "???" << "999.999.999.999,99";
    QTest::newRow("límite") << 1e12 << true << "???" << "1000000000000";
    QTest::newRow("límite negativo") << -1.5e12 << false << "???" << "-1500000000000";
    QTest::newRow("general") << 12.0 << true << "General Number" << "12";
    QTest::newRow("general decimal") << 12.5 << true << "General Number" << "12,5";
}

void TstFormatoImpresion::numero()
{
    QFETCH(double, valor);
    QFETCH(bool, mostrarCero);
    QFETCH(QString, formato);
    QFETCH(QString, esperado);
    QCOMPARE(FormatoImpresion::FormatearNumero(valor, mostrarCero, formato), esperado);
}

QTEST_GUILESS_MAIN(TstFormatoImpresion)
#include "tst_formato_impresion.moc"
