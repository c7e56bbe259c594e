/*
 * Exercises the recovery copy against real files in a temporary data folder, pairing a
 * FicheroRecuperacion with an AlmacenDeclaraciones on the same folder so that leer can judge a
 * copy against what the store holds. Copies are produced either through escribir or by placing
 * hand-made bytes (serializar output, truncated or altered) at ruta() and its ".nuevo" and
 * ".anterior" neighbours. SistemaConFallos injects failures into the write steps. The data-driven
 * cases pass Hallazgo values as int and compare them as int.
 */
#include "store/AlmacenDeclaraciones.h"
#include "store/FicheroRecuperacion.h"
#include "tests/store/AyudaAlmacen.h"
#include "tests/store/SistemaConFallos.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>

using Hallazgo = FicheroRecuperacion::Hallazgo;

// The recovery file on real files in a temporary data folder: what is
// written reads back whole, a damaged file is told from a sound one, and a
// copy left behind by a declaration saved again later is told from one that
// still holds the latest work.
class TstRecuperacion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idaYVuelta();
    // Each slot ending in _data fills the table of rows that the slot of the same name without the
    // suffix runs once per row.
    void danado_data();
    void danado();
    void anteriorAlAlmacen_data();
    void anteriorAlAlmacen();
    void nuevaYaGuardada();
    void escrituraCortadaDejaLaAnterior();
    void apartarNoPierdeNada();
    void primeraEscrituraCortada_data();
    void primeraEscrituraCortada();
    void primeraEscrituraRechazada_data();
    void primeraEscrituraRechazada();
    void filasGuardadasDespues_data();
    void filasGuardadasDespues();
    void copiaDeLaVersionAnterior();
    void resumenDeLoQueSeGuarda_data();
    void resumenDeLoQueSeGuarda();
    void cuerpoDesdeElAnterior_data();
    void cuerpoDesdeElAnterior();
};

namespace {

// Builds a copy of declaration A and its rows with a fixed timestamp, so that comparing escrito
// after a read checks the stored time exactly; the defaults give a new declaration (id 0) with no
// base record.
FicheroRecuperacion::Estado estadoA(int id = 0, const QString &base = {})
{
    FicheroRecuperacion::Estado e;
    e.idDeclaracion = id;
    e.base = base;
    e.cabecera = AyudaAlmacen::declaracionA();
    e.filas = AyudaAlmacen::filasA();
    e.escrito = QDateTime(QDate(2021, 3, 4), QTime(17, 25, 30));
    return e;
}

// An unopenable or missing file yields an empty array, so absence and emptiness read the same
// here.
QByteArray leerFichero(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY here returns only from this helper, and the calling test carries on.
void escribirFichero(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

void TstRecuperacion::idaYVuelta()
{
    CarpetaDePrueba carpeta;
    const FicheroRecuperacion fichero(carpeta.datos());
    const AlmacenDeclaraciones almacen(carpeta.datos());
    // Zero, one and 500 rows cover an empty body, a single record and a long one.
    for (int filas : {0, 1, 500}) {
        FicheroRecuperacion::Estado e = estadoA();
        e.filas.clear();
        for (int i = 0; i < filas; ++i)
            e.filas << AyudaAlmacen::fila(QStringLiteral("%1Z").arg(i, 8, 10, QLatin1Char('0')),
                                          QStringLiteral("CLIENTE ÑANDÚ %1").arg(i), "2710194300", "1.234,56");
        QCOMPARE(fichero.escribir(e), 0);
        const FicheroRecuperacion::Lectura l = fichero.leer(almacen);
        QCOMPARE(l.hallazgo, Hallazgo::Valido);
        QCOMPARE(l.estado.idDeclaracion, 0);
        QCOMPARE(l.estado.escrito, e.escrito);
        // Both headers are compared after a pass through their text form, so only what that form
        // carries has to match.
        QCOMPARE(DeclarationHeader::desdeTexto(l.estado.cabecera.texto()), DeclarationHeader::desdeTexto(e.cabecera.texto()));
        QCOMPARE(l.estado.filas, e.filas);
        // The header is the store's own 252-byte record, in Windows-1252.
        const QByteArray bytes = leerFichero(fichero.ruta());
        // The length is fixed by the counts: the opening, two header-length records, then one
        // fixed-length record per row, so 500 rows add 500 times ExemptDelivery::kLongitud.
        QCOMPARE(bytes.size(), FicheroRecuperacion::kApertura + 2 * DeclarationHeader::kLongitud
                                   + filas * ExemptDelivery::kLongitud);
        QCOMPARE(bytes.mid(FicheroRecuperacion::kApertura + DeclarationHeader::kLongitud, DeclarationHeader::kLongitud),
                 AyudaAlmacen::registro(e.cabecera));
    }
    // Nothing of the replacement is left beside the file.
    QCOMPARE(QDir(carpeta.datos()).entryList({"Recuperacion*"}, QDir::Files), QStringList{"Recuperacion.txt"});
    // After quitar, the file is gone and a read reports that there is nothing to recover rather
    // than damage.
    QVERIFY(fichero.quitar());
    QVERIFY(!fichero.existe());
    QCOMPARE(fichero.leer(almacen).hallazgo, Hallazgo::Ninguno);
}

void TstRecuperacion::danado_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each damaged variant is derived from the same sound serialization, so any failure comes from
    // the single alteration named by its row.
    const QByteArray sano = FicheroRecuperacion::serializar(estadoA());
    const int apertura = FicheroRecuperacion::kApertura;

    QByteArray cambiado = sano;
    // With the 252-byte header records, this offset falls inside the second header record, past
    // the opening.
    cambiado[apertura + 300] = 'Q';
    QByteArray sinFin = sano;
    // The record's final byte is overwritten with a blank, so its line ending is incomplete.
    sinFin[apertura + DeclarationHeader::kLongitud - 1] = ' ';
    QByteArray otraCuenta = sano;
    otraCuenta.replace(27, 5, "7    ");
    QByteArray otraMarca = sano;
    otraMarca[0] = 'X';
    QByteArray hora = sano;
    hora.replace(32, 14, "20219999999999");

    QTest::newRow("vacío") << QByteArray();
    QTest::newRow("cortado en una fila") << sano.left(sano.size() - 50);
    QTest::newRow("cortado en la apertura") << sano.left(40);
    QTest::newRow("un byte cambiado") << cambiado;
    QTest::newRow("registro sin CR LF") << sinFin;
    QTest::newRow("cuenta de filas que no cuadra") << otraCuenta;
    QTest::newRow("no es nuestro") << otraMarca;
    QTest::newRow("hora imposible") << hora;
    QTest::newRow("una fila de más") << sano + AyudaAlmacen::hueco(0, AyudaAlmacen::filasA().first());
    // Three of the store's own header records, which are well formed in themselves, must still not
    // be accepted as a copy.
    QTest::newRow("almacén en su lugar") << AyudaAlmacen::registro(AyudaAlmacen::declaracionA()).repeated(3);
}

void TstRecuperacion::danado()
{
    QFETCH(QByteArray, bytes);
    CarpetaDePrueba carpeta;
    const FicheroRecuperacion fichero(carpeta.datos());
    escribirFichero(fichero.ruta(), bytes);
    // Every variant must be reported as damaged, whether it is empty, cut short, altered or in
    // another format.
    QCOMPARE(fichero.leer(AlmacenDeclaraciones(carpeta.datos())).hallazgo, Hallazgo::Danado);
    // Reading never removes it.
    QCOMPARE(leerFichero(fichero.ruta()), bytes);
}

void TstRecuperacion::anteriorAlAlmacen_data()
{
    // Two independent flags say what happens to declaration 2 in the store after the copy is
    // written.
    QTest::addColumn<bool>("guardadaDespues");
    QTest::addColumn<bool>("eliminadaDespues");
    QTest::addColumn<int>("hallazgo");
    QTest::newRow("el almacén sigue como al empezar los cambios") << false << false << int(Hallazgo::Valido);
    // A later save changes the store's record, so it no longer matches the base recorded in the
    // copy, and the copy is judged older.
    QTest::newRow("guardada otra vez después") << true << false << int(Hallazgo::Anterior);
    // Deletion leaves nothing newer in the store, so the unsaved changes are still offered.
    QTest::newRow("eliminada después") << false << true << int(Hallazgo::Valido);
}

void TstRecuperacion::anteriorAlAlmacen()
{
    QFETCH(bool, guardadaDespues);
    QFETCH(bool, eliminadaDespues);
    QFETCH(int, hallazgo);
    CarpetaDePrueba carpeta;
    const AlmacenDeclaraciones almacen(carpeta.datos());
    int numero = 0;
    QVERIFY(almacen.guardar(AyudaAlmacen::declaracionA(), AyudaAlmacen::filasA(), 0, &numero).ok());
    QVERIFY(almacen.guardar(AyudaAlmacen::declaracionD(), AyudaAlmacen::filasD(), 0, &numero).ok());
    // Two saves with id 0 get consecutive numbers, so the second declaration is number 2.
    QCOMPARE(numero, 2);

    // Changes to declaration 2 began from what the store held then.
    const AlmacenDeclaraciones::Leida base = almacen.leer(2);
    QVERIFY(base.resultado.ok());
    FicheroRecuperacion::Estado e = estadoA(2, base.registro);
    e.cabecera = AyudaAlmacen::declaracionD();
    e.cabecera.Nombre = QStringLiteral("NOMBRE CAMBIADO SIN GUARDAR");
    const FicheroRecuperacion fichero(carpeta.datos());
    QCOMPARE(fichero.escribir(e), 0);

    // The second save changes only the telephone, which is enough to make the store's record
    // differ from the base.
    if (guardadaDespues) {
        DeclarationHeader otra = AyudaAlmacen::declaracionD();
        otra.Telefono = QStringLiteral("922999999");
        QVERIFY(almacen.guardar(otra, AyudaAlmacen::filasD(), 2, &numero).ok());
    }
    if (eliminadaDespues)
        QVERIFY(almacen.eliminar(2).ok());

    const FicheroRecuperacion::Lectura l = fichero.leer(almacen);
    QCOMPARE(int(l.hallazgo), hallazgo);
    // Whatever the judgement, the copy's content is still returned in full and the file stays on
    // disk.
    QCOMPARE(l.estado.idDeclaracion, 2);
    QCOMPARE(l.estado.cabecera.Nombre, QStringLiteral("NOMBRE CAMBIADO SIN GUARDAR"));
    QVERIFY(fichero.existe());
}

// Saved, then the program stopped before the copy could go: the store
// already holds every field and row of it.
void TstRecuperacion::nuevaYaGuardada()
{
    CarpetaDePrueba carpeta;
    const AlmacenDeclaraciones almacen(carpeta.datos());
    const FicheroRecuperacion fichero(carpeta.datos());
    QCOMPARE(fichero.escribir(estadoA()), 0);
    QCOMPARE(fichero.leer(almacen).hallazgo, Hallazgo::Valido);

    int numero = 0;
    QList<ExemptDelivery> menos = AyudaAlmacen::filasA();
    // With one row fewer, the store holds less than the copy, so the copy still counts as the
    // latest work.
    menos.removeLast();
    QVERIFY(almacen.guardar(AyudaAlmacen::declaracionA(), menos, 0, &numero).ok());
    QCOMPARE(fichero.leer(almacen).hallazgo, Hallazgo::Valido);
    // Once every row matches the copy, the copy adds nothing and is judged older.
    QVERIFY(almacen.guardar(AyudaAlmacen::declaracionA(), AyudaAlmacen::filasA(), 0, &numero).ok());
    QCOMPARE(fichero.leer(almacen).hallazgo, Hallazgo::Anterior);
}

// A crash while the next copy was being written leaves the previous one whole.
void TstRecuperacion::escrituraCortadaDejaLaAnterior()
{
    CarpetaDePrueba carpeta;
    const FicheroRecuperacion fichero(carpeta.datos());
    QCOMPARE(fichero.escribir(estadoA()), 0);
    const QByteArray antes = leerFichero(fichero.ruta());
    FicheroRecuperacion::Estado siguiente = estadoA();
    siguiente.filas << AyudaAlmacen::filasB();
    // The first 400 bytes of the next serialization under ".nuevo" look like a write cut off
    // before it finished.
    escribirFichero(fichero.ruta() + ".nuevo", FicheroRecuperacion::serializar(siguiente).left(400));

    // Reading discards the incomplete ".nuevo" and falls back to the whole file already in place,
    // leaving that file untouched.
    const FicheroRecuperacion::Lectura l = fichero.leer(AlmacenDeclaraciones(carpeta.datos()));
    QCOMPARE(l.hallazgo, Hallazgo::Valido);
    QCOMPARE(l.estado.filas, AyudaAlmacen::filasA());
    QCOMPARE(leerFichero(fichero.ruta()), antes);
    QVERIFY(!QFile::exists(fichero.ruta() + ".nuevo"));
    // And the next copy is written over it as usual.
    QCOMPARE(fichero.escribir(siguiente), 0);
    QCOMPARE(fichero.leer(AlmacenDeclaraciones(carpeta.datos())).estado.filas.size(), siguiente.filas.size());
}

void TstRecuperacion::apartarNoPierdeNada()
{
    CarpetaDePrueba carpeta;
    const FicheroRecuperacion fichero(carpeta.datos());
    QList<QByteArray> contenidos;
    QStringList nombres;
    // Two rounds in quick succession check that each set-aside file gets a distinct name, so the
    // second does not overwrite the first.
    for (int i = 0; i < 2; ++i) {
        const QByteArray bytes = "dañado " + QByteArray::number(i);
        escribirFichero(fichero.ruta(), bytes);
        contenidos << bytes;
        // apartar returns a name relative to the data folder, which is why the folder path is
        // prepended when reading it back below.
        const QString nombre = fichero.apartar();
        QVERIFY(nombre.startsWith("Recuperacion-"));
        QVERIFY(!nombres.contains(nombre));
        nombres << nombre;
        QVERIFY(!fichero.existe());
    }
    for (int i = 0; i < 2; ++i)
        QCOMPARE(leerFichero(carpeta.datos() + nombres[i]), contenidos[i]);
}

// What a crash leaves at each step of the first copy's writing (and what
// an earlier release left, which put an empty stand-in beside it): either
// no copy or the whole one, never an empty file reported damaged.
void TstRecuperacion::primeraEscrituraCortada_data()
{
    // QByteArray() is null and means "do not create the file"; QByteArray("") is empty but not
    // null and means "create it with no content".
    QTest::addColumn<QByteArray>("anterior"); // "Recuperacion.txt.anterior", null when absent
    QTest::addColumn<QByteArray>("nuevo");    // "Recuperacion.txt.nuevo"
    QTest::addColumn<int>("hallazgo");
    const QByteArray entero = FicheroRecuperacion::serializar(estadoA());
    const QByteArray aMedias = entero.left(entero.size() / 2);
    // Half of a ".nuevo" with no whole file beside it counts as no copy, not as damage.
    QTest::newRow("nuevo a medias") << QByteArray() << aMedias << int(Hallazgo::Ninguno);
    QTest::newRow("nuevo vacío") << QByteArray() << QByteArray("") << int(Hallazgo::Ninguno);
    // A whole ".nuevo" that was never renamed into place is taken as the copy.
    QTest::newRow("nuevo entero sin colocar") << QByteArray() << entero << int(Hallazgo::Valido);
    QTest::newRow("versión anterior: hueco vacío, nuevo entero") << QByteArray("") << entero << int(Hallazgo::Valido);
    QTest::newRow("versión anterior: hueco vacío, nuevo a medias") << QByteArray("") << aMedias << int(Hallazgo::Ninguno);
    QTest::newRow("versión anterior: hueco vacío solo") << QByteArray("") << QByteArray() << int(Hallazgo::Ninguno);
}

void TstRecuperacion::primeraEscrituraCortada()
{
    QFETCH(QByteArray, anterior);
    QFETCH(QByteArray, nuevo);
    QFETCH(int, hallazgo);
    CarpetaDePrueba carpeta;
    const FicheroRecuperacion fichero(carpeta.datos());
    if (!anterior.isNull())
        escribirFichero(fichero.ruta() + ".anterior", anterior);
    if (!nuevo.isNull())
        escribirFichero(fichero.ruta() + ".nuevo", nuevo);
    const FicheroRecuperacion::Lectura l = fichero.leer(AlmacenDeclaraciones(carpeta.datos()));
    QCOMPARE(int(l.hallazgo), hallazgo);
    // Whenever a copy is found, it must be declaration A's rows.
    if (l.hallazgo == Hallazgo::Valido)
        QCOMPARE(l.estado.filas, AyudaAlmacen::filasA());
    // After the read, the folder holds the final file alone when a copy was found, and no recovery
    // file at all otherwise, so the leftovers are cleaned up.
    QCOMPARE(QDir(carpeta.datos()).entryList({"Recuperacion*"}, QDir::Files),
             l.hallazgo == Hallazgo::Valido ? QStringList{"Recuperacion.txt"} : QStringList());
}

// Every step of the first copy's writing refused in turn: the call says so,
// and what is left is no copy, or (once renamed in, only the folder's sync
// refused) the whole one.
void TstRecuperacion::primeraEscrituraRechazada_data()
{
    using Operacion = SistemaConFallos::Operacion;
    QTest::addColumn<int>("operacion");
    QTest::addColumn<int>("hallazgo");
    QTest::newRow("escribir") << int(Operacion::Escribir) << int(Hallazgo::Ninguno);
    QTest::newRow("sincronizar el fichero") << int(Operacion::SincronizarFichero) << int(Hallazgo::Ninguno);
    // A refusal after the rename still reports the error, but the copy is already in place and
    // reads as valid.
    QTest::newRow("sincronizar la carpeta") << int(Operacion::SincronizarCarpeta) << int(Hallazgo::Valido);
}

void TstRecuperacion::primeraEscrituraRechazada()
{
    QFETCH(int, operacion);
    QFETCH(int, hallazgo);
    CarpetaDePrueba carpeta;
    const FicheroRecuperacion fichero(carpeta.datos());
    // Arranges for the chosen filesystem step to fail with ENOSPC.
    SistemaConFallos::rechazar(SistemaConFallos::Operacion(operacion), 1, ENOSPC);
    const int error = fichero.escribir(estadoA());
    // Faults are cleared before any comparison, because a failing QCOMPARE returns at once and
    // would otherwise leave them armed for later tests.
    SistemaConFallos::restablecer();
    // escribir returns the errno of the refused step, and 0 on success.
    QCOMPARE(error, ENOSPC);
    QCOMPARE(int(fichero.leer(AlmacenDeclaraciones(carpeta.datos())).hallazgo), hallazgo);
    QCOMPARE(QDir(carpeta.datos()).entryList({"Recuperacion*"}, QDir::Files),
             hallazgo == int(Hallazgo::Valido) ? QStringList{"Recuperacion.txt"} : QStringList());
}

// A declaration whose rows were saved after the copy was made, with the
// header unchanged, is never offered; nor is one the store holds as it is.
void TstRecuperacion::filasGuardadasDespues_data()
{
    QTest::addColumn<QString>("despues");
    QTest::addColumn<int>("hallazgo");
    QTest::newRow("nada guardado después") << "nada" << int(Hallazgo::Valido);
    QTest::newRow("una fila más guardada") << "fila mas" << int(Hallazgo::Anterior);
    QTest::newRow("un importe cambiado y guardado") << "importe" << int(Hallazgo::Anterior);
    // Even a save that makes the store exactly equal to the copy leaves nothing to recover, so it
    // too is judged older.
    QTest::newRow("la copia misma guardada") << "copia" << int(Hallazgo::Anterior);
}

void TstRecuperacion::filasGuardadasDespues()
{
    QFETCH(QString, despues);
    QFETCH(int, hallazgo);
    CarpetaDePrueba carpeta;
    const AlmacenDeclaraciones almacen(carpeta.datos());
    // Declaration 2 is first saved with only three of D's rows; the copy holds all of them.
    const QList<ExemptDelivery> tres = AyudaAlmacen::filasD().mid(0, 3);
    int numero = 0;
    QVERIFY(almacen.guardar(AyudaAlmacen::declaracionA(), AyudaAlmacen::filasA(), 0, &numero).ok());
    QVERIFY(almacen.guardar(AyudaAlmacen::declaracionD(), tres, 0, &numero).ok());

    FicheroRecuperacion::Estado e = estadoA(2, almacen.leer(2).registro);
    // The copy records a digest of the rows stored when it began, so a later change to the rows
    // alone can be detected even though the header is unchanged.
    e.filasBase = FicheroRecuperacion::resumenFilas(almacen.leerEntregas(2).filas);
    e.cabecera = AyudaAlmacen::declaracionD();
    e.filas = AyudaAlmacen::filasD();
    const FicheroRecuperacion fichero(carpeta.datos());
    QCOMPARE(fichero.escribir(e), 0);

    QList<ExemptDelivery> guardadas = tres;
    if (despues == "fila mas")
        guardadas = AyudaAlmacen::filasD();
    else if (despues == "importe")
        guardadas[1].Importe = "21,00";
    else if (despues == "copia")
        guardadas = e.filas;
    if (despues != "nada")
        QVERIFY(almacen.guardar(AyudaAlmacen::declaracionD(), guardadas, 2, &numero).ok());
    QCOMPARE(int(fichero.leer(almacen).hallazgo), hallazgo);
}

// A copy an earlier release wrote (its opening without the rows' digest)
// is still read, and judged by its header as before.
void TstRecuperacion::copiaDeLaVersionAnterior()
{
    CarpetaDePrueba carpeta;
    const AlmacenDeclaraciones almacen(carpeta.datos());
    int numero = 0;
    QVERIFY(almacen.guardar(AyudaAlmacen::declaracionD(), AyudaAlmacen::filasD(), 0, &numero).ok());
    // The copy is based on declaration 1 as stored, with a name change on top, so it holds unsaved
    // work.
    FicheroRecuperacion::Estado e = estadoA(1, almacen.leer(1).registro);
    e.cabecera.Nombre = QStringLiteral("CAMBIADO SIN GUARDAR");
    const QByteArray nueva = FicheroRecuperacion::serializar(e);
    const int apertura = FicheroRecuperacion::kApertura;
    // As the earlier release wrote it: identity, rows, time, then the MD5 of the rest.
    const QByteArray resto = nueva.mid(apertura);
    const QByteArray vieja = nueva.left(46) + QCryptographicHash::hash(resto, QCryptographicHash::Md5).toHex() + "\r\n"
        + resto;
    // This holds only if kAperturaAnterior equals the kept prefix plus 32 hex digits of the MD5
    // plus CR LF.
    QCOMPARE(vieja.size(), FicheroRecuperacion::kAperturaAnterior + resto.size());
    const FicheroRecuperacion fichero(carpeta.datos());
    escribirFichero(fichero.ruta(), vieja);
    const FicheroRecuperacion::Lectura l = fichero.leer(almacen);
    QCOMPARE(l.hallazgo, Hallazgo::Valido);
    QCOMPARE(l.estado.cabecera.Nombre, QStringLiteral("CAMBIADO SIN GUARDAR"));
    QCOMPARE(l.estado.filas, AyudaAlmacen::filasA());
    // The older format carries no row digest, so filasBase reads back empty and the judgement
    // falls to the header alone.
    QVERIFY(l.estado.filasBase.isEmpty());
}

// The digest of the rows a save hands to the store, made without reading
// them back, is the digest of the rows the store gives back: otherwise a
// copy begun after that save would be judged older than the store and
// never offered.
void TstRecuperacion::resumenDeLoQueSeGuarda_data()
{
    QTest::addColumn<QList<ExemptDelivery>>("filas");
    ExemptDelivery rara;
    // Leading and trailing blanks, a name padded with 80 extra letters and accented letters:
    // whatever the store makes of such values on saving, the two digests must agree.
    rara.NifAdquiriente = QStringLiteral(" 00000001R");
    rara.NomAdquiriente = QStringLiteral("  CAMIÓN Ñ ") + QString(80, QLatin1Char('X'));
    rara.PosEst = QStringLiteral("2710194300   ");
    rara.Importe = QStringLiteral("  1.234,56");
    // A default row with every field empty, placed between two real ones, checks that empty rows
    // are digested the same on both sides.
    ExemptDelivery vacia;
    QTest::newRow("filas corrientes") << AyudaAlmacen::filasD();
    QTest::newRow("blancos delante y detrás, nombre largo, acentos") << QList<ExemptDelivery>{rara};
    QTest::newRow("una vacía entre dos") << QList<ExemptDelivery>{rara, vacia, AyudaAlmacen::filasA().first()};
    // No rows at all must give the same digest from both functions.
    QTest::newRow("ninguna") << QList<ExemptDelivery>{};
}

void TstRecuperacion::resumenDeLoQueSeGuarda()
{
    QFETCH(QList<ExemptDelivery>, filas);
    CarpetaDePrueba carpeta;
    const AlmacenDeclaraciones almacen(carpeta.datos());
    int numero = 0;
    QVERIFY(almacen.guardar(AyudaAlmacen::declaracionA(), AyudaAlmacen::filasA(), 0, &numero).ok());
    // Declaration A is saved first, so this one gets number 2, and numero is what leerEntregas
    // reads back.
    QVERIFY(almacen.guardar(AyudaAlmacen::declaracionD(), filas, 0, &numero).ok());
    const AlmacenDeclaraciones::Entregas leidas = almacen.leerEntregas(numero);
    QVERIFY(leidas.resultado.ok());
    // The digest of the rows as handed to the store, with their count, must equal the digest of
    // the rows the store returns.
    QCOMPARE(FicheroRecuperacion::resumenFilasGuardadas(filas, filas.size()),
             FicheroRecuperacion::resumenFilas(leidas.filas));
    // With the sheet's trailing empty row left out.
    QList<ExemptDelivery> conVacia = filas;
    // The count argument limits the digest to the first filas.size() rows, so the appended empty
    // row does not count.
    conVacia.append(ExemptDelivery());
    QCOMPARE(FicheroRecuperacion::resumenFilasGuardadas(conVacia, filas.size()),
             FicheroRecuperacion::resumenFilas(leidas.filas));
}

// A copy made from the previous one takes from it only rows whose values are
// still the same storage, under the same identity: its bytes are those of a
// copy made from nothing.
void TstRecuperacion::cuerpoDesdeElAnterior_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::newRow("sin cambios") << "nada";
    QTest::newRow("un importe") << "importe";
    QTest::newRow("una fila quitada al principio") << "quitada";
    QTest::newRow("una fila añadida") << "anadida";
    QTest::newRow("otra identidad") << "identidad";
    QTest::newRow("la cabecera") << "cabecera";
}

void TstRecuperacion::cuerpoDesdeElAnterior()
{
    QFETCH(QString, cambio);
    FicheroRecuperacion::Estado previo;
    previo.idDeclaracion = 2;
    previo.cabecera = AyudaAlmacen::declaracionD();
    previo.filas = AyudaAlmacen::filasD();
    // The previous body, built from nothing, is the one the incremental form may reuse from.
    const QByteArray cuerpoPrevio = FicheroRecuperacion::cuerpo(previo);

    // The copy starts out sharing its lists and strings with previo; each change below makes only
    // the touched values separate.
    FicheroRecuperacion::Estado estado = previo;
    if (cambio == QLatin1String("importe"))
        estado.filas[1].Importe = QStringLiteral("9,99");
    else if (cambio == QLatin1String("quitada"))
        estado.filas.removeFirst();
    else if (cambio == QLatin1String("anadida"))
        estado.filas.append(AyudaAlmacen::filasA().first());
    else if (cambio == QLatin1String("identidad"))
        estado.idDeclaracion = 3;
    else if (cambio == QLatin1String("cabecera"))
        estado.cabecera.Nombre = QStringLiteral("OTRO NOMBRE");
    // For every change, the body built from the previous one must be byte-for-byte the body built
    // from scratch.
    QCOMPARE(FicheroRecuperacion::cuerpo(estado, previo, cuerpoPrevio), FicheroRecuperacion::cuerpo(estado));
}

// Runs the tests under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TstRecuperacion)
#include "tst_recuperacion.moc"
