/*
 * Table-driven checks of CodigoPostal::validar, which takes a postal code text and a province
 * number. Empty text is Obligatorio. A province of 0 only demands that there is some text.
 * Otherwise the code read from the text must belong to the province.
 */
#include "validation/CodigoPostal.h"

#include <QtTest>

using R = CodigoPostal::Validez;
// Lets QTest data columns hold the enum.
Q_DECLARE_METATYPE(CodigoPostal::Validez)

class TstCodigoPostal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validar_data();
    void validar();
};

void TstCodigoPostal::validar_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<qint64>("provincia");
    QTest::addColumn<R>("resultado");
    QTest::newRow("vacio") << "" << qint64(28) << R::Obligatorio;
    QTest::newRow("vacio sin provincia") << "" << qint64(0) << R::Obligatorio;
    QTest::newRow("de la provincia") << "28013" << qint64(28) << R::Correcto;
    QTest::newRow("de otra provincia") << "35001" << qint64(28) << R::Incoherente;
    QTest::newRow("sin provincia solo se exige") << "99999" << qint64(0) << R::Correcto;
    // The rows expect 8001 to belong to province 8 and not to 80, as if it were read as 08001.
    QTest::newRow("cuatro cifras es provincia de una cifra") << "8001" << qint64(8) << R::Correcto;
    QTest::newRow("cuatro cifras no es la de dos") << "8001" << qint64(80) << R::Incoherente;
    QTest::newRow("blancos dentro se saltan") << "28 013" << qint64(28) << R::Correcto;
    // The rows expect reading to stop at a letter, so neither 28a13 nor ABCDE counts as a code of
    // province 28.
    QTest::newRow("letras cortan la lectura") << "28a13" << qint64(28) << R::Incoherente;
    QTest::newRow("solo letras lee cero") << "ABCDE" << qint64(28) << R::Incoherente;
    QTest::newRow("mas de cinco cifras") << "2801399" << qint64(28) << R::Correcto;
    // Blanks alone are not empty text, so with no province the result is Correcto rather than
    // Obligatorio.
    QTest::newRow("solo blancos no esta vacio") << "   " << qint64(0) << R::Correcto;
}

void TstCodigoPostal::validar()
{
    QFETCH(QString, codigo);
    QFETCH(qint64, provincia);
    QFETCH(R, resultado);
    QCOMPARE(CodigoPostal::validar(codigo, provincia), resultado);
}

QTEST_APPLESS_MAIN(TstCodigoPostal)
#include "tst_codigopostal.moc"
