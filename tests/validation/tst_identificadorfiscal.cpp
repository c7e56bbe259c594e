/*
 * Checks IdentificadorFiscal::ValidarIdentificadorFiscal in two ways. The first is a table of
 * hand-written personal and entity identifiers, each with its expected verdict. The second covers
 * each family of first characters with 300 identifiers drawn from a fixed seed by the generators
 * below, which compute the control from the rules without calling the code under test. Each
 * generated identifier must pass as built and in lower case. It must fail once only its control
 * character is moved one step on.
 */
#include "validation/IdentificadorFiscal.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstIdentificadorFiscal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void casos_data();
    void casos();
    void generados_data();
    void generados();
};

namespace {

// Written from the rules, apart from the code under test, to generate cases.
const QString kLetrasNif = u"TRWAGMYFPDXBNJZSQVHLCKE"_s;
// Letter form of the entity control: control value c is written as the letter at index c, so 0 is
// J, as the row B1000004J expects.
const QString kLetrasCif = u"JABCDEFGHI"_s;

// Entity control over the first seven characters, which must be digits. Digits at even indexes are
// doubled and their two decimal digits added; the others are added as they are. The control is
// what brings the sum up to the next multiple of ten. For 1000004 the terms are 2, 0, 0, 0, 0, 0,
// 8, which sum to 10 and give control 0, as in the row B10000040.
int controlCif(const QString &cuerpo)
{
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = cuerpo.at(i).digitValue();
        suma += i % 2 == 0 ? (2 * d) / 10 + (2 * d) % 10 : d;
    }
    // The outer modulo turns a sum that is already a multiple of ten into 0 rather than 10.
    return (10 - suma % 10) % 10;
}

// The valid identifier and a copy differing only in its control character, which must be rejected.
struct Generado
{
    QString valido;
    QString cambiado;
};

// Returns cuantas random decimal digits, keeping leading zeros.
QString cifras(QRandomGenerator &azar, int cuantas)
{
    QString texto;
    for (int i = 0; i < cuantas; ++i)
        texto.append(QChar(u'0' + azar.bounded(10)));
    return texto;
}

// Personal identifier from a first character and seven random digits. A digit first makes an
// eight-digit number. X, Y or Z stay in the text but count as 0, 1 or 2 in the number. Any other
// letter, K, L or M in the data, is left out of the number. The letter comes from kLetrasNif at
// the number modulo 23, and the wrong copy takes the next letter, wrapping after the last.
Generado personal(QRandomGenerator &azar, QChar primera)
{
    const QString cuerpo = cifras(azar, 7);
    QString numero;
    QString prefijo;
    if (primera.isDigit()) {
        numero = primera + cuerpo;
        prefijo = numero;
    } else if (u"XYZ"_s.contains(primera)) {
        // indexOf gives 0, 1 or 2, so Y1234567 is checked as the number 11234567.
        numero = QString::number(u"XYZ"_s.indexOf(primera)) + cuerpo;
        prefijo = primera + cuerpo;
    } else {
        numero = cuerpo;
        prefijo = primera + cuerpo;
    }
    // For 12345678 the remainder is 14, which picks Z, as in the row 12345678Z.
    const qsizetype n = numero.toLongLong() % 23;
    return {prefijo + kLetrasNif.at(n), prefijo + kLetrasNif.at((n + 1) % 23)};
}

// Entity identifier: first character, seven random digits, and the control from controlCif,
// written as a digit or as its letter. The wrong copy uses the next control value, wrapping 9 to
// 0.
Generado entidad(QRandomGenerator &azar, QChar primera, bool conLetra)
{
    const QString cuerpo = cifras(azar, 7);
    const int c = controlCif(cuerpo);
    const QString control = conLetra ? QString(kLetrasCif.at(c)) : QString::number(c);
    const QString otro = conLetra ? QString(kLetrasCif.at((c + 1) % 10)) : QString::number((c + 1) % 10);
    return {primera + cuerpo + control, primera + cuerpo + otro};
}

} // namespace

void TstIdentificadorFiscal::casos_data()
{
    QTest::addColumn<QString>("identificador");
    QTest::addColumn<bool>("valido");

    // Entity identifiers A to G: digit or letter control, whichever is right.
    QTest::newRow("A, digito") << u"A58818501"_s << true;
    QTest::newRow("A, digito erroneo") << u"A58818502"_s << false;
    QTest::newRow("A, letra") << u"A5881850A"_s << true;
    QTest::newRow("A, letra erronea") << u"A5881850B"_s << false;
    QTest::newRow("G, letra fuera de A-J") << u"G5881850K"_s << false;
    QTest::newRow("B, control 0 como digito") << u"B10000040"_s << true;
    QTest::newRow("B, control 0 como J") << u"B1000004J"_s << true;
    QTest::newRow("C, cuerpo de ceros") << u"C0000000J"_s << true;
    QTest::newRow("F, sin control") << u"F1234567"_s << false;
    QTest::newRow("D, cuerpo con letra") << u"D12E45674"_s << false;
    // H, J, U, V: digit only.
    QTest::newRow("H, digito") << u"H12345674"_s << true;
    // Body 1234567 gives control 4, which is D as a letter, but for J the rows expect only the
    // digit form, as in H12345674.
    QTest::newRow("J, letra correcta rechazada") << u"J1234567D"_s << false;
    QTest::newRow("U, digito erroneo") << u"U12345675"_s << false;
    QTest::newRow("V, digito") << u"V23456783"_s << true;
    // N, P, Q, R, S, W: letter only.
    QTest::newRow("N, letra") << u"N1234567D"_s << true;
    QTest::newRow("P, digito correcto rechazado") << u"P12345674"_s << false;
    QTest::newRow("Q, letra erronea") << u"Q1234567E"_s << false;
    QTest::newRow("S, letra fuera de A-J") << u"S1111111K"_s << false;
    QTest::newRow("W, letra") << u"W1111111I"_s << true;
    // Personal identifiers.
    QTest::newRow("12345678Z") << u"12345678Z"_s << true;
    QTest::newRow("12345678A") << u"12345678A"_s << false;
    // A personal number with fewer than eight digits is taken as if led by zeros, down to 0T,
    // where number 0 picks the first letter of the table.
    QTest::newRow("sin el cero de delante") << u"1234567L"_s << true;
    QTest::newRow("con el cero") << u"01234567L"_s << true;
    QTest::newRow("solo la letra") << u"0T"_s << true;
    QTest::newRow("X como 0") << u"X1234567L"_s << true;
    QTest::newRow("Y como 1") << u"Y1234567X"_s << true;
    QTest::newRow("Z como 2") << u"Z1234567R"_s << true;
    QTest::newRow("Y con la letra de X") << u"Y1234567L"_s << false;
    QTest::newRow("K, siete cifras") << u"K1234567L"_s << true;
    QTest::newRow("L") << u"L1234567L"_s << true;
    QTest::newRow("M, letra erronea") << u"M1234567K"_s << false;
    // After X or K exactly seven digits must follow; six digits are not padded out.
    QTest::newRow("X corto no se rellena") << u"X123456L"_s << false;
    QTest::newRow("K corto no se rellena") << u"K123456L"_s << false;
    // Surrounding spaces and lower case are accepted, while a leading tab further down is not.
    QTest::newRow("minusculas y blancos") << u" x1234567l "_s << true;
    QTest::newRow("blanco dentro") << u"1234 567Z"_s << false;
    QTest::newRow("signo dentro") << u"X-234567L"_s << false;
    QTest::newRow("signo delante") << u"-1234567L"_s << false;
    QTest::newRow("sin letra") << u"123456789"_s << false;
    // These characters are digits in Unicode but not the Latin 0 to 9, and the rows expect them
    // rejected.
    QTest::newRow("cifras no latinas") << u"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668Z"_s << false;
    QTest::newRow("diez caracteres") << u"12345678ZZ"_s << false;
    QTest::newRow("entidad de diez caracteres") << u"A588185011"_s << false;
    // Anything else.
    QTest::newRow("I") << u"I58818501"_s << false;
    QTest::newRow("O") << u"O1234567L"_s << false;
    QTest::newRow("T") << u"T1234567D"_s << false;
    QTest::newRow("Ñ") << u"Ñ1234567D"_s << false;
    QTest::newRow("simbolo") << u"#1234567D"_s << false;
    QTest::newRow("vacio") << QString() << false;
    QTest::newRow("solo blancos") << u"         "_s << false;
    QTest::newRow("tabulador delante") << u"\t12345678Z"_s << false;
}

void TstIdentificadorFiscal::casos()
{
    QFETCH(QString, identificador);
    QFETCH(bool, valido);
    QCOMPARE(IdentificadorFiscal::ValidarIdentificadorFiscal(identificador), valido);
}

void TstIdentificadorFiscal::generados_data()
{
    QTest::addColumn<QString>("primeras");
    QTest::addColumn<int>("control"); // 0 personal, 1 digit, 2 letter
    QTest::newRow("personal, cifra") << u"0123456789"_s << 0;
    QTest::newRow("personal, X Y Z") << u"XYZ"_s << 0;
    QTest::newRow("personal, K L M") << u"KLM"_s << 0;
    QTest::newRow("entidad A-G, digito") << u"ABCDEFG"_s << 1;
    QTest::newRow("entidad A-G, letra") << u"ABCDEFG"_s << 2;
    QTest::newRow("entidad H J U V") << u"HJUV"_s << 1;
    QTest::newRow("entidad N P Q R S W") << u"NPQRSW"_s << 2;
}

void TstIdentificadorFiscal::generados()
{
    QFETCH(QString, primeras);
    QFETCH(int, control);
    // A fixed seed draws the same identifiers on every run, so a failure repeats, and the message
    // names the identifier.
    QRandomGenerator azar(738);
    for (int i = 0; i < 300; ++i) {
        const QChar primera = primeras.at(azar.bounded(int(primeras.size())));
        const Generado g = control == 0 ? personal(azar, primera) : entidad(azar, primera, control == 2);
        QVERIFY2(IdentificadorFiscal::ValidarIdentificadorFiscal(g.valido), qPrintable(g.valido));
        // The lower-case copy checks that case does not matter for either family.
        QVERIFY2(IdentificadorFiscal::ValidarIdentificadorFiscal(g.valido.toLower()), qPrintable(g.valido));
        // For personal identifiers the next table letter, and for entities the next control value,
        // must be refused.
        QVERIFY2(!IdentificadorFiscal::ValidarIdentificadorFiscal(g.cambiado), qPrintable(g.cambiado));
    }
}

QTEST_GUILESS_MAIN(TstIdentificadorFiscal)
#include "tst_identificadorfiscal.moc"
