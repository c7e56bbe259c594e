/*
 * Tests of the reference-table loader. Each test builds a scratch data folder (CarpetaDePrueba)
 * and a recorder of messages (MensajesGuionados), and may rewrite or remove one table file. It
 * then calls CargarTabla, municipiosDeProvincia or CargarRelacionMunicipiosAdministraciones and
 * checks the returned list against the recorded messages. A damaged or missing table must give an
 * empty list and one error message naming it. The relation instead keeps the pairs read before its
 * fault. The municipality file is kept in memory and read again only once its modification time
 * moves.
 */
#include "sheet/Siglas.h"
#include "reftables/TablasReferencia.h"
#include "sheet/Cp1252.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QFile>
#include <QtTest>

#include <filesystem>

using namespace Qt::StringLiterals;

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TstTablasReferencia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablasDeSerie();
    void municipiosDeSerie();
    void relacionDeSerie();
    void tablaDanada_data();
    void tablaDanada();
    void tablaVaciaYDesordenada();
    void limites();
    void municipiosDeOtraProvincia();
    void municipiosEnMemoria();
    void relacionDanada_data();
    void relacionDanada();
    void relacionDeSerieDanada();
};

namespace {

// Maps the table names used by tablaDanada to a loader call. Municipios-TP goes through
// municipiosDeProvincia for province 53, so the appended damaged line, whose province is 53, is
// read. Siglas passes true, as tablasDeSerie does.
ListaConsulta cargar(const QString &tabla)
{
    if (tabla == u"Municipios-TP"_s)
        return TablasReferencia::municipiosDeProvincia(u"53"_s);
    return TablasReferencia::CargarTabla(tabla, tabla == u"Siglas"_s);
}

// Encodes the path with QFile::encodeName so that non-ASCII folder names reach std::filesystem.
// This overload throws filesystem_error if the time cannot be set.
void cambiarFecha(const QString &ruta, std::filesystem::file_time_type momento)
{
    std::filesystem::last_write_time(QFile::encodeName(ruta).toStdString(), momento);
}

// Paired with cambiarFecha: it reads a time so the test can put it back after rewriting the file.
std::filesystem::file_time_type fechaDe(const QString &ruta)
{
    return std::filesystem::last_write_time(QFile::encodeName(ruta).toStdString());
}

} // namespace

void TstTablasReferencia::tablasDeSerie()
{
    // Built before any load, so the loads below find the stock tables in the test folder.
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;

    const ListaConsulta administraciones = TablasReferencia::CargarTabla(u"Administraciones"_s);
    const ListaConsulta siglas = TablasReferencia::CargarTabla(u"Siglas"_s, true);
    const ListaConsulta provincias = TablasReferencia::CargarTabla(u"Provincias"_s);
    // The recorder exists before the three loads, so this empty list proves that the stock tables
    // load without any message.
    QCOMPARE(mensajes.textos(), QStringList());

    QVERIFY(!administraciones.isEmpty());
    QVERIFY(provincias.size() >= 52);
    QCOMPARE(provincias.at(provincias.indiceDeCodigo(u"28"_s)).texto, u"MADRID"_s);
    QCOMPARE(siglas.at(siglas.indiceDeCodigo(u"CL"_s, true)).texto, u"CALLE"_s);
    QCOMPARE(siglas.at(siglas.indiceDeCodigo(u"AV"_s, true)).codigo, 16726);
    // Every street type fits the header's two characters.
    for (int i = 0; i < siglas.size(); ++i)
        QCOMPARE(siglas.codigoComoTexto(i, true).size(), 2);
}

void TstTablasReferencia::municipiosDeSerie()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    const ListaConsulta provincias = TablasReferencia::CargarTabla(u"Provincias"_s);
    // For every province, the municipality list must not be empty and each municipality code
    // divided by 1000 must equal the province code. For example, 2014 / 1000 = 2 for the province
    // checked below.
    for (const ElementoLista &provincia : provincias.elementos()) {
        const ListaConsulta municipios = TablasReferencia::municipiosDeProvincia(QString::number(provincia.codigo));
        QVERIFY2(!municipios.isEmpty(), qPrintable(provincia.texto));
        for (const ElementoLista &m : municipios.elementos())
            QCOMPARE(m.codigo / 1000, provincia.codigo);
    }
    // Passed as 2, not 02, because province codes are compared as text (see limites).
    const ListaConsulta albacete = TablasReferencia::municipiosDeProvincia(u"2"_s);
    QVERIFY(albacete.indiceDeCodigo(u"2014"_s) >= 0);
    QCOMPARE(albacete.at(albacete.indiceDeCodigo(u"2014"_s)).texto, u"BALLESTERO, EL"_s);
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstTablasReferencia::relacionDeSerie()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    const RelacionMunicipiosAdministraciones relacion = TablasReferencia::CargarRelacionMunicipiosAdministraciones();
    const ListaConsulta administraciones = TablasReferencia::CargarTabla(u"Administraciones"_s);
    QCOMPARE(mensajes.textos(), QStringList());
    QVERIFY(!relacion.isEmpty());

    // Every municipality of the two Velmora provinces finds an office the
    // administration list holds; no other municipality is mapped.
    for (const QString &provincia : {u"53"_s, u"54"_s}) {
        const ListaConsulta municipios = TablasReferencia::municipiosDeProvincia(provincia);
        QVERIFY(!municipios.isEmpty());
        for (const ElementoLista &m : municipios.elementos()) {
            // administracionDe returns an optional value. When it is present, it is the office
            // code as text, and that code must exist in the administration list.
            const auto oficina = relacion.administracionDe(m.codigo);
            QVERIFY2(oficina, qPrintable(m.texto));
            QVERIFY2(administraciones.indiceDeCodigo(*oficina) >= 0, qPrintable(*oficina));
        }
    }
    // A municipality outside both provinces, and an empty key, both give no office.
    QVERIFY(!relacion.administracionDe(u"28079"_s));
    QVERIFY(!relacion.administracionDe(QString()));
}

void TstTablasReferencia::tablaDanada_data()
{
    // An empty lineaDanada means that the table file is removed rather than damaged.
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QByteArray>("lineaDanada");
    // The cases cover an unclosed quote, a letter in a numeric code, a missing field, an extra
    // field, a code too long, and a street type that is empty or longer than two letters.
    const QList<std::pair<QString, QByteArray>> casos = {
        {u"Administraciones"_s, "53704,\"SIN CERRAR\r\n"},
        {u"Administraciones"_s, "53A04,OFICINA\r\n"},
        {u"Administraciones"_s, "53704\r\n"},
        {u"Administraciones"_s, "99999999999,DEMASIADO\r\n"},
        {u"Siglas"_s, "CL,\"CALLE\r\n"},
        {u"Siglas"_s, ",SIN LETRAS\r\n"},
        {u"Siglas"_s, "CALLE,DEMASIADAS LETRAS\r\n"},
        {u"Provincias"_s, "55,\"SIN CERRAR\r\n"},
        {u"Provincias"_s, "X,NOMBRE\r\n"},
        {u"Provincias"_s, "55,NOMBRE,DE MAS\r\n"},
        {u"Municipios-TP"_s, "53,53999,\"SIN CERRAR\r\n"},
        {u"Municipios-TP"_s, "53,53A99,NOMBRE\r\n"},
        {u"Municipios-TP"_s, "5X,53999,NOMBRE\r\n"},
        {u"Municipios-TP"_s, "53,NOMBRE\r\n"},
    };
    // The row tag is the table plus the trimmed line, so a failing case names its own damage.
    for (const auto &[tabla, linea] : casos)
        QTest::newRow(qPrintable(tabla + u": "_s + QString::fromLatin1(linea.trimmed()))) << tabla << linea;
    // One more row per table with no bytes, which tests the missing-file case.
    for (const QString &tabla : {u"Administraciones"_s, u"Siglas"_s, u"Provincias"_s, u"Municipios-TP"_s})
        QTest::newRow(qPrintable(tabla + u": falta"_s)) << tabla << QByteArray();
}

void TstTablasReferencia::tablaDanada()
{
    QFETCH(QString, tabla);
    QFETCH(QByteArray, lineaDanada);
    CarpetaDePrueba carpeta;
    const QString fichero = tabla + u".txt"_s;
    // QVERIFY also proves that the stock file was there to remove.
    if (lineaDanada.isEmpty()) {
        QVERIFY(QFile::remove(carpeta.datos() + fichero));
    } else {
        // The damage at the end: every line before it is sound, the list is still empty.
        carpeta.escribir(fichero, carpeta.leer(fichero) + lineaDanada);
    }

    MensajesGuionados mensajes;
    QVERIFY(cargar(tabla).isEmpty());
    // Exactly one message, whose text names the table. The next two lines pin its icon and its
    // title.
    QCOMPARE(mensajes.textos(), QStringList{u"Error al cargar la tabla de "_s + tabla});
    QCOMPARE(mensajes.mostrados().first().icono, Mensajes::Icono::Error);
    QCOMPARE(mensajes.mostrados().first().titulo, u"Zedidi 738"_s);
}

void TstTablasReferencia::tablaVaciaYDesordenada()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    // An empty file gives an empty list but, as the final check shows, no message: only damage or
    // absence is reported.
    carpeta.escribir(u"Administraciones.txt"_s, QByteArray());
    QVERIFY(TablasReferencia::CargarTabla(u"Administraciones"_s).isEmpty());

    // Spaces around the comma are dropped, quotes are removed, Windows-1252 letters are decoded
    // and case is kept. The result is ordered by code 1, 2, 3; a Unicode text sort would put
    // "ávila" after "ZAMORA".
    carpeta.escribir(u"Provincias.txt"_s, Cp1252::codificar(u"3 , ZAMORA\r\n1,\"A CORUÑA\"\r\n2,ávila\r\n"_s));
    const ListaConsulta provincias = TablasReferencia::CargarTabla(u"Provincias"_s);
    QCOMPARE(provincias.elementos(),
             (QList<ElementoLista>{{u"A CORUÑA"_s, 1}, {u"ávila"_s, 2}, {u"ZAMORA"_s, 3}}));
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstTablasReferencia::limites()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    carpeta.escribir(u"Provincias.txt"_s, "1,UNO\r\n5,CINCO\r\n10,DIEZ\r\n");
    // With bounds 2 and 10, code 1 falls out and 10 stays in, so the upper bound is inclusive.
    const ListaConsulta entre = TablasReferencia::CargarTabla(u"Provincias"_s, false, u"2"_s, u"10"_s);
    QCOMPARE(entre.elementos(), (QList<ElementoLista>{{u"CINCO"_s, 5}, {u"DIEZ"_s, 10}}));

    // The rows of province 1 are split by a province 10 row.
    carpeta.escribir(u"Municipios-TP.txt"_s, "1,1001,A\r\n10,10001,B\r\n1,1002,C\r\n");
    // Both province 1 rows come back, and the 10 row is not taken as a match for 1.
    QCOMPARE(TablasReferencia::municipiosDeProvincia(u"1"_s).size(), 2);
    // The province is compared as text: "01" is not province 1.
    QVERIFY(TablasReferencia::municipiosDeProvincia(u"01"_s).isEmpty());
    // With bounds 1 and 10 the municipality table yields nothing, while the unbounded load below
    // returns all three rows.
    QVERIFY(TablasReferencia::CargarTabla(u"Municipios-TP"_s, false, u"1"_s, u"10"_s).isEmpty());
    QCOMPARE(TablasReferencia::CargarTabla(u"Municipios-TP"_s).size(), 3);
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstTablasReferencia::municipiosDeOtraProvincia()
{
    // A damaged municipality file is reported at every province change.
    CarpetaDePrueba carpeta;
    // The first line is sound; the second opens a quote that never closes.
    carpeta.escribir(u"Municipios-TP.txt"_s, "1,1001,A\r\n1,1002,\"B\r\n");
    MensajesGuionados mensajes;
    QVERIFY(TablasReferencia::municipiosDeProvincia(u"1"_s).isEmpty());
    QVERIFY(TablasReferencia::municipiosDeProvincia(u"2"_s).isEmpty());
    // Two calls give two messages: a failed read leaves nothing in memory for the next province.
    QCOMPARE(mensajes.textos().size(), 2);
}

void TstTablasReferencia::municipiosEnMemoria()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    const QString ruta = carpeta.datos() + u"Municipios-TP.txt"_s;
    // ANTES and LUEGO have the same length, so the rewrite below leaves the file size unchanged.
    carpeta.escribir(u"Municipios-TP.txt"_s, "1,1001,ANTES\r\n");
    QCOMPARE(TablasReferencia::municipiosDeProvincia(u"1"_s).at(0).texto, u"ANTES"_s);

    // Same size, same time: the file is not read again.
    const auto momento = fechaDe(ruta);
    carpeta.escribir(u"Municipios-TP.txt"_s, "1,1001,LUEGO\r\n");
    // Putting the old time back leaves only the content different from the cached state.
    cambiarFecha(ruta, momento);
    QCOMPARE(TablasReferencia::municipiosDeProvincia(u"1"_s).at(0).texto, u"ANTES"_s);

    // A changed file is.
    cambiarFecha(ruta, momento + std::chrono::seconds(1));
    // One second later is enough for the file to be read again.
    QCOMPARE(TablasReferencia::municipiosDeProvincia(u"1"_s).at(0).texto, u"LUEGO"_s);
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstTablasReferencia::relacionDanada_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // conOficina lists the municipalities that must still have an office after the failed load.
    QTest::addColumn<QStringList>("conOficina");
    QTest::newRow("linea danada al principio") << QByteArray("53001,\"53701\r\n53002,53702\r\n") << QStringList();
    // Reading stops at the repeated 53001, so 53003 after it is lost. The first pair for 53001
    // (53701) is the one kept, as checked at the end.
    QTest::newRow("clave repetida") << QByteArray("53001,53701\r\n53002,53702\r\n53001,53703\r\n53003,53701\r\n")
                                    << QStringList{u"53001"_s, u"53002"_s};
    // The pair before the one-field line survives.
    QTest::newRow("un solo campo") << QByteArray("53001,53701\r\n53002\r\n") << QStringList{u"53001"_s};
    // No bytes means the relation file is removed.
    QTest::newRow("falta") << QByteArray() << QStringList();
}

void TstTablasReferencia::relacionDanada()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, conOficina);
    CarpetaDePrueba carpeta;
    // The relation file is removed when bytes is empty and written otherwise, so every row starts
    // from its own file.
    if (bytes.isEmpty())
        QVERIFY(QFile::remove(carpeta.datos() + u"Municipios-Administraciones-TP.txt"_s));
    else
        carpeta.escribir(u"Municipios-Administraciones-TP.txt"_s, bytes);
    MensajesGuionados mensajes;
    const RelacionMunicipiosAdministraciones relacion = TablasReferencia::CargarRelacionMunicipiosAdministraciones();
    QCOMPARE(mensajes.textos(), QStringList{u"Error al cargar la tabla de relación Municipios-Administraciones"_s});
    QCOMPARE(mensajes.mostrados().first().icono, Mensajes::Icono::Error);
    // The pairs read before the fault still serve.
    QCOMPARE(relacion.size(), conOficina.size());
    for (const QString &municipio : conOficina)
        QVERIFY(relacion.administracionDe(municipio));
    if (!conOficina.isEmpty())
        QCOMPARE(*relacion.administracionDe(u"53001"_s), u"53701"_s);
}

void TstTablasReferencia::relacionDeSerieDanada()
{
    CarpetaDePrueba carpeta;
    const QString fichero = u"Municipios-Administraciones-TP.txt"_s;
    // A broken first line, prepended to the sound stock file, leaves the whole relation empty.
    carpeta.escribir(fichero, "\"53001,53701\r\n" + carpeta.leer(fichero));
    MensajesGuionados mensajes;
    QVERIFY(TablasReferencia::CargarRelacionMunicipiosAdministraciones().isEmpty());
    QCOMPARE(mensajes.textos(), QStringList{u"Error al cargar la tabla de relación Municipios-Administraciones"_s});
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, which is enough here because these tests open no
// window.
QTEST_GUILESS_MAIN(TstTablasReferencia)
#include "tst_tablasreferencia.moc"
