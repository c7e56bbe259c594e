/*
 * Checks how FicheroPresentacion turns the declaration document into a ".dec" file under
 * Presentaciones. It covers the UU lines from CodificadorUU, the file name built from NIF, moment
 * and a number below 100, the choice among existing names, failures that leave no file behind, and
 * the compression and Windows-1252 steps on their own. Results are read back with tools outside
 * the program (Python's binascii or uudecode, and zlib) and must give the same bytes as the
 * document fixture. Reloj is fixed in init, so every generation in a test draws from the same
 * hundred names.
 */
#include "tests/printrecord/DeclaracionDePrueba.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include "base/CarpetaPrograma.h"
#include "base/Reloj.h"
#include "printrecord/FilasImpresion.h"
#include "printrecord/PrintRecord.h"
#include "submission/CodificadorUU.h"
#include "submission/FicheroPresentacion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

namespace D = DeclaracionDePrueba;

class TstFicheroPresentacion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineasUU_data();
    void lineasUU();
    void ficheroSeDecodificaYDescomprime_data();
    void ficheroSeDecodificaYDescomprime();
    void nombreFichero_data();
    void nombreFichero();
    void mismoSegundoNoSustituyeOtro();
    void mismoNombreSeSustituye();
    void falloNoDejaFicheroNiCambiaLoRecordado();
    void carpetaImposible();
    void bufferPequenoMuestraElAviso();
    void caracterNoRepresentableSeRechaza();
};

namespace {

// 8 bits of every value, so that both zero and high 6-bit groups occur.
QByteArray bytesDePrueba(int n)
{
    QByteArray b;
    // Multiplying by 37, an odd number, steps through all 256 byte values before repeating: i = 0
    // gives 11 and i = 1 gives 48.
    for (int i = 0; i < n; ++i)
        b.append(char((i * 37 + 11) % 256));
    return b;
}

// A standard decoder, run outside the program.
QByteArray decodificarUU(const QByteArray &lineas, const QString &decodificador)
{
    QProcess p;
    // binascii takes the UU body one line at a time, skipping the empty piece after the last line
    // feed.
    if (decodificador == QLatin1String("binascii")) {
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, binascii\n"
                                "for linea in sys.stdin.buffer.read().split(b'\\n'):\n"
                                "    if linea: sys.stdout.buffer.write(binascii.a2b_uu(linea))\n")});
        p.write(lineas);
    } else {
        p.start(QStringLiteral("uudecode"), {QStringLiteral("-o"), QStringLiteral("/dev/stdout")});
        // uudecode needs a whole file, so the begin line, the "`" closing line and the end line
        // are added around the body lines.
        p.write("begin 644 dec\n" + lineas + "`\nend\n");
    }
    p.closeWriteChannel();
    // A timeout or a failed exit returns marker bytes that match no expected data, and the tool's
    // stderr is logged.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return QByteArray("error del decodificador");
    }
    return p.readAllStandardOutput();
}

QByteArray descomprimir(const QByteArray &zlib)
{
    // uncompress needs its output room up front. 1 MiB is far more than the fixture needs; a
    // larger result fails in zlib and yields the marker.
    QByteArray salida(1 << 20, Qt::Uninitialized);
    uLongf longitud = uLongf(salida.size());
    if (uncompress(reinterpret_cast<Bytef *>(salida.data()), &longitud,
                   reinterpret_cast<const Bytef *>(zlib.constData()), uLong(zlib.size())) != Z_OK)
        return QByteArray("error de zlib");
    // Cut back to the length uncompress reports.
    salida.truncate(qsizetype(longitud));
    return salida;
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList candidatos(const QDateTime &momento)
{
    QStringList nombres;
    // All the names NombreFichero can give for this NIF and moment, one for each number from 0 to
    // 99.
    for (int r = 0; r < 100; ++r)
        nombres << FicheroPresentacion::NombreFichero(QStringLiteral("B53012345"), momento, r);
    return nombres;
}

FicheroGenerado generar()
{
    const PrintRecord registro = D::registroImpresion();
    FilasImpresion filas;
    // A failed row load returns a default result instead of generating.
    if (filas.CargarFilasImpresion(D::entregas(), FilasImpresion::kTodas) != FilasImpresion::Carga::Cargada)
        return {};
    return FicheroPresentacion::GenerarFicheroPresentacion(D::kJustificante, registro, filas);
}

} // namespace

void TstFicheroPresentacion::init()
{
    Reloj::fijar(D::kMomento);
}

void TstFicheroPresentacion::cleanup()
{
    Reloj::soltar();
}

void TstFicheroPresentacion::lineasUU_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QStringList>("inicios"); // the length character of each line
    QTest::addColumn<QList<int>>("longitudes");

    // A UU line starts with the character 32 plus its byte count and writes each group of up to
    // three bytes as four characters. For 100 bytes there are two lines of 45 bytes ("M", 1 + 60 =
    // 61 characters) and one of 10 bytes ("*", 1 + 16 = 17).
    QTest::newRow("vacío") << 0 << QStringList{} << QList<int>{};
    QTest::newRow("1 byte") << 1 << QStringList{"!"} << QList<int>{5};
    QTest::newRow("2 bytes") << 2 << QStringList{"\""} << QList<int>{5};
    QTest::newRow("45 bytes") << 45 << QStringList{"M"} << QList<int>{61};
    QTest::newRow("46 bytes") << 46 << QStringList{"M", "!"} << QList<int>{61, 5};
    QTest::newRow("90 bytes") << 90 << QStringList{"M", "M"} << QList<int>{61, 61};
    QTest::newRow("100 bytes") << 100 << QStringList{"M", "M", "*"} << QList<int>{61, 61, 17};
}

void TstFicheroPresentacion::lineasUU()
{
    QFETCH(int, bytes);
    QFETCH(QStringList, inicios);
    QFETCH(QList<int>, longitudes);

    const QByteArray entrada = bytesDePrueba(bytes);
    const QByteArray codificado = CodificadorUU::CodificarUU(entrada);
    QList<QByteArray> lineas = codificado.split('\n');
    // Split leaves an empty last piece only when the output ends in a line feed. For empty input
    // that piece is the whole result, leaving zero lines.
    QCOMPARE(lineas.takeLast(), QByteArray()); // every line ends with its line feed
    QCOMPARE(lineas.size(), inicios.size());
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        QCOMPARE(QString::fromLatin1(lineas.at(i).left(1)), inicios.at(i));
        QCOMPARE(lineas.at(i).size(), longitudes.at(i));
        // Zero groups must not be written as blanks, and lines must not end in carriage returns.
        QVERIFY2(!lineas.at(i).contains(' ') && !lineas.at(i).contains('\r'), lineas.at(i).constData());
    }
    QCOMPARE(decodificarUU(codificado, QStringLiteral("binascii")), entrada);
}

void TstFicheroPresentacion::ficheroSeDecodificaYDescomprime_data()
{
    QTest::addColumn<QString>("decodificador");
    QTest::newRow("binascii") << "binascii";
    QTest::newRow("uudecode") << "uudecode";
}

void TstFicheroPresentacion::ficheroSeDecodificaYDescomprime()
{
    QFETCH(QString, decodificador);
    CarpetaDePrueba carpeta;
    // The folder must not exist yet, so the test proves that generation creates it.
    QVERIFY(!QDir(carpeta.datos() + QStringLiteral("Presentaciones")).exists());

    const FicheroGenerado generado = generar();
    QVERIFY2(generado.ok(), qPrintable(generado.error));

    const QString nombre = generado.nombre;
    // The name must be the NIF, a hyphen, ten digits for the moment and three for the number. The
    // first of those three is 0, since the number stays below 100.
    QVERIFY2(QRegularExpression(QStringLiteral("^B53012345-15833992870\\d\\d\\.dec$")).match(nombre).hasMatch(),
             qPrintable(nombre));
    QCOMPARE(generado.ruta, CarpetaPrograma::presentaciones() + nombre);
    QCOMPARE(QDir(carpeta.datos() + QStringLiteral("Presentaciones")).entryList(QDir::Files), QStringList{nombre});

    const QByteArray contenido = leer(generado.ruta);
    // Only line feeds are allowed, with one after the last line.
    QVERIFY(!contenido.contains('\r'));
    QVERIFY(contenido.endsWith('\n'));

    QFile documento(QStringLiteral(FIXTURES "/documento.txt"));
    QVERIFY(documento.open(QIODevice::ReadOnly));
    // Undoing both steps must give the same fixture bytes as in tst_documento_declaracion: the
    // file packs that document.
    QCOMPARE(descomprimir(decodificarUU(contenido, decodificador)), documento.readAll());
}

void TstFicheroPresentacion::nombreFichero_data()
{
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QDateTime>("momento");
    QTest::addColumn<int>("aleatorio");
    QTest::addColumn<QString>("esperado");

    const QDateTime momento(QDate(2020, 3, 5), QTime(9, 8, 7));
    // The rows show the layout. The NIF is padded to nine characters with leading zeros
    // ("3512345Z" gives "03512345Z") and an empty NIF stays empty. Then come a hyphen, ten digits
    // for the moment and the number in three digits (42 gives 042, 0 gives 000).
    QTest::newRow("NIF completo") << "B53012345" << momento << 42 << "B53012345-1583399287042.dec";
    QTest::newRow("NIF de 8") << "3512345Z" << momento << 0 << "03512345Z-1583399287000.dec";
    QTest::newRow("sin NIF") << "" << momento << 99 << "-1583399287099.dec";
    QTest::newRow("medianoche")
        << "B53012345" << QDateTime(QDate(2021, 1, 1), QTime(0, 0, 0)) << 5 << "B53012345-1609459200005.dec";
}

void TstFicheroPresentacion::nombreFichero()
{
    QFETCH(QString, nif);
    QFETCH(QDateTime, momento);
    QFETCH(int, aleatorio);
    QFETCH(QString, esperado);
    QCOMPARE(FicheroPresentacion::NombreFichero(nif, momento, aleatorio), esperado);
}

void TstFicheroPresentacion::mismoSegundoNoSustituyeOtro()
{
    CarpetaDePrueba carpeta;
    const QString destino = carpeta.datos() + QStringLiteral("Presentaciones/");
    // The clock stands still: every file is drawn from the same hundred names,
    // and each one must keep a name of its own until all are taken.
    QStringList vistos;
    // With all hundred names free at first, each of the hundred runs must land on a name not yet
    // used.
    for (int vez = 0; vez < 100; ++vez) {
        const FicheroGenerado generado = generar();
        QVERIFY(generado.ok());
        QVERIFY(!vistos.contains(generado.nombre));
        vistos << generado.nombre;
    }
    QCOMPARE(QDir(destino).entryList(QDir::Files).size(), 100);
}

void TstFicheroPresentacion::mismoNombreSeSustituye()
{
    CarpetaDePrueba carpeta;
    const QString destino = carpeta.datos() + QStringLiteral("Presentaciones/");
    QVERIFY(QDir().mkpath(destino));
    // Every name the generation can pick already holds an older file.
    for (const QString &nombre : candidatos(D::kMomento))
        carpeta.escribir(QStringLiteral("Presentaciones/") + nombre, "anterior\n");

    const FicheroGenerado generado = generar();
    QVERIFY(generado.ok());
    int sustituidos = 0;
    for (const QString &nombre : candidatos(D::kMomento)) {
        const QByteArray contenido = leer(destino + nombre);
        if (contenido != "anterior\n") {
            ++sustituidos;
            // Exactly one older file is overwritten, and it is the one whose name is reported. Its
            // new content begins with "M", a full UU line.
            QCOMPARE(nombre, generado.nombre);
            QVERIFY(contenido.startsWith('M'));
        }
    }
    QCOMPARE(sustituidos, 1);
    QCOMPARE(QDir(destino).entryList(QDir::Files).size(), 100);
}

void TstFicheroPresentacion::falloNoDejaFicheroNiCambiaLoRecordado()
{
    CarpetaDePrueba carpeta;
    // The first file is made a minute earlier, so its name lies outside the hundred taken below.
    Reloj::fijar(D::kMomento.addSecs(-60));
    const FicheroGenerado anterior = generar();
    QVERIFY(anterior.ok());
    const QString nombre = anterior.nombre;

    // Every name it can pick now is taken by a folder: the write cannot end.
    Reloj::fijar(D::kMomento);
    const QString destino = carpeta.datos() + QStringLiteral("Presentaciones/");
    for (const QString &candidato : candidatos(D::kMomento))
        QVERIFY(QDir().mkpath(destino + candidato));

    const FicheroGenerado fallido = generar();
    // The failure reports no name, so nothing is recorded for a later step.
    QVERIFY(!fallido.ok());
    QVERIFY2(fallido.error.startsWith(QStringLiteral("No se ha podido escribir el fichero")), qPrintable(fallido.error));
    QVERIFY(fallido.nombre.isEmpty());
    // Only the earlier file: no partial or temporary one.
    QCOMPARE(QDir(destino).entryList(QDir::Files | QDir::Hidden), QStringList{nombre});
}

void TstFicheroPresentacion::carpetaImposible()
{
    CarpetaDePrueba carpeta;
    // A plain file where the folder should be stops the folder from being made, and the check
    // after the call shows the file is left as it was.
    carpeta.escribir(QStringLiteral("Presentaciones"), "no es una carpeta");
    const FicheroGenerado fallido = generar();
    QVERIFY(!fallido.ok());
    QVERIFY2(fallido.error.startsWith(QStringLiteral("No se ha podido crear la carpeta")), qPrintable(fallido.error));
    QCOMPARE(carpeta.leer(QStringLiteral("Presentaciones")), QByteArray("no es una carpeta"));
}

void TstFicheroPresentacion::bufferPequenoMuestraElAviso()
{
    // zlib's own failure comes back marked for its box, which the command
    // shows (tst_presentacion): the file's code shows nothing itself.
    MensajesGuionados mensajes;
    QString error;
    bool aviso = false;
    // 500 poorly compressing bytes go into a 20-byte buffer. Comprimir returns false, sets the
    // flag that marks the error for its own box, and writes zlib's message text.
    QVERIFY(!FicheroPresentacion::Comprimir(bytesDePrueba(500), 20, &error, &aviso));
    QVERIFY(aviso);
    QCOMPARE(error, QStringLiteral("Buffer demasiado pequeño"));
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstFicheroPresentacion::caracterNoRepresentableSeRechaza()
{
    MensajesGuionados mensajes;
    QString error;
    // U+0141 has no Windows-1252 byte, so packing fails with an error text; Ç and € both have one
    // and pass. The error pointer is optional, as the second call shows.
    QVERIFY(!FicheroPresentacion::EmpaquetarDocumento(QStringLiteral("<DEC NRS=\"\u0141\"></DEC>"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(FicheroPresentacion::EmpaquetarDocumento(QStringLiteral("<DEC NRS=\"Ç€\"></DEC>")));
    QVERIFY(mensajes.mostrados().isEmpty());
}

QTEST_GUILESS_MAIN(TstFicheroPresentacion)
#include "tst_fichero_presentacion.moc"
