/*
 * Pins the fixed-width text layout of two record types and the code-page conversion used to store
 * them. DeclarationHeader::texto writes a 252-character line ending in CRLF, with fields at
 * offsets that posicion reports, and desdeTexto reads such a line back. ExemptDelivery does the
 * same in 120 characters. Cp1252 converts between QString and bytes and reports characters that
 * have no byte. The last tests check that ExemptDelivery::codificar and decodificar, which go
 * straight between a row and bytes, agree with encoding texto() and with decoding through
 * desdeTexto.
 */
#include "sheet/Cp1252.h"
#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"

#include <QtTest>

class TstRegistros : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cabeceraOcupa252ConCamposEnSuSitio();
    void cabeceraRellenaYCorta();
    void cabeceraIdaYVuelta();
    void entregaOcupa120();
    void entregaCortaImporteDe20();
    void cp1252IdaYVuelta_data();
    void cp1252IdaYVuelta();
    void cp1252InformaDeLoQueNoCabe();
    void cp1252TodosLosBytesVuelven();
    void entregaCodificadaComoSuTexto_data();
    void entregaCodificadaComoSuTexto();
    void entregaDecodificadaComoSuTexto_data();
    void entregaDecodificadaComoSuTexto();
};

void TstRegistros::cabeceraOcupa252ConCamposEnSuSitio()
{
    // Only three fields are set; the rest must be padded so that the line keeps its full length.
    DeclarationHeader h;
    h.Zedidi = QStringLiteral("738");
    h.NIF = QStringLiteral("B12345674");
    h.FechaImpresion = QStringLiteral("01/02/2021");
    const QString t = h.texto();
    QCOMPARE(t.size(), 252);
    QVERIFY(t.endsWith(QStringLiteral("\r\n")));
    // Offsets as laid out for the store: NIF at 36, receipt date at 240.
    QCOMPARE(DeclarationHeader::posicion("NIF"), 36);
    QCOMPARE(t.mid(36, 9), QStringLiteral("B12345674"));
    QCOMPARE(DeclarationHeader::posicion("FechaImpresion"), 240);
    QCOMPARE(t.mid(240, 10), QStringLiteral("01/02/2021"));
    // Zedidi occupies offsets 1 to 3.
    QCOMPARE(t.mid(1, 3), QStringLiteral("738"));
}

void TstRegistros::cabeceraRellenaYCorta()
{
    DeclarationHeader h;
    h.VersionPrograma = QStringLiteral("4.5.0");
    h.Nombre = QString(80, QLatin1Char('A'));
    h.Provincia = QStringLiteral("7");
    const QString t = h.texto();
    QCOMPARE(t.size(), 252);
    // Fields are left-aligned and padded with blanks: the 5-character version fills its 8 places
    // as "4.5.0" plus three blanks.
    QCOMPARE(t.mid(4, 8), QStringLiteral("4.5.0   "));
    const int nombre = DeclarationHeader::posicion("Nombre");
    // An 80-character name is cut to 75, and what follows it reads as blanks.
    QCOMPARE(t.mid(nombre, 75), QString(75, QLatin1Char('A')));
    QCOMPARE(t.mid(nombre + 75, 2), QStringLiteral("  "));
    // The province field is two places wide, so "7" becomes "7 ".
    QCOMPARE(t.mid(DeclarationHeader::posicion("Provincia"), 2), QStringLiteral("7 "));
}

void TstRegistros::cabeceraIdaYVuelta()
{
    DeclarationHeader h;
    h.Zedidi = QStringLiteral("738");
    h.NIF = QStringLiteral("B12345674");
    h.Nombre = QStringLiteral("ÑANDU ÁLVAREZ");
    h.NumeroJustificante = QStringLiteral("7380212345674");
    h.FechaImpresion = QStringLiteral("1/2/2021");
    // After the round trip the name equals what was written, accents and Ñ included, so its
    // padding is trimmed on reading.
    const DeclarationHeader leida = DeclarationHeader::desdeTexto(h.texto());
    QCOMPARE(leida.Nombre, h.Nombre);
    // A field that was never set reads back as an empty string, not as blanks.
    QCOMPARE(leida.MarcaBorrado, QString());
    // The receipt fields come back untrimmed, as stored.
    QCOMPARE(leida.FechaImpresion, QStringLiteral("1/2/2021  "));
    QCOMPARE(leida.NumeroJustificante, h.NumeroJustificante);

    // A short (damaged) record reads as blanks where it ends, never past it.
    const DeclarationHeader corta = DeclarationHeader::desdeTexto(h.texto().left(37));
    QCOMPARE(corta.NIF, QStringLiteral("B"));
    QCOMPARE(corta.Nombre, QString());
}

void TstRegistros::entregaOcupa120()
{
    ExemptDelivery r;
    r.IdDeclaracion = QStringLiteral("12");
    r.NifAdquiriente = QStringLiteral("000000123");
    r.NomAdquiriente = QString(40, QLatin1Char('N'));
    r.PosEst = QStringLiteral("2710194300");
    r.Importe = QStringLiteral("1.234,56");
    const QString t = r.texto();
    QCOMPARE(t.size(), 120);
    // Each field is left-aligned in its width: the id takes 5 places at 0, the NIF 9 at 5, the
    // name 40 at 14, the position 10 at 89 and the amount 19 at 99.
    QCOMPARE(t.left(5), QStringLiteral("12   "));
    QCOMPARE(t.mid(5, 9), QStringLiteral("000000123"));
    QCOMPARE(t.mid(14, 40), QString(40, QLatin1Char('N')));
    QCOMPARE(t.mid(89, 10), QStringLiteral("2710194300"));
    QCOMPARE(t.mid(99, 19), QStringLiteral("1.234,56           "));
    // Reading the text back must give an equal row, so the padding added above is trimmed again.
    QCOMPARE(ExemptDelivery::desdeTexto(t), r);
}

void TstRegistros::entregaCortaImporteDe20()
{
    ExemptDelivery r;
    r.Importe = QStringLiteral("12345678901234567890");
    // The amount field is 19 wide, so a 20-digit amount loses its last digit on the way through
    // the text.
    QCOMPARE(ExemptDelivery::desdeTexto(r.texto()).Importe, QStringLiteral("1234567890123456789"));
}

void TstRegistros::cp1252IdaYVuelta_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");
    // Each row must encode to exactly these bytes with ok set, and decode back to the same text.
    QTest::newRow("enye") << QStringLiteral("Ññ") << QByteArray("\xD1\xF1");
    QTest::newRow("mayusculas acentuadas") << QStringLiteral("ÁÉÍÓÚÜ") << QByteArray("\xC1\xC9\xCD\xD3\xDA\xDC");
    QTest::newRow("euro y comillas") << QStringLiteral("€“”") << QByteArray("\x80\x93\x94");
    QTest::newRow("ascii") << QStringLiteral("Calle 1, 2º") << QByteArray("Calle 1, 2\xBA");
}

void TstRegistros::cp1252IdaYVuelta()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, bytes);
    bool ok = false;
    QCOMPARE(Cp1252::codificar(texto, &ok), bytes);
    QVERIFY(ok);
    QCOMPARE(Cp1252::decodificar(bytes), texto);
}

void TstRegistros::cp1252InformaDeLoQueNoCabe()
{
    bool ok = true;
    // A character with no byte becomes '?' and clears ok, while the characters around it still
    // encode.
    QCOMPARE(Cp1252::codificar(QStringLiteral("A\u0141B"), &ok), QByteArray("A?B"));
    QVERIFY(!ok);
}

void TstRegistros::cp1252TodosLosBytesVuelven()
{
    // Every one of the 256 byte values, decoded and then encoded again, must come back unchanged
    // with ok set, so decodificar gives each byte a character that codificar maps back.
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));
    bool ok = false;
    QCOMPARE(Cp1252::codificar(Cp1252::decodificar(todos), &ok), todos);
    QVERIFY(ok);
}

// The store's fast way to the bytes of a row gives what the row's text
// encodes to, field for field, however long or unusual its values.
void TstRegistros::entregaCodificadaComoSuTexto_data()
{
    QTest::addColumn<QString>("propietario");
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("importe");
    QTest::addColumn<bool>("representable");
    QTest::newRow("corriente") << "12" << "12345678Z" << "CLIENTE UNO" << "1.234,56" << true;
    QTest::newRow("acentos y eñes") << "7" << "X1234567L" << "PEÑA ÁLVAREZ Œ €" << "0,01" << true;
    // Every value here is longer than its field, so both paths must cut at the same place.
    QTest::newRow("todo más largo que su campo") << "1234567" << "1234567890123" << QString(90, u'W')
                                                 << "12345678901234567890123" << true;
    QTest::newRow("vacía") << "" << "" << "" << "" << true;
    // One character without a byte makes codificar return false, just as ok is false for the text.
    QTest::newRow("un carácter sin byte") << "3" << "12345678Z" << QStringLiteral("NOMBRE \u4E2D") << "1" << false;
}

void TstRegistros::entregaCodificadaComoSuTexto()
{
    QFETCH(QString, propietario);
    QFETCH(QString, nif);
    QFETCH(QString, nombre);
    QFETCH(QString, importe);
    QFETCH(bool, representable);
    // The row's own id is "999" but codificar is given propietario, so the bytes must carry the
    // owner passed in.
    ExemptDelivery fila{QStringLiteral("999"), nif, nombre, QStringLiteral("2710194300"), importe};
    QByteArray bytes;
    // The return value must match whether every character has a byte.
    QCOMPARE(fila.codificar(propietario, &bytes), representable);
    // Setting the id to the owner makes texto() describe the same record that the bytes do.
    fila.IdDeclaracion = propietario;
    bool ok = false;
    QCOMPARE(bytes, Cp1252::codificar(fila.texto(), &ok));
    QCOMPARE(ok, representable);
}

// The store's fast way back from a slot's bytes gives the row its text
// would: fields cut where they end, blanks (a no-break space too) trimmed.
void TstRegistros::entregaDecodificadaComoSuTexto_data()
{
    // Reuses the encoding rows and adds rows with blanks around the values or only blanks, so that
    // trimming is checked.
    entregaCodificadaComoSuTexto_data();
    QTest::newRow("blancos delante y detrás") << " 12" << "  1234567" << QStringLiteral("  PEÑA  ")
                                              << " 1,00 " << true;
    QTest::newRow("solo blancos") << "     " << " " << QStringLiteral(" ") << "  " << true;
}

void TstRegistros::entregaDecodificadaComoSuTexto()
{
    QFETCH(QString, propietario);
    QFETCH(QString, nif);
    QFETCH(QString, nombre);
    QFETCH(QString, importe);
    // The id is left empty; the owner comes only from the argument to codificar.
    const ExemptDelivery fila{QString(), nif, nombre, QStringLiteral("2710194300"), importe};
    QByteArray bytes;
    // The return value is ignored: rows with unrepresentable characters still give bytes, and both
    // decodings must agree on those as well.
    fila.codificar(propietario, &bytes);
    QCOMPARE(ExemptDelivery::decodificar(bytes.constData()), ExemptDelivery::desdeTexto(Cp1252::decodificar(bytes)));
}

// Only a QCoreApplication is created, since no widgets are used here.
QTEST_GUILESS_MAIN(TstRegistros)
#include "tst_registros.moc"
