/*
 * Checks LectorCsv, which turns raw bytes or a file on disk into a LecturaCsv holding the guessed
 * separator, encoding, records and column count, or an error text. Data-driven pairs feed byte
 * arrays to LectorCsv::leer. lee expects a valid reading that matches each row, and rechaza
 * expects a message starting with the given prefix and no records. The file tests call
 * LectorCsv::leerFichero inside a CarpetaDePrueba folder. They use its progress callback, which
 * receives bytes read and total and returns whether to go on, to measure how far a wrong file is
 * read and to cancel a reading.
 */
#include "sheet/Cp1252.h"
#include "sheet/csv/LectorCsv.h"
#include "tests/sheet/csv/FicheroEquivocado.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

// Registered so that the encoding enum can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(LecturaCsv::Codificacion)

namespace {

using Registros = QList<QStringList>;

// Builds UTF-16 little-endian bytes led by the little-endian byte order mark, the form the reader
// must report as Utf16ConBom.
QByteArray utf16le(const QString &texto)
{
    QStringEncoder codificar(QStringConverter::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(codificar(texto));
}

} // namespace

// Each slot ending in _data fills the rows that QtTest passes to the slot of the same name without
// the suffix.
class TstLectorCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lee_data();
    void lee();
    void rechaza_data();
    void rechaza();
    void ficheroQueNoExiste();
    void ficheroEquivocadoNoSeLeeEntero();
    void cancelar();
};

void TstLectorCsv::lee_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QChar>("separador");
    QTest::addColumn<LecturaCsv::Codificacion>("codificacion");
    QTest::addColumn<Registros>("registros");

    using C = LecturaCsv::Codificacion;
    // The same Spanish text, with accented letters and Ñ, is encoded four ways below, and every
    // encoding must give the same two records of four fields.
    const QString espanol = QStringLiteral("N.I.F.;Nombre;Posición estadística;Importe\r\n"
                                           "12345678Z;PEÑA ÁLVAREZ;27101943;1.234,56\r\n");
    const Registros esperado = {{"N.I.F.", "Nombre", "Posición estadística", "Importe"},
                                {"12345678Z", "PEÑA ÁLVAREZ", "27101943", "1.234,56"}};
    // Cp1252 bytes for Á, Ñ and ó are not valid UTF-8, so this row expects the reader to report
    // Windows1252.
    QTest::newRow("punto y coma, Windows-1252") << Cp1252::codificar(espanol) << QChar(';') << C::Windows1252
                                                << esperado;
    QTest::newRow("UTF-8 sin marca") << espanol.toUtf8() << QChar(';') << C::Utf8 << esperado;
    QTest::newRow("UTF-8 con marca") << QByteArray("\xEF\xBB\xBF") + espanol.toUtf8() << QChar(';') << C::Utf8ConBom
                                     << esperado;
    QTest::newRow("UTF-16 con marca") << utf16le(espanol) << QChar(';') << C::Utf16ConBom << esperado;
    // Text with no byte above ASCII is expected as Utf8, not Windows1252, though either would
    // decode it.
    QTest::newRow("solo ASCII es UTF-8") << QByteArray("A;B;C;D\n1;2;3;4\n") << QChar(';') << C::Utf8
                                         << Registros{{"A", "B", "C", "D"}, {"1", "2", "3", "4"}};

    QTest::newRow("coma, importes sencillos")
        << QByteArray("NIF,Nombre,Posicion,Importe\n12345678Z,ACME,2710,1234.56\n") << QChar(',') << C::Utf8
        << Registros{{"NIF", "Nombre", "Posicion", "Importe"}, {"12345678Z", "ACME", "2710", "1234.56"}};
    // Quoted amounts keep their commas inside one field, so the comma is still the separator and
    // each record has four fields.
    QTest::newRow("coma, importe español entre comillas")
        << QByteArray("12345678Z,ACME,2710,\"1.234,56\"\r\n00000001R,BETA,2711,\"7,00\"\r\n") << QChar(',')
        << C::Utf8 << Registros{{"12345678Z", "ACME", "2710", "1.234,56"}, {"00000001R", "BETA", "2711", "7,00"}};
    // Split on commas the amounts would make two columns as regular as the four.
    QTest::newRow("punto y coma gana a la coma de los importes")
        << QByteArray("12345678Z;ACME;2710;1.234,56\r\n00000001R;BETA;2711;7,00\r\n") << QChar(';') << C::Utf8
        << Registros{{"12345678Z", "ACME", "2710", "1.234,56"}, {"00000001R", "BETA", "2711", "7,00"}};
    // Two tabs in a row give an empty third field rather than being merged.
    QTest::newRow("tabulador, con celda vacía")
        << QByteArray("12345678Z\tACME SA\t\t10,5\r\n") << QChar('\t') << C::Utf8
        << Registros{{"12345678Z", "ACME SA", "", "10,5"}};

    // Inside quotes the separator and the CRLF stay in the field and a doubled quote becomes one,
    // so the whole record is four fields.
    QTest::newRow("comillas con separador, salto y comillas dobladas")
        << QByteArray("12345678Z;\"ACME; \"\"LA BUENA\"\"\r\nSA\";2710;\"1,00\"\r\n") << QChar(';') << C::Utf8
        << Registros{{"12345678Z", "ACME; \"LA BUENA\"\r\nSA", "2710", "1,00"}};
    // Leading and inner empty lines yield no record, and the last record is kept though no line
    // break ends it.
    QTest::newRow("sin salto al final y líneas vacías")
        << QByteArray("\r\nA;B;C;D\r\n\r\n1;2;3;4") << QChar(';') << C::Utf8
        << Registros{{"A", "B", "C", "D"}, {"1", "2", "3", "4"}};
}

void TstLectorCsv::lee()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QChar, separador);
    QFETCH(LecturaCsv::Codificacion, codificacion);
    QFETCH(Registros, registros);
    // Every row must read without error; columnas is checked against the last record's width,
    // which in these rows equals every record's.
    const LecturaCsv l = LectorCsv::leer(bytes);
    QVERIFY2(l.valida(), qPrintable(l.error));
    QCOMPARE(l.separador, separador);
    QCOMPARE(l.codificacion, codificacion);
    QCOMPARE(l.registros, registros);
    QCOMPARE(l.columnas, int(registros.constLast().size()));
}

void TstLectorCsv::rechaza_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // rechaza matches with startsWith, so these texts are prefixes of the messages the reader
    // builds.
    const QString vacio = QStringLiteral("El fichero está vacío: no contiene ninguna entrega.");
    const QString danado = QStringLiteral("El fichero está dañado: tiene comillas sin cerrar o mal colocadas.");
    QTest::newRow("sin bytes") << QByteArray() << vacio;
    QTest::newRow("solo saltos") << QByteArray("\r\n\r\n  \r\n") << vacio;
    QTest::newRow("solo la marca") << QByteArray("\xEF\xBB\xBF") << vacio;
    // Rows made only of separators count as empty, so they give the empty-file message, not
    // records of empty fields.
    QTest::newRow("solo separadores") << QByteArray(";;;\r\n;;;\r\n") << vacio;
    QTest::newRow("comillas sin cerrar")
        << QByteArray("12345678Z;\"ACME;2710;1,00\r\n00000001R;BETA;2711;2,00\r\n") << danado;
    // A quote that opens in the middle of an unquoted field is refused like an unclosed one.
    QTest::newRow("comillas en medio de un campo") << QByteArray("12345678Z;AC\"ME;2710;1,00\r\n") << danado;
    // A spreadsheet saved in its own format and given a .csv name.
    QTest::newRow("binario") << QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14)
                             << QStringLiteral("El fichero no es un fichero de texto CSV.");
    // No row of deliveries is that long; the reading stops there.
    const QString larga = QStringLiteral("La fila 2 del fichero ocupa más de 16.384 caracteres");
    // The second line is 20000 x's plus ;1;2;3, over the 16.384-character limit, so the message
    // names row 2.
    QTest::newRow("línea larguísima") << QByteArray("A;B;C;D\n") + QByteArray(20000, 'x') + QByteArray(";1;2;3\n")
                                      << larga;
    // The quote opened on row 2 never closes, so the 40000 bytes after it all belong to row 2,
    // which is refused by the length limit and not as damaged quoting.
    QTest::newRow("comillas abiertas hasta el final")
        << QByteArray("A;B;C;D\n1;\"") + QByteArray("x;y\n").repeated(10000) << larga;
    // One row more than LectorCsv::kRegistrosMaximos is enough to be refused.
    QTest::newRow("más filas que una declaración")
        << QByteArray("1;2\n").repeated(LectorCsv::kRegistrosMaximos + 1)
        << QStringLiteral("El fichero tiene más de 32.866 filas y una declaración admite como mucho 32.766 "
                          "entregas exentas: no se ha leído entero.");
}

void TstLectorCsv::rechaza()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const LecturaCsv l = LectorCsv::leer(bytes);
    QVERIFY(!l.valida());
    QVERIFY2(l.error.startsWith(error), qPrintable(l.error));
    QVERIFY(l.registros.isEmpty());
}

void TstLectorCsv::ficheroQueNoExiste()
{
    CarpetaDePrueba carpeta;
    // The name is not in the fresh test folder, so the error must start with the cannot-open text.
    const LecturaCsv l = LectorCsv::leerFichero(carpeta.programa() + QStringLiteral("/no-esta.csv"));
    QVERIFY(l.error.startsWith(QStringLiteral("No se puede abrir el fichero")));
}

// A wrong file just under the size limit, of short lines: refused with a
// reason as soon as it shows more rows than a declaration takes, far from
// its end. Time and memory are bench_importarentregas' figures.
void TstLectorCsv::ficheroEquivocadoNoSeLeeEntero()
{
    CarpetaDePrueba carpeta;
    const QString ruta = carpeta.programa() + QStringLiteral("/equivocado.csv");
    QVERIFY(escribirFicheroEquivocado(ruta));
    // The callback keeps only the last counts it was given, so hasta is how far the reading got
    // when it stopped.
    qint64 hasta = 0;
    qint64 deTotal = 0;
    const LecturaCsv l = LectorCsv::leerFichero(ruta, [&](qint64 leidos, qint64 total) {
        hasta = leidos;
        deTotal = total;
        return true;
    });
    QVERIFY2(l.error.startsWith(QStringLiteral("El fichero tiene más de 32.866 filas")), qPrintable(l.error));
    QVERIFY(l.registros.isEmpty());
    QVERIFY(!l.cancelada);
    // The first look runs over the whole file (half of the way), the reading stops early.
    QVERIFY(hasta >= deTotal / 2);
    // With a total of 1000 bytes hasta must fall in 500 to 549, so the reading after the first
    // look gets through less than a twentieth of the file.
    QVERIFY2(hasta < deTotal / 2 + deTotal / 20, qPrintable(QStringLiteral("%1 de %2").arg(hasta).arg(deTotal)));
}

void TstLectorCsv::cancelar()
{
    CarpetaDePrueba carpeta;
    const QString ruta = carpeta.programa() + QStringLiteral("/entregas.csv");
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 20000 lines of 25 bytes make a 500000-byte file, and the test needs the callback to be
    // called at least three times on it.
    f.write(QByteArray("12345678Z;ACME;2710;1,00\n").repeated(20000));
    f.close();
    int llamadas = 0;
    // The callback returns true on its first and second calls and false on the third, so exactly
    // three calls show the reading stops at the first false answer.
    const LecturaCsv l = LectorCsv::leerFichero(ruta, [&llamadas](qint64, qint64) { return ++llamadas < 3; });
    QCOMPARE(llamadas, 3);
    // A cancelled reading is marked as such, is not valid and hands back no records.
    QVERIFY(l.cancelada);
    QVERIFY(!l.valida());
    QVERIFY(l.registros.isEmpty());
}

QTEST_GUILESS_MAIN(TstLectorCsv)
#include "tst_lectorcsv.moc"
