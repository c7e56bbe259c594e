/*
 * Checks ListaConsulta and Siglas. ListaConsulta holds text and code pairs in alphabetical order,
 * with prefix search for typing and lookup by code. Siglas packs a street-type abbreviation of up
 * to four letters into one integer code. The list is sorted once from pairs given in any order,
 * and both lookups return an index into that sorted order, or a negative index when nothing
 * matches.
 */
#include "reftables/ListaConsulta.h"
#include "sheet/Siglas.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TstListaConsulta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ordenAlfabetico();
    void autocompletar_data();
    void autocompletar();
    void codigos();
    void siglas_data();
    void siglas();
    void siglasNoConvertibles();
};

namespace {
// The texts in the list's own order.
QStringList textos(const ListaConsulta &lista)
{
    QStringList t;
    for (const ElementoLista &e : lista.elementos())
        t.append(e.texto);
    return t;
}

ListaConsulta provincias()
{
    // Mixed case, accented and Ñ entries in no order, to exercise sorting.
    return ListaConsulta({{u"TOLEDO"_s, 45}, {u"teruel"_s, 44}, {u"NAVARRA"_s, 31}, {u"ÑANDU"_s, 60},
                          {u"OURENSE"_s, 32}, {u"ALBACETE"_s, 2}, {u"ÁVILA"_s, 5}, {u"ALMERIA"_s, 4}});
}
} // namespace

// Accented letters sort with their plain letter: ÁVILA falls after ALMERIA, since AV follows AL.
void TstListaConsulta::ordenAlfabetico()
{
    // The file's order does not matter; case does not either; Ñ comes after N.
    QCOMPARE(textos(provincias()), (QStringList{u"ALBACETE"_s, u"ALMERIA"_s, u"ÁVILA"_s, u"NAVARRA"_s, u"ÑANDU"_s,
                                                u"OURENSE"_s, u"teruel"_s, u"TOLEDO"_s}));
    // Equal texts keep the file's order, so the list is the same on every load.
    const ListaConsulta iguales({{u"SAN ROQUE"_s, 2}, {u"San Roque"_s, 1}});
    // SAN ROQUE came first in the input, so its code 2 stays at index 0.
    QCOMPARE(iguales.at(0).codigo, 2);
}

void TstListaConsulta::autocompletar_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("elegido");
    // Matching ignores case, so T finds teruel before TOLEDO, and the first match in sorted order
    // wins.
    QTest::newRow("inicio") << u"T"_s << u"teruel"_s;
    QTest::newRow("minusculas") << u"tol"_s << u"TOLEDO"_s;
    QTest::newRow("completo") << u"TOLEDO"_s << u"TOLEDO"_s;
    QTest::newRow("la primera en orden") << u"AL"_s << u"ALBACETE"_s;
    // Unlike sorting, the prefix test does not fold accents, so AV does not reach ÁVILA.
    QTest::newRow("sin acento no completa el acento") << u"AV"_s << QString();
    QTest::newRow("Ñ") << u"Ñ"_s << u"ÑANDU"_s;
    QTest::newRow("nada coincide") << u"TX"_s << QString();
    QTest::newRow("vacio") << QString() << QString();
    // A prefix longer than every text matches nothing, and so does an empty one.
    QTest::newRow("mas largo que el texto") << u"TOLEDOS"_s << QString();
}

void TstListaConsulta::autocompletar()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, elegido);
    const ListaConsulta lista = provincias();
    const int i = lista.primeraQueEmpiezaPor(tecleado);
    QCOMPARE(i < 0 ? QString() : lista.at(i).texto, elegido);
}

void TstListaConsulta::codigos()
{
    const ListaConsulta lista = provincias();
    const int toledo = lista.indiceDeCodigo(u"45"_s);
    QCOMPARE(lista.at(toledo).texto, u"TOLEDO"_s);
    QCOMPARE(lista.codigoComoTexto(toledo), u"45"_s);
    // Codes compare as texts: a leading zero finds nothing.
    QCOMPARE(lista.indiceDeCodigo(u"05"_s), -1);
    QCOMPARE(lista.indiceDeCodigo(QString()), -1);
    QCOMPARE(lista.codigoComoTexto(-1), QString());

    // With the flag true, codes are read and shown as packed letters. AVENIDA's 16726 is 65 × 256
    // + 86, the packed form of AV.
    const ListaConsulta siglas({{u"CALLE"_s, Siglas::NumeroDeSigla(u"CL"_s)}, {u"AVENIDA"_s, 16726}});
    const int calle = siglas.indiceDeCodigo(u"CL"_s, true);
    QCOMPARE(siglas.at(calle).texto, u"CALLE"_s);
    QCOMPARE(siglas.codigoComoTexto(siglas.indiceDeCodigo(u"AV"_s, true), true), u"AV"_s);
}

void TstListaConsulta::siglas_data()
{
    QTest::addColumn<QString>("letras");
    QTest::addColumn<qint32>("numero");
    // Each letter takes one byte, with Ñ and € in their Windows-1252 bytes, and the first letter
    // goes in the highest byte used.
    QTest::newRow("AV") << u"AV"_s << 65 * 256 + 86;
    QTest::newRow("CL") << u"CL"_s << 67 * 256 + 76;
    QTest::newRow("una letra") << u"C"_s << 67;
    QTest::newRow("segunda Ñ") << u"CÑ"_s << 67 * 256 + 0xD1;
    QTest::newRow("primera Ñ") << u"ÑA"_s << 0xD1 * 256 + 65;
    QTest::newRow("euro, byte 0x80") << u"A€"_s << 65 * 256 + 0x80;
    QTest::newRow("tres letras") << u"PZA"_s << (80 * 256 + 90) * 256 + 65;
    // Four letters fill all 32 bits, so a high first byte makes the qint32 negative, and the round
    // trip must still hold.
    QTest::newRow("cuatro letras, la primera alta") << u"ÑABC"_s << qint32(0xD1414243u);
}

void TstListaConsulta::siglas()
{
    QFETCH(QString, letras);
    QFETCH(qint32, numero);
    bool ok = false;
    QCOMPARE(Siglas::NumeroDeSigla(letras, &ok), numero);
    QVERIFY(ok);
    // SiglaDeNumero must give back the same letters.
    QCOMPARE(Siglas::SiglaDeNumero(numero), letras);
}

void TstListaConsulta::siglasNoConvertibles()
{
    // Empty text, five letters, and a character with no single-byte form all fail.
    for (const QString &letras : {QString(), u"ABCDE"_s, u"A\u0100"_s}) {
        bool ok = true;
        Siglas::NumeroDeSigla(letras, &ok);
        QVERIFY2(!ok, qPrintable(letras));
    }
    // Zero gives no letters.
    QCOMPARE(Siglas::SiglaDeNumero(0), QString());
}

QTEST_GUILESS_MAIN(TstListaConsulta)
#include "tst_listaconsulta.moc"
