/*
 * Drives the statistical-position tables through their public calls: lookups by code and date, the
 * rows the picker is offered, how those rows sort, and how damaged, missing or rewritten files are
 * handled. Each test builds a CarpetaDePrueba data folder, replaces files in it with fixed-width
 * records built by the helpers below, and records what the code under test shows through
 * MensajesGuionados. Lookups read PosicionesEstadisticas.txt, whose records are 404 bytes and in
 * code order. The picker reads DescPosEst.txt, whose records are 106 bytes. Damage in either file
 * is reported once per copy of the file, with one message that names the positions table.
 */
#include "reftables/PosicionesEstadisticas.h"
#include "sheet/Cp1252.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QFile>
#include <QtTest>

#include <filesystem>

using namespace Qt::StringLiterals;

// Each slot is one Qt Test case; every _data slot feeds rows to the slot of the same name, which
// runs once per row.
class TstPosicionesEstadisticas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buscar_data();
    void buscar();
    void danoTrasLaRespuesta();
    void tablaPosicionesDanada_data();
    void tablaPosicionesDanada();
    void filasDelSelector();
    void ordenarFilas();
    void selectorSinTablas();
    void descripcionesDanadas();
    void tablasDeSerie();
    void tablaEnMemoria();
};

namespace {

const QString kPosiciones = u"PosicionesEstadisticas.txt"_s;
const QString kDescripciones = u"DescPosEst.txt"_s;
// The one message expected for any damaged table, the descriptions file included.
const QString kMensaje = u"Error al cargar la tabla de PosicionesEstadisticas.txt"_s;

// Builds the 29-byte head both tables share: the code padded to 10, the valid-from and valid-to
// dates padded to 8 each, two blanks and the one-letter mark; comienzo("2710", "20170101",
// "99991231", 'S') gives 2710, six blanks, both dates, two blanks and S.
QByteArray comienzo(const char *codigo, const char *desde, const char *hasta, char marca)
{
    return QByteArray(codigo).leftJustified(10, ' ') + QByteArray(desde).leftJustified(8, ' ')
           + QByteArray(hasta).leftJustified(8, ' ') + "  " + marca;
}

// One positions record is the head padded with 'x' to 402 bytes plus CRLF, so every well-formed
// record is 404 bytes; these tests put only filler after the mark.
QByteArray posicion(const char *codigo, const char *desde, const char *hasta, char marca = 'S')
{
    return comienzo(codigo, desde, hasta, marca).leftJustified(402, 'x') + "\r\n";
}

// One description record is the head, the text encoded in CP1252 and padded to 75 bytes, then
// CRLF: 106 bytes in all when the encoded text fits in 75.
QByteArray descripcion(const char *codigo, const QString &texto, char marca = 'S',
                       const char *desde = "20170101", const char *hasta = "99991231")
{
    return comienzo(codigo, desde, hasta, marca) + Cp1252::codificar(texto).leftJustified(75, ' ') + "\r\n";
}

// Eight records in ascending code order, each there for a buscar row: a plain S prefix (2710), N
// marks (271111, 271113), a range ending 20191231, one starting 20200102, blank dates, a whole
// ten-digit code, and a longer S code under an N one.
QByteArray tablaDePrueba()
{
    return posicion("2710", "20170101", "99991231")
           + posicion("271111", "20170101", "99991231", 'N')
           + posicion("27111211", "20170101", "20191231")
           + posicion("27111219", "20200102", "99991231")
           + posicion("27111294", "", "")
           + posicion("2711129700", "20170101", "99991231")
           + posicion("271113", "20170101", "99991231", 'N')
           + posicion("27111391", "20170101", "99991231");
}

// Validation at 20200101, the reference date most tests use.
bool aceptada(const QString &posicion)
{
    return PosicionesEstadisticas::BuscarPosicionEstadistica(posicion, u"20200101"_s);
}

// The path of a data file in the local 8-bit encoding, for std::filesystem to read and set its
// modification time.
std::string ruta(const CarpetaDePrueba &carpeta, const QString &fichero)
{
    return QFile::encodeName(carpeta.datos() + fichero).toStdString();
}

} // namespace

// A position is accepted when an S record's code is a prefix of the trimmed position and the date
// lies in its range, both ends included. For example, 2711121100 on 20190101 falls in
// 20170101–20191231, but 20200101 is one day past it. A prefix under an N record is not enough:
// 2711139100 passes only through the longer S record 27111391.
void TstPosicionesEstadisticas::buscar_data()
{
    QTest::addColumn<QString>("posicion");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<bool>("esperada");
    const QString d2020 = u"20200101"_s;
    QTest::newRow("8 cifras bajo 2710") << u"27101241"_s << d2020 << true;
    QTest::newRow("10 cifras bajo 2710") << u"2710124100"_s << d2020 << true;
    QTest::newRow("el mismo codigo") << u"2710"_s << d2020 << true;
    QTest::newRow("con blancos") << u" 27101241 "_s << d2020 << true;
    QTest::newRow("mas corta que el codigo") << u"271"_s << d2020 << false;
    QTest::newRow("solo listada sin S") << u"2711110000"_s << d2020 << false;
    QTest::newRow("vencida el 31/12 anterior") << u"2711121100"_s << d2020 << false;
    QTest::newRow("vigente en 2019") << u"2711121100"_s << u"20190101"_s << true;
    QTest::newRow("empieza el 2 de enero") << u"2711121900"_s << d2020 << false;
    QTest::newRow("el 2 de enero") << u"2711121900"_s << u"20200102"_s << true;
    QTest::newRow("fechas en blanco") << u"2711129400"_s << d2020 << false;
    QTest::newRow("10 cifras exacta") << u"2711129700"_s << d2020 << true;
    QTest::newRow("10 cifras distinta") << u"2711129799"_s << d2020 << false;
    QTest::newRow("parte sin S, otra mas larga con S") << u"2711139100"_s << d2020 << true;
    QTest::newRow("mayor que todas") << u"2712"_s << d2020 << false;
    // An empty position and a date with letters are both refused, and like every row they must
    // show no message.
    QTest::newRow("vacia") << QString() << d2020 << false;
    QTest::newRow("fecha no numerica") << u"2710124100"_s << u"2020AB01"_s << false;
}

// Refusing a code is not an error, so every row, accepted or not, must leave the message list
// empty.
void TstPosicionesEstadisticas::buscar()
{
    QFETCH(QString, posicion);
    QFETCH(QString, fecha);
    QFETCH(bool, esperada);
    CarpetaDePrueba carpeta;
    carpeta.escribir(kPosiciones, tablaDePrueba());
    MensajesGuionados mensajes;
    QCOMPARE(PosicionesEstadisticas::BuscarPosicionEstadistica(posicion, fecha), esperada);
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstPosicionesEstadisticas::danoTrasLaRespuesta()
{
    CarpetaDePrueba carpeta;
    // The second record's code has letters, so the file is well formed only up to the end of the
    // 2710 record.
    carpeta.escribir(kPosiciones, posicion("2710", "20170101", "99991231") + posicion("27AB", "20170101", "99991231"));
    MensajesGuionados mensajes;
    // The answer is found before the damage: nothing to report.
    QVERIFY(aceptada(u"2710124100"_s));
    // 2709000000 sorts before 2710, so the lookup stops at the first record and never reaches the
    // damage.
    QVERIFY(!aceptada(u"2709000000"_s));
    QCOMPARE(mensajes.textos(), QStringList());

    // A whole pass asks for thousands of rows; the damage is reported once.
    for (int i = 0; i < 100; ++i)
        QVERIFY(!aceptada(u"2711000000"_s));
    QCOMPARE(mensajes.textos(), QStringList{kMensaje});
    QCOMPARE(mensajes.mostrados().first().icono, Mensajes::Icono::Error);

    // A new copy of the file, damaged too, is reported again.
    carpeta.escribir(kPosiciones, posicion("2710", "20170101", "99991231") + "27");
    QVERIFY(!aceptada(u"2711000000"_s));
    // The new file content brings a second message, after the first one.
    QCOMPARE(mensajes.textos().size(), 2);
}

// Each damaged table keeps a valid 2710 record first and looks up a code past it, so the scan has
// to reach the damage: a record cut to 300 bytes, one made 405 bytes by an inserted blank, a
// letter O in a date, or a blank inside a code.
void TstPosicionesEstadisticas::tablaPosicionesDanada_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("posicion");
    QTest::addColumn<bool>("mensaje");
    const QByteArray a = posicion("2710", "20170101", "99991231");
    const QByteArray b = posicion("2711", "20170101", "99991231");
    QTest::newRow("registro cortado") << a + b.left(300) << u"27111000"_s << true;
    QTest::newRow("registro de mas largo") << a + QByteArray(b).insert(20, ' ') << u"27111000"_s << true;
    QTest::newRow("fecha con letras") << a + posicion("2711", "2017O101", "99991231") << u"27111000"_s << true;
    QTest::newRow("codigo con blanco dentro") << a + posicion("27 11", "20170101", "99991231") << u"27111000"_s << true;
    // Lookups stop early on the order, so a table out of order is damaged.
    QTest::newRow("fuera de orden") << b + a << u"27120000"_s << true;
    // A missing file refuses every code but shows no message.
    QTest::newRow("falta") << QByteArray() << u"27101000"_s << false;
}

void TstPosicionesEstadisticas::tablaPosicionesDanada()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, posicion);
    QFETCH(bool, mensaje);
    CarpetaDePrueba carpeta;
    // An empty row means the file must be absent, so the folder's copy is deleted instead of
    // overwritten.
    if (bytes.isEmpty())
        QVERIFY(QFile::remove(carpeta.datos() + kPosiciones));
    else
        carpeta.escribir(kPosiciones, bytes);
    MensajesGuionados mensajes;
    QVERIFY(!aceptada(posicion));
    QCOMPARE(mensajes.textos(), mensaje ? QStringList{kMensaje} : QStringList());
}

// Of the eight description records, five are offered on 20200101. The N record and the one
// starting 20200102 are dropped. The N line between Otras gasolinas and que siguen is dropped too,
// which leaves que siguen as a continuation of 2710125000.
void TstPosicionesEstadisticas::filasDelSelector()
{
    CarpetaDePrueba carpeta;
    carpeta.escribir(kPosiciones, tablaDePrueba());
    carpeta.escribir(kDescripciones,
                     descripcion("2710124100", u"Gasolinas de motor con un contenido de plomo"_s)
                         + descripcion("2710124100", u"inferior o igual a 0,013 g por litro y un índice de octano"_s)
                         + descripcion("2710124100", u"(RON) inferior a 95."_s)
                         + descripcion("2710124500", u"No ofrecida"_s, 'N')
                         + descripcion("2710124900", u"Aún no vigente"_s, 'S', "20200102")
                         + descripcion("2710125000", u"Otras gasolinas"_s)
                         + descripcion("2710125000", u"Línea oculta"_s, 'N')
                         + descripcion("2710125000", u"que siguen."_s));
    MensajesGuionados mensajes;
    const QList<FilaPosicion> filas = PosicionesEstadisticas::CargarPosicionesEstadisticas(u"20200101"_s);
    QCOMPARE(mensajes.textos(), QStringList());
    QCOMPARE(filas.size(), 5);

    // Only the first line of each code carries the code in posicion; continuation lines leave it
    // empty.
    const QStringList posiciones = {u"2710124100"_s, QString(), QString(), u"2710125000"_s, QString()};
    for (int i = 0; i < filas.size(); ++i) {
        QCOMPARE(filas.at(i).posicion, posiciones.at(i));
        // codigo and descripcion keep their fixed widths of 10 and 75 characters, padding
        // included.
        QCOMPARE(filas.at(i).codigo.size(), 10);
        QCOMPARE(filas.at(i).descripcion.size(), 75);
    }
    QCOMPARE(filas.at(1).descripcion.trimmed(), u"inferior o igual a 0,013 g por litro y un índice de octano"_s);
    // A continuation line chooses the code of its description.
    QCOMPARE(filas.at(2).codigoElegido(), u"2710124100"_s);
    QCOMPARE(filas.at(4).codigoElegido(), u"2710125000"_s);
    // texto(2) reads the hidden code column, which matches codigoElegido.
    QCOMPARE(filas.at(2).texto(2), u"2710124100"_s);
}

void TstPosicionesEstadisticas::ordenarFilas()
{
    // The rows are built as posicion, descripcion, codigo; texto(0), texto(1) and texto(2) read
    // them in that order.
    QList<FilaPosicion> filas = {
        {u"2710124100"_s, u"Gasolinas"_s, u"2710124100"_s},
        {QString(), u"inferior a 95"_s, u"2710124100"_s},
        {u"2710125000"_s, u"Otras"_s, u"2710125000"_s},
        {QString(), u"altas"_s, u"2710125000"_s},
    };
    auto columna = [&](int c) {
        QStringList t;
        for (const FilaPosicion &f : filas)
            t.append(f.texto(c));
        return t;
    };
    PosicionesEstadisticas::ordenar(filas, 1, Qt::AscendingOrder);
    // Text compares without regard to case, giving altas, Gasolinas, inferior, Otras; an order by
    // code unit would put the capitals first.
    QCOMPARE(columna(1), (QStringList{u"altas"_s, u"Gasolinas"_s, u"inferior a 95"_s, u"Otras"_s}));
    PosicionesEstadisticas::ordenar(filas, 1, Qt::DescendingOrder);
    QCOMPARE(columna(1), (QStringList{u"Otras"_s, u"inferior a 95"_s, u"Gasolinas"_s, u"altas"_s}));
    // Sorting by the hidden code brings each description's lines together
    // again; lines of one code keep the order they had.
    PosicionesEstadisticas::ordenar(filas, 2, Qt::AscendingOrder);
    QCOMPARE(columna(1), (QStringList{u"inferior a 95"_s, u"Gasolinas"_s, u"Otras"_s, u"altas"_s}));
    PosicionesEstadisticas::ordenar(filas, 0, Qt::DescendingOrder);
    // The empty codes of continuation lines sort as smallest, so a descending sort puts them last.
    QCOMPARE(columna(0), (QStringList{u"2710125000"_s, u"2710124100"_s, QString(), QString()}));
}

void TstPosicionesEstadisticas::selectorSinTablas()
{
    // A fresh CarpetaDePrueba holds both tables. With either one removed, tablasDisponibles turns
    // false and loading returns nothing, silently, because a missing table is not damage.
    for (const QString &falta : {kPosiciones, kDescripciones}) {
        CarpetaDePrueba carpeta;
        QVERIFY(PosicionesEstadisticas::tablasDisponibles());
        QVERIFY(QFile::remove(carpeta.datos() + falta));
        MensajesGuionados mensajes;
        QVERIFY(!PosicionesEstadisticas::tablasDisponibles());
        QVERIFY(PosicionesEstadisticas::CargarPosicionesEstadisticas(u"20200101"_s).isEmpty());
        QCOMPARE(mensajes.textos(), QStringList());
    }
}

void TstPosicionesEstadisticas::descripcionesDanadas()
{
    CarpetaDePrueba carpeta;
    // The lines read before the damage stay offered.
    carpeta.escribir(kDescripciones, descripcion("2710124100", u"Primera"_s) + descripcion("2710125000", u"Segunda"_s)
                                         + descripcion("2710129000", u"Tercera"_s).left(50));
    MensajesGuionados mensajes;
    // Only the two whole records before the cut one, which is 50 bytes long, come back.
    QCOMPARE(PosicionesEstadisticas::CargarPosicionesEstadisticas(u"20200101"_s).size(), 2);
    // Named after the positions table, not the description file.
    QCOMPARE(mensajes.textos(), QStringList{kMensaje});

    // A damaged copy of the shipped file: every record is out of step.
    CarpetaDePrueba deSerie;
    deSerie.escribir(kDescripciones, " " + deSerie.leer(kDescripciones));
    // olvidar drops the messages recorded so far, so the next check sees only the new one.
    mensajes.olvidar();
    QVERIFY(PosicionesEstadisticas::CargarPosicionesEstadisticas(u"20200101"_s).isEmpty());
    QCOMPARE(mensajes.textos(), QStringList{kMensaje});
}

void TstPosicionesEstadisticas::tablasDeSerie()
{
    // No file is replaced, so the folder's shipped tables are read.
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    const QList<FilaPosicion> filas = PosicionesEstadisticas::CargarPosicionesEstadisticas(u"20200101"_s);
    QVERIFY(!filas.isEmpty());
    // The first offered line starts a description, so it carries its code.
    QVERIFY(!filas.first().posicion.isEmpty());
    // Whatever the picker offers, validation accepts.
    for (const FilaPosicion &fila : filas)
        QVERIFY2(aceptada(fila.codigoElegido()), qPrintable(fila.codigoElegido()));
    QVERIFY(!aceptada(u"0101210000"_s));
    QCOMPARE(mensajes.textos(), QStringList());

    // A damaged copy of the shipped positions table.
    carpeta.escribir(kPosiciones, " " + carpeta.leer(kPosiciones));
    // The line the picker offered is now refused, because the shifted records no longer parse.
    QVERIFY(!aceptada(filas.first().codigoElegido()));
    QCOMPARE(mensajes.textos(), QStringList{kMensaje});
}

// The positions table is held in memory and read again only when the file's size or modification
// time changes.
void TstPosicionesEstadisticas::tablaEnMemoria()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    carpeta.escribir(kPosiciones, posicion("2710", "20170101", "99991231"));
    QVERIFY(aceptada(u"2710124100"_s));

    // Same size, same time: what is in memory still answers.
    const auto momento = std::filesystem::last_write_time(ruta(carpeta, kPosiciones));
    // The new record is also 404 bytes, and the old time is put back, so neither the size nor the
    // time shows the change.
    carpeta.escribir(kPosiciones, posicion("2711", "20170101", "99991231"));
    std::filesystem::last_write_time(ruta(carpeta, kPosiciones), momento);
    QVERIFY(aceptada(u"2710124100"_s));

    // One second later is enough for the next lookup to read the file again: 2710 is gone and 2711
    // answers.
    std::filesystem::last_write_time(ruta(carpeta, kPosiciones), momento + std::chrono::seconds(1));
    QVERIFY(!aceptada(u"2710124100"_s));
    QVERIFY(aceptada(u"2711124100"_s));

    // A removed file ends what memory held: nothing is accepted and no message is shown.
    QVERIFY(QFile::remove(carpeta.datos() + kPosiciones));
    QVERIFY(!aceptada(u"2711124100"_s));
    QCOMPARE(mensajes.textos(), QStringList());
}

// Needs no GUI application, since this file creates no widgets.
QTEST_GUILESS_MAIN(TstPosicionesEstadisticas)
#include "tst_posicionesestadisticas.moc"
