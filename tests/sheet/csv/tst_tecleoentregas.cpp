/*
 * Checks how CSV records become ExemptDelivery rows as if typed into the sheet.
 * TecleoEntregas::teclear cleans each field and collects warnings, and ImporteCsv parses and
 * reformats amounts. ColumnasEntregas recognises a header and maps each field to a file column,
 * and EscritorCsv writes what LectorCsv must read back. The teclear helper runs one record through
 * the enOrden mapping with the Spanish amount format by default, so most rows here are four cells
 * in N.I.F., name, position, amount order. idaYVuelta chains writer, reader, column guess and
 * teclearTodos to show that the sheet's rows survive the trip unchanged.
 */
#include "sheet/Cp1252.h"
#include "sheet/csv/ColumnasEntregas.h"
#include "sheet/csv/EscritorCsv.h"
#include "sheet/csv/ImporteCsv.h"
#include "sheet/csv/LectorCsv.h"
#include "sheet/csv/TecleoEntregas.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QFile>
#include <QTest>

// Registered so the amount format enum can be a data column read with QFETCH.
Q_DECLARE_METATYPE(ImporteCsv::Formato)

namespace {

// A guess with no header and four columns; as the headerless row of cabecera_data expects, it
// keeps the fields on columns 0 to 3 in order.
ColumnasEntregas enOrden()
{
    return ColumnasEntregas::adivinar({}, false, 4);
}

// Types one record with the in-order mapping and passes an empty last argument to
// TecleoEntregas::teclear.
TecleoEntregas::Fila teclear(const QStringList &registro, ImporteCsv::Formato formato = ImporteCsv::Formato::Espanol)
{
    return TecleoEntregas::teclear(registro, enOrden(), formato, {});
}

// Builds an expected sheet row from its four text fields, leaving any other member
// default-constructed.
ExemptDelivery entrega(const char *nif, const char *nombre, const char *posicion, const char *importe)
{
    ExemptDelivery e;
    e.NifAdquiriente = QString::fromUtf8(nif);
    e.NomAdquiriente = QString::fromUtf8(nombre);
    e.PosEst = QString::fromUtf8(posicion);
    e.Importe = QString::fromUtf8(importe);
    return e;
}

} // namespace

class TstTecleoEntregas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importes_data();
    void importes();
    void formatoDeLaColumna_data();
    void formatoDeLaColumna();
    void comoAlTeclear_data();
    void comoAlTeclear();
    void avisosConcuerdan_data();
    void avisosConcuerdan();
    void cabecera_data();
    void cabecera();
    void columnasMal_data();
    void columnasMal();
    void filasVaciasYSinNif();
    void idaYVuelta();
    void exportarSinPermiso();
};

void TstTecleoEntregas::importes_data()
{
    QTest::addColumn<QString>("celda");
    QTest::addColumn<ImporteCsv::Formato>("formato");
    QTest::addColumn<bool>("legible");
    QTest::addColumn<QString>("enLaHoja");
    using F = ImporteCsv::Formato;
    QTest::newRow("español con miles") << "1.234,56" << F::Espanol << true << "1.234,56";
    // Amounts are rewritten with a dot every three digits and exactly two decimals, so 1234,5
    // becomes 1.234,50.
    QTest::newRow("español sin miles") << "1234,5" << F::Espanol << true << "1.234,50";
    QTest::newRow("español entero") << "1.234" << F::Espanol << true << "1.234,00";
    QTest::newRow("millones") << "12.345.678,9" << F::Espanol << true << "12.345.678,90";
    // Surrounding blanks and the euro sign are dropped before parsing.
    QTest::newRow("con euro y blancos") << " 1.234,56 €" << F::Espanol << true << "1.234,56";
    QTest::newRow("sencillo") << "1234.56" << F::Sencillo << true << "1.234,56";
    QTest::newRow("sencillo entero") << "1234" << F::Sencillo << true << "1.234,00";
    // Rounded to two decimals, 0.125 gives 0,13, so the half goes up.
    QTest::newRow("sencillo tres decimales") << "0.125" << F::Sencillo << true << "0,13";
    QTest::newRow("vacío") << "" << F::Espanol << true << "";
    // Zero is readable but leaves the cell empty, the same as an empty input.
    QTest::newRow("cero queda vacío") << "0,00" << F::Espanol << true << "";
    // This amount is expected back with no thousands dots, unlike the smaller ones.
    QTest::newRow("del límite arriba sin separadores") << "1000000000000" << F::Espanol << true << "1000000000000";
    // Unreadable amounts, negatives included, set importeIlegible and leave the cell empty.
    QTest::newRow("negativo") << "-12,00" << F::Espanol << false << "";
    QTest::newRow("letras") << "doce" << F::Espanol << false << "";
    // With the Spanish format a point is not taken as a decimal mark, so this cell is refused.
    QTest::newRow("punto de decimales en columna española") << "1234.56" << F::Espanol << false << "";
    QTest::newRow("dos comas") << "1,2,3" << F::Espanol << false << "";
}

void TstTecleoEntregas::importes()
{
    QFETCH(QString, celda);
    QFETCH(ImporteCsv::Formato, formato);
    QFETCH(bool, legible);
    QFETCH(QString, enLaHoja);
    const TecleoEntregas::Fila f = teclear({"12345678Z", "ACME", "2710", celda}, formato);
    // legible is compared with the negation of importeIlegible.
    QCOMPARE(!f.importeIlegible, legible);
    QCOMPARE(f.entrega.Importe, enLaHoja);
}

void TstTecleoEntregas::formatoDeLaColumna_data()
{
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<ImporteCsv::Formato>("formato");
    using F = ImporteCsv::Formato;
    // detectarFormato looks at the whole column: one value with a comma decides Espanol.
    QTest::newRow("con coma") << QStringList{"1.234", "5,5"} << F::Espanol;
    // A point followed by two decimals, as in 5.50, turns the column Sencillo even though 1.234
    // alone would not.
    QTest::newRow("punto y dos decimales") << QStringList{"1.234", "5.50"} << F::Sencillo;
    // Points that only group three digits keep the column Espanol.
    QTest::newRow("solo miles") << QStringList{"1.234", "12.345.678"} << F::Espanol;
    // Plain integers and an empty cell leave the format at Espanol.
    QTest::newRow("enteros") << QStringList{"12", ""} << F::Espanol;
}

void TstTecleoEntregas::formatoDeLaColumna()
{
    QFETCH(QStringList, valores);
    QFETCH(ImporteCsv::Formato, formato);
    QCOMPARE(ImporteCsv::detectarFormato(valores), formato);
}

void TstTecleoEntregas::comoAlTeclear_data()
{
    QTest::addColumn<QStringList>("registro");
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("posicion");
    QTest::addColumn<int>("avisos");
    // Names are upper-cased and lose their accents, but Ñ and the comma stay.
    QTest::newRow("mayúsculas sin acentos, Ñ") << QStringList{"12345678z", "peña álvarez, maría", "27101943", "1"}
                                               << "12345678Z" << "PEÑA ALVAREZ, MARIA" << "27101943" << 0;
    // The N.I.F. is trimmed and left-padded with zeros to nine characters, so 123 gives 000000123.
    QTest::newRow("N.I.F. completado con ceros") << QStringList{" 123 ", "A", "2710", "1"} << "000000123" << "A"
                                                 << "2710" << 0;
    // Characters a field refuses are dropped, not replaced: a1/b becomes A1B and then 000000A1B,
    // and O'BRIEN & CO keeps both spaces around the dropped &; each of the two fields adds one
    // warning.
    QTest::newRow("caracteres que el campo no admite")
        << QStringList{"a1/b", "O'BRIEN & CO", "2710", "1"} << "000000A1B" << "OBRIEN  CO" << "2710" << 2;
    // Cutting to the field length warns once, so 45 x's give 40 X's.
    QTest::newRow("nombre cortado a 40")
        << QStringList{"12345678Z", QString(45, QLatin1Char('x')), "2710", "1"} << "12345678Z"
        << QString(40, QLatin1Char('X')) << "2710" << 1;
    // 1234567890Z keeps its first nine characters, 123456789, with one warning.
    QTest::newRow("N.I.F. cortado a 9") << QStringList{"1234567890Z", "A", "2710", "1"} << "123456789" << "A" << "2710"
                                        << 1;
    // Dots, dashes, blanks and a leading ES country prefix in either case are removed from the
    // N.I.F. without a warning.
    QTest::newRow("N.I.F. con puntos y guion") << QStringList{"12.345.678-Z", "A", "2710", "1"} << "12345678Z" << "A"
                                               << "2710" << 0;
    QTest::newRow("C.I.F. con guion") << QStringList{"B-53012345", "A", "2710", "1"} << "B53012345" << "A" << "2710"
                                      << 0;
    QTest::newRow("N.I.F. con el prefijo del país") << QStringList{"ES12345678Z", "A", "2710", "1"} << "12345678Z"
                                                    << "A" << "2710" << 0;
    QTest::newRow("N.I.F. con blancos y prefijo en minúsculas") << QStringList{"es 12 345 678 z", "A", "2710", "1"}
                                                                << "12345678Z" << "A" << "2710" << 0;
    // A line break inside a name is dropped with a warning, which joins ACME and SA.
    QTest::newRow("salto de línea dentro del nombre") << QStringList{"12345678Z", "ACME\r\nSA", "2710", "1"}
                                                      << "12345678Z" << "ACMESA" << "2710" << 1;
}

void TstTecleoEntregas::comoAlTeclear()
{
    QFETCH(QStringList, registro);
    QFETCH(QString, nif);
    QFETCH(QString, nombre);
    QFETCH(QString, posicion);
    QFETCH(int, avisos);
    const TecleoEntregas::Fila f = teclear(registro);
    QCOMPARE(f.entrega.NifAdquiriente, nif);
    QCOMPARE(f.entrega.NomAdquiriente, nombre);
    QCOMPARE(f.entrega.PosEst, posicion);
    QCOMPARE(f.avisos.size(), avisos);
}

void TstTecleoEntregas::cabecera_data()
{
    QTest::addColumn<QStringList>("primero");
    QTest::addColumn<bool>("esCabecera");
    QTest::addColumn<QList<int>>("columnas");
    // columna lists, for N.I.F., name, position and amount in that order, the file column each one
    // is read from.
    QTest::newRow("la exportada") << ColumnasEntregas::cabeceraExportada() << true << QList<int>{0, 1, 2, 3};
    // Headers are matched by meaning, not place: NIF adquirente at column 3 comes first, and the
    // unused Fecha column appears nowhere.
    QTest::newRow("otro orden y otros nombres")
        << QStringList{"Fecha", "Importe (€)", "Razón social", "NIF adquirente", "Pos. Est."} << true
        << QList<int>{3, 2, 4, 1};
    // A field with no matching header gets -1; Base is taken as the amount and Observaciones is
    // unused.
    QTest::newRow("le falta una") << QStringList{"CIF", "Cliente", "Base", "Observaciones"} << true
                                  << QList<int>{0, 1, -1, 2};
    // A data row is not a header, and the guess then keeps the file's order.
    QTest::newRow("una entrega no es cabecera") << QStringList{"12345678Z", "BASE NAVAL SL", "2710", "1,00"} << false
                                                << QList<int>{0, 1, 2, 3};
}

void TstTecleoEntregas::cabecera()
{
    QFETCH(QStringList, primero);
    QFETCH(bool, esCabecera);
    QFETCH(QList<int>, columnas);
    QCOMPARE(ColumnasEntregas::esCabecera(primero), esCabecera);
    const ColumnasEntregas c = ColumnasEntregas::adivinar(primero, esCabecera, int(primero.size()));
    QCOMPARE(QList<int>(c.columna.begin(), c.columna.end()), columnas);
}

void TstTecleoEntregas::columnasMal_data()
{
    QTest::addColumn<int>("columnasFichero");
    QTest::addColumn<QList<int>>("asignadas");
    QTest::addColumn<QString>("problema");
    QTest::newRow("bien") << 4 << QList<int>{0, 1, 2, 3} << QString();
    // The position slot is also -1 here, but the expected message is about the column count.
    QTest::newRow("pocas columnas") << 3 << QList<int>{0, 1, 2, -1}
                                    << "El fichero tiene 3 columnas y cada entrega necesita cuatro";
    QTest::newRow("sin columna") << 5 << QList<int>{0, 1, -1, 3} << "Elija la columna de: Posición estadística.";
    // Both fields that share column 1 are named in the message.
    QTest::newRow("repetida") << 5 << QList<int>{0, 1, 1, 3}
                              << "Nombre y Posición estadística no pueden leerse de la misma columna.";
}

void TstTecleoEntregas::columnasMal()
{
    QFETCH(int, columnasFichero);
    QFETCH(QList<int>, asignadas);
    QFETCH(QString, problema);
    ColumnasEntregas c;
    // Only the first slots of columna are overwritten from the row, and problema is then asked
    // about a file of columnasFichero columns.
    std::copy(asignadas.begin(), asignadas.end(), c.columna.begin());
    QVERIFY2(c.problema(columnasFichero).startsWith(problema), qPrintable(c.problema(columnasFichero)));
    // startsWith on an empty expectation always holds, so this second check makes the good case
    // require an empty problem text.
    QCOMPARE(c.problema(columnasFichero).isEmpty(), problema.isEmpty());
}

void TstTecleoEntregas::avisosConcuerdan_data()
{
    QTest::addColumn<QStringList>("registro");
    QTest::addColumn<QStringList>("avisos");
    QTest::newRow("uno") << QStringList{"12345678Z", "ACME & CO", "2710", "1"}
                         << QStringList{"Nombre: se omite 1 carácter que el campo no admite"};
    // O'BRIEN & O'HARA loses two apostrophes and one ampersand, so three characters are counted in
    // a single warning for the field.
    QTest::newRow("varios") << QStringList{"12345678Z", "O'BRIEN & O'HARA", "2710", "1"}
                            << QStringList{"Nombre: se omiten 3 caracteres que el campo no admite"};
}

// The count and the verb agree, as the user reads them in the preview.
void TstTecleoEntregas::avisosConcuerdan()
{
    QFETCH(QStringList, registro);
    QFETCH(QStringList, avisos);
    QCOMPARE(teclear(registro).avisos, avisos);
}

void TstTecleoEntregas::filasVaciasYSinNif()
{
    // The first record is the exported header and is skipped because teclearTodos gets true as its
    // second argument.
    const QList<QStringList> registros = {
        ColumnasEntregas::cabeceraExportada(), {"", "", "", ""}, {"12345678Z", "A", "2710", "1"}, {"", "B", "2710", "2"}};
    const auto filas = TecleoEntregas::teclearTodos(registros, true, enOrden(), {});
    // The all-empty record gives no row, while the one with an empty N.I.F. still does.
    QCOMPARE(filas.size(), 2);
    // registro is the 1-based position in the whole list, header included, so the third and fourth
    // records are numbered 3 and 4.
    QCOMPARE(filas.at(0).registro, 3);
    QVERIFY(!filas.at(0).sinNif);
    QCOMPARE(filas.at(1).registro, 4);
    QVERIFY(filas.at(1).sinNif);
}

void TstTecleoEntregas::idaYVuelta()
{
    // Rows as the sheet can hold them.
    const QList<ExemptDelivery> filas = {
        entrega("12345678Z", "PEÑA ALVAREZ, MARIA", "27101943", "1.234,56"),
        entrega("00000001R", "GASOLEOS DEL NORTE S.L. - ZONA 2", "2710194300", "1000000000000"),
        entrega("B12345674", "SIN IMPORTE", "2711", ""),
        entrega("X1234567L", "", "", "0,01"),
    };
    CarpetaDePrueba carpeta;
    const QString ruta = carpeta.programa() + QStringLiteral("/entregas.csv");
    QString error;
    QVERIFY(EscritorCsv::escribir(ruta, filas, &error));
    const LecturaCsv l = LectorCsv::leerFichero(ruta);
    QVERIFY2(l.valida(), qPrintable(l.error));
    // The writer's file is read back as Windows-1252 with semicolons and a header that adivinar
    // can map.
    QCOMPARE(l.codificacion, LecturaCsv::Codificacion::Windows1252);
    QCOMPARE(l.separador, QChar(';'));
    QVERIFY(ColumnasEntregas::esCabecera(l.registros.constFirst()));
    const ColumnasEntregas c = ColumnasEntregas::adivinar(l.registros.constFirst(), true, l.columnas);
    const auto leidas = TecleoEntregas::teclearTodos(l.registros, true, c, {});
    // Every row comes back equal field by field and without warnings, including the one with no
    // amount and the one with no name or position.
    QCOMPARE(leidas.size(), filas.size());
    for (int i = 0; i < filas.size(); ++i) {
        QCOMPARE(leidas.at(i).entrega, filas.at(i));
        QCOMPARE(leidas.at(i).avisos, QStringList());
    }

    // What a field could hold beyond the sheet's classes is quoted, and read back as it was.
    const QString raro = QStringLiteral("A; \"B\"\r\nC");
    // componer gives a header line plus one row, so two records; the name's line break, quotes and
    // semicolon survive, but its trailing blank does not come back.
    const LecturaCsv escrito = LectorCsv::leer(EscritorCsv::componer({entrega("2", "A; \"B\"\r\nC ", "", "")}));
    QCOMPARE(escrito.registros.size(), 2);
    QCOMPARE(escrito.registros.constLast().at(1), raro);
}

void TstTecleoEntregas::exportarSinPermiso()
{
    QString error;
    QVERIFY(!EscritorCsv::escribir(QStringLiteral("/proc/no-se-puede/entregas.csv"), {entrega("1", "A", "2710", "1")},
                                   &error));
    // The path cannot be written, so escribir returns false and fills error with a message that
    // begins with this sentence.
    QVERIFY(error.startsWith(QStringLiteral("No se ha podido escribir el fichero de entregas.")));
}

QTEST_GUILESS_MAIN(TstTecleoEntregas)
#include "tst_tecleoentregas.moc"
