/*
 * Checks the print record of a declaration. PrintRecord lays header fields at fixed offsets in a
 * string of PrintRecord::kLongitud. TextoRegistro joins that header with the exempt deliveries
 * into a text that is compared, once passed through Cp1252::codificar, byte for byte with a
 * fixture file. FilasImpresion splits the deliveries into pages of rows. init fixes the clock at
 * D::kMomento before every test and cleanup releases it, which keeps generation dates stable, as
 * the FechaGeneracion row 05032020 shows.
 */
#include "DeclaracionDePrueba.h"

#include "base/Reloj.h"
#include "printrecord/FilasImpresion.h"
#include "printrecord/PrintRecord.h"
#include "printrecord/TextoRegistro.h"
#include "sheet/Cp1252.h"

#include <QFile>
#include <QTest>

namespace D = DeclaracionDePrueba;

class TstRegistroImpresion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textoRegistroDeLaDeclaracionDePrueba();
    void camposEnSuPosicion_data();
    void camposEnSuPosicion();
    void listasSinElegirYCamposVacios();
    void complementariaMarcada();
    void declaracionSinEntregas();
    void paginas_data();
    void paginas();
    void paginaFueraDeRangoConservaLasFilas();
    void importeExcesivoSeRechaza_data();
    void importeExcesivoSeRechaza();
};

namespace {

// Builds deliveries that differ only in their NIF argument, which is the row index zero-padded to
// nine digits, so a test can tell which rows a page holds: row 10 gets 000000010.
QList<ExemptDelivery> numeradas(int cuantas)
{
    QList<ExemptDelivery> filas;
    for (int i = 0; i < cuantas; ++i)
        filas.append(D::entrega(QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("ADQUIRENTE"),
                                QStringLiteral("27101943"), QStringLiteral("1,00")));
    return filas;
}

} // namespace

void TstRegistroImpresion::init()
{
    Reloj::fijar(D::kMomento);
}

void TstRegistroImpresion::cleanup()
{
    Reloj::soltar();
}

void TstRegistroImpresion::textoRegistroDeLaDeclaracionDePrueba()
{
    QFile esperado(QStringLiteral(FIXTURES "/texto_registro.txt"));
    QVERIFY(esperado.open(QIODevice::ReadOnly));

    QString error;
    const QString texto = TextoRegistro::GenerarTextoRegistro(D::registroImpresion(), D::entregas(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The comparison is on encoded bytes, so every accented letter in the test declaration must
    // encode exactly as in the fixture.
    QCOMPARE(Cp1252::codificar(texto), esperado.readAll());
}

void TstRegistroImpresion::camposEnSuPosicion_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("posicion");
    QTest::addColumn<QString>("valor");

    // Rows follow the header order, and each offset is the previous one plus its width. NIF at 24
    // takes 9 characters, so Nombre starts at 33 and, padded to 75, ends where Sigla starts at
    // 108. The last field, FechaGeneracion, covers 215 to 222.
    QTest::newRow("CodigoAdministracion") << "CodigoAdministracion" << 0 << "53701";
    QTest::newRow("Ejercicio") << "Ejercicio" << 5 << "2020";
    QTest::newRow("Complementaria") << "Complementaria" << 9 << "0";
    QTest::newRow("Sustitutiva") << "Sustitutiva" << 10 << "1";
    QTest::newRow("JustifComp") << "JustifComp" << 11 << "7380212345676";
    QTest::newRow("NIF") << "NIF" << 24 << "B53012345";
    QTest::newRow("Nombre") << "Nombre" << 33 << QStringLiteral("COMBUSTIBLES PEÑAFLOR DE VELMORA SL").leftJustified(75);
    QTest::newRow("Sigla") << "Sigla" << 108 << "AV";
    QTest::newRow("ViaPublica") << "ViaPublica" << 110 << QStringLiteral("DE LA MARINA").leftJustified(50);
    QTest::newRow("Numero") << "Numero" << 160 << "00007";
    QTest::newRow("Escalera") << "Escalera" << 165 << "B ";
    QTest::newRow("Piso") << "Piso" << 167 << "2 ";
    QTest::newRow("Puerta") << "Puerta" << 169 << "IZDA";
    QTest::newRow("Telefono") << "Telefono" << 173 << "928000111      ";
    QTest::newRow("Provincia") << "Provincia" << 188 << "53";
    QTest::newRow("Municipio") << "Municipio" << 190 << "53001";
    QTest::newRow("CodigoPostal") << "CodigoPostal" << 195 << "53010";
    QTest::newRow("Fax") << "Fax" << 200 << "928000112      ";
    QTest::newRow("FechaGeneracion") << "FechaGeneracion" << 215 << "05032020";
}

void TstRegistroImpresion::camposEnSuPosicion()
{
    QFETCH(QString, campo);
    QFETCH(int, posicion);
    QFETCH(QString, valor);

    const QString cabecera = D::registroImpresion().cabecera();
    QCOMPARE(cabecera.size(), PrintRecord::kLongitud);
    // posicion takes the field name as a C string, hence the Latin-1 conversion. The offset it
    // reports must match the one in the data row.
    QCOMPARE(PrintRecord::posicion(campo.toLatin1().constData()), posicion);
    QCOMPARE(cabecera.mid(posicion, valor.size()), valor);
}

void TstRegistroImpresion::listasSinElegirYCamposVacios()
{
    DeclarationHeader h = D::cabecera();
    h.Numero.clear();
    h.CodigoPostal.clear();
    h.Provincia.clear();
    h.Municipio.clear();
    h.Sigla.clear();
    h.CodigoAdministracion.clear();
    const PrintRecord r = PrintRecord::MoverPantallaARegistroImpresion(h, QString(), QString());

    // With its text emptied, a numeric field comes back zero-filled to its width and a list code
    // comes back as blanks. The province and municipality names come back as 30 blanks, and the
    // header keeps its full length.
    QCOMPARE(r.Numero, QStringLiteral("00000"));
    QCOMPARE(r.CodigoPostal, QStringLiteral("00000"));
    QCOMPARE(r.Provincia, QStringLiteral("00"));
    QCOMPARE(r.Municipio, QStringLiteral("00000"));
    QCOMPARE(r.Sigla, QStringLiteral("  "));
    QCOMPARE(r.CodigoAdministracion, QStringLiteral("     "));
    QCOMPARE(r.NombreProvincia, QString(30, QLatin1Char(' ')));
    QCOMPARE(r.NombreMunicipio, QString(30, QLatin1Char(' ')));
    QCOMPARE(r.cabecera().size(), PrintRecord::kLongitud);
}

void TstRegistroImpresion::complementariaMarcada()
{
    DeclarationHeader h = D::cabecera();
    h.Complementaria = QStringLiteral("1");
    h.Sustitutiva = QStringLiteral("0");
    const PrintRecord r = PrintRecord::MoverPantallaARegistroImpresion(h, QString(), QString());
    QCOMPARE(r.Complementaria, QStringLiteral("1"));

    const QString texto = TextoRegistro::GenerarTextoRegistro(r, {});
    // The text record holds the two flags as letters, complementary 1 as S and substitute 0 as N.
    // They sit at the header offset 9 shifted by four characters.
    QCOMPARE(texto.mid(4 + 9, 2), QStringLiteral("SN"));
}

void TstRegistroImpresion::declaracionSinEntregas()
{
    const QString texto = TextoRegistro::GenerarTextoRegistro(D::registroImpresion(), {});
    // With no deliveries the text is only the header and its CR LF.
    QCOMPARE(texto.size(), TextoRegistro::kLongitudCabecera + 2);
    QVERIFY(texto.endsWith(QStringLiteral("\r\n")));
}

void TstRegistroImpresion::paginas_data()
{
    QTest::addColumn<int>("entregas");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<bool>("cargada");
    QTest::addColumn<int>("primera");
    QTest::addColumn<int>("cuantas");

    // Page 1 holds rows 0 to 9, page 2 holds rows 10 to 30 (21 rows) and page 3 starts at row 31.
    // A page past the last row loads nothing and is not reported as loaded. The same goes for page
    // 0, and for kTodas over no deliveries.
    QTest::newRow("9 en la primera hoja") << 9 << 1 << true << 0 << 9;
    QTest::newRow("10 llenan la primera") << 10 << 1 << true << 0 << 10;
    QTest::newRow("10 sin continuación") << 10 << 2 << false << 0 << 0;
    QTest::newRow("11: la fila 10 sola") << 11 << 2 << true << 10 << 1;
    QTest::newRow("31 llenan la continuación") << 31 << 2 << true << 10 << 21;
    QTest::newRow("31 sin segunda continuación") << 31 << 3 << false << 0 << 0;
    QTest::newRow("32: segunda continuación") << 32 << 3 << true << 31 << 1;
    QTest::newRow("todas") << 32 << FilasImpresion::kTodas << true << 0 << 32;
    QTest::newRow("ninguna") << 0 << FilasImpresion::kTodas << false << 0 << 0;
    QTest::newRow("página 0") << 5 << 0 << false << 0 << 0;
}

void TstRegistroImpresion::paginas()
{
    QFETCH(int, entregas);
    QFETCH(int, pagina);
    QFETCH(bool, cargada);
    QFETCH(int, primera);
    QFETCH(int, cuantas);

    FilasImpresion filas;
    const auto carga = filas.CargarFilasImpresion(numeradas(entregas), pagina);
    QCOMPARE(carga == FilasImpresion::Carga::Cargada, cargada);
    QCOMPARE(filas.size(), cuantas);
    for (int i = 0; i < cuantas; ++i)
        QCOMPARE(filas.at(i).NifAdquiriente, QStringLiteral("%1").arg(primera + i, 9, 10, QLatin1Char('0')));
    if (cuantas > 0) {
        QCOMPARE(filas.at(0).texto().size(), FilaImpresion::kLongitud);
        // The amount 1,00 becomes 100 cents, right-aligned in fifteen characters with a leading
        // blank.
        QCOMPARE(filas.at(0).ImporteCentimos, QStringLiteral(" 00000000000100"));
    }
}

void TstRegistroImpresion::paginaFueraDeRangoConservaLasFilas()
{
    FilasImpresion filas;
    // Twelve deliveries put rows 10 and 11 on page 2, and page 3 lies past the end.
    QCOMPARE(filas.CargarFilasImpresion(numeradas(12), 2), FilasImpresion::Carga::Cargada);
    const QList<FilaImpresion> antes = filas.filas();
    QCOMPARE(filas.CargarFilasImpresion(numeradas(12), 3), FilasImpresion::Carga::FueraDeRango);
    // A rejected page leaves the rows of the last successful load in place.
    QCOMPARE(filas.filas(), antes);
}

void TstRegistroImpresion::importeExcesivoSeRechaza_data()
{
    QTest::addColumn<QString>("importe");
    // Amounts use dots for thousands and a comma for decimals. Each row is one million million in
    // either sign, or a value that reaches that limit once rounded.
    QTest::newRow("límite") << "1000000000000";
    QTest::newRow("límite negativo") << "-1000000000000";
    QTest::newRow("redondeo al límite") << "999.999.999.999,999";
}

void TstRegistroImpresion::importeExcesivoSeRechaza()
{
    QFETCH(QString, importe);
    QList<ExemptDelivery> entregas = D::entregas();
    entregas[1].Importe = importe;

    FilasImpresion filas;
    // Loads the untouched deliveries first, so the rows that must survive the rejection are not
    // empty.
    QCOMPARE(filas.CargarFilasImpresion(D::entregas(), FilasImpresion::kTodas), FilasImpresion::Carga::Cargada);
    const QList<FilaImpresion> antes = filas.filas();
    QString error;
    QCOMPARE(filas.CargarFilasImpresion(entregas, FilasImpresion::kTodas, &error),
             FilasImpresion::Carga::ImporteNoValido);
    QCOMPARE(filas.filas(), antes);
    // The message counts deliveries from one, so index 1 is number 2.
    QVERIFY2(error.contains(QStringLiteral("entrega exenta número 2")), qPrintable(error));

    error.clear();
    // Generating the whole text fails as well: it returns an empty string and fills the error.
    QCOMPARE(TextoRegistro::GenerarTextoRegistro(D::registroImpresion(), entregas, &error), QString());
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TstRegistroImpresion)
#include "tst_registro_impresion.moc"
