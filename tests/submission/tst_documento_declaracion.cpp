/*
 * Checks the text of the declaration document that DocumentoDeclaracion::generar builds from a
 * print record and its loaded delivery rows. It compares the whole document with a fixture, single
 * header fields after one change each, the amount attribute of one delivery, and the character
 * references CodificarEntidades writes. Reloj is fixed to the shared test moment in init and
 * released in cleanup, so every run sees the same moment.
 */
#include "tests/printrecord/DeclaracionDePrueba.h"

#include "base/Reloj.h"
#include "printrecord/FilasImpresion.h"
#include "printrecord/PrintRecord.h"
#include "sheet/Cp1252.h"
#include "submission/DocumentoDeclaracion.h"

#include <QFile>
#include <QTest>

namespace D = DeclaracionDePrueba;

class TstDocumentoDeclaracion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void documentoDeLaDeclaracionDePrueba();
    void variantesDeLaCabecera_data();
    void variantesDeLaCabecera();
    void importes_data();
    void importes();
    void entidades();
};

namespace {

// Builds the document the way the program does: header to print record, then delivery rows. An
// empty delivery list skips loading; a failed load returns an empty string, which then fails every
// comparison.
QString documento(const DeclarationHeader &cabecera, const QList<ExemptDelivery> &entregas)
{
    const PrintRecord registro = PrintRecord::MoverPantallaARegistroImpresion(cabecera, QString(), QString());
    FilasImpresion filas;
    if (!entregas.isEmpty() && filas.CargarFilasImpresion(entregas, FilasImpresion::kTodas) != FilasImpresion::Carga::Cargada)
        return QString();
    return DocumentoDeclaracion::generar(D::kJustificante, registro, filas);
}

} // namespace

void TstDocumentoDeclaracion::init()
{
    Reloj::fijar(D::kMomento);
}

void TstDocumentoDeclaracion::cleanup()
{
    Reloj::soltar();
}

void TstDocumentoDeclaracion::documentoDeLaDeclaracionDePrueba()
{
    QFile esperado(QStringLiteral(FIXTURES "/documento.txt"));
    QVERIFY(esperado.open(QIODevice::ReadOnly));
    // Compared as Windows-1252 bytes, so any change of character or spacing shows up.
    QCOMPARE(Cp1252::codificar(documento(D::cabecera(), D::entregas())), esperado.readAll());
}

void TstDocumentoDeclaracion::variantesDeLaCabecera_data()
{
    QTest::addColumn<QStringList>("cambios"); // field=value pairs of the header
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");

    // Each row changes fields of the sample header, then lists text that must appear and attribute
    // names that must not.
    QTest::newRow("ni complementaria ni sustitutiva")
        << QStringList{"Sustitutiva=0", "JustifComp="}
        << QStringList{R"( COM="" SUS="" VER="4.5.0">)"} << QStringList{"NJA"};
    QTest::newRow("complementaria")
        << QStringList{"Complementaria=1", "Sustitutiva=0"}
        << QStringList{R"( COM="X" SUS="" NJA="7380212345676" VER=)"} << QStringList{};
    // An empty number gives NPK="" and an empty postal code gives CP="00000". "00120" loses its
    // leading zeros, and province 7 is padded to "07" while the municipality keeps its four
    // digits.
    QTest::newRow("sin número ni código postal")
        << QStringList{"Numero=", "CodigoPostal="}
        << QStringList{R"( NPK="" ESC=)", R"( CP="00000" )"} << QStringList{};
    QTest::newRow("número con ceros") << QStringList{"Numero=00120"} << QStringList{R"( NPK="120" )"} << QStringList{};
    QTest::newRow("municipio con cero")
        << QStringList{"Provincia=7", "Municipio=7026"}
        << QStringList{R"( POP="07" CMU="7026" CP=)"} << QStringList{};
    // An empty fax drops the FAX attribute and an empty NIF drops PAI.
    QTest::newRow("sin fax") << QStringList{"Fax="} << QStringList{R"( PAI= "ES"/>)"} << QStringList{"FAX"};
    QTest::newRow("sin NIF") << QStringList{"NIF="} << QStringList{R"( NIF="" NRS=)"} << QStringList{"PAI"};
}

void TstDocumentoDeclaracion::variantesDeLaCabecera()
{
    QFETCH(QStringList, cambios);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);

    DeclarationHeader h = D::cabecera();
    for (const QString &cambio : std::as_const(cambios)) {
        // Splits at the first "=" only: section(…, 1) keeps the rest, so a value may itself hold
        // "=" or be empty.
        const QString campo = cambio.section(QLatin1Char('='), 0, 0);
        const QString valor = cambio.section(QLatin1Char('='), 1);
        bool hallado = false;
        // The header field is found by its name in campos() and set through its pointer to member.
        // If no name matches, the row fails, which catches a misspelt field name.
        for (const DeclarationHeader::Campo &c : DeclarationHeader::campos()) {
            if (campo == QLatin1String(c.nombre)) {
                h.*c.valor = valor;
                hallado = true;
            }
        }
        QVERIFY2(hallado, qPrintable(campo));
    }
    const QString doc = documento(h, D::entregas());
    for (const QString &p : std::as_const(presentes))
        QVERIFY2(doc.contains(p), qPrintable(p + QStringLiteral(" no está en ") + doc));
    for (const QString &a : std::as_const(ausentes))
        QVERIFY2(!doc.contains(QLatin1Char(' ') + a + QLatin1Char('=')), qPrintable(a + QStringLiteral(" está en ") + doc));
}

void TstDocumentoDeclaracion::importes_data()
{
    // The amount uses "." for thousands and "," for decimals, and IMP keeps only the digits and
    // the sign. Leading zeros are dropped but two decimal digits are kept: "1.234,56" gives
    // 123456, "0,05" gives 05, "-0,05" gives -05, and an empty amount counts as zero, 00.
    QTest::addColumn<QString>("importe");
    QTest::addColumn<QString>("imp");
    QTest::newRow("cero") << "0,00" << "00";
    QTest::newRow("vacío") << "" << "00";
    QTest::newRow("cinco céntimos") << "0,05" << "05";
    QTest::newRow("miles") << "1.234,56" << "123456";
    QTest::newRow("negativo") << "-0,05" << "-05";
    QTest::newRow("máximo") << "999.999.999.999,99" << "99999999999999";
}

void TstDocumentoDeclaracion::importes()
{
    QFETCH(QString, importe);
    QFETCH(QString, imp);
    const QString doc = documento(D::cabecera(), {D::entrega(QStringLiteral("A53000001"), QStringLiteral("X"),
                                                             QStringLiteral("2710"), importe)});
    // With a single delivery, its IMP attribute is the last thing before the closing tags.
    QVERIFY2(doc.endsWith(QStringLiteral(" IMP=\"%1\"/></DEC>").arg(imp)), qPrintable(doc));
}

void TstDocumentoDeclaracion::entidades()
{
    // Each of the 32 characters maps to its decimal code point reference, for example á (225) to
    // "&#225;". The colons pass through and keep the two lists aligned.
    const QString caracteres = QStringLiteral("á:é:í:ó:ú:Á:É:Í:Ó:Ú:à:è:ì:ò:ù:À:È:Ì:Ò:Ù:ä:ë:ï:ö:ü:Ä:Ë:Ï:Ö:Ü:ñ:Ñ");
    const QString referencias = QStringLiteral(
        "&#225;:&#233;:&#237;:&#243;:&#250;:&#193;:&#201;:&#205;:&#211;:&#218;:&#224;:&#232;:&#236;:&#242;:&#249;:"
        "&#192;:&#200;:&#204;:&#210;:&#217;:&#228;:&#235;:&#239;:&#246;:&#252;:&#196;:&#203;:&#207;:&#214;:&#220;:"
        "&#241;:&#209;");
    QCOMPARE(DocumentoDeclaracion::CodificarEntidades(caracteres), referencias);
    // Everything else passes untouched, the markup characters included.
    const QString otros = QStringLiteral("ÇçºªâÂ<>\"&;#AZ09 ");
    QCOMPARE(DocumentoDeclaracion::CodificarEntidades(otros), otros);
}

QTEST_GUILESS_MAIN(TstDocumentoDeclaracion)
#include "tst_documento_declaracion.moc"
