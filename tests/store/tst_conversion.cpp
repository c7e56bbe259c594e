/*
 * Runs ConversionAlmacen::ejecutar on store files written into a CarpetaDePrueba folder. It checks
 * the Decision returned, the messages that MensajesGuionados records, the bytes the files end with
 * and, through sobrantes, that no other file is left in the folder. Old stores come from the v100
 * fixtures, altered in place at fixed offsets, or from records built by sellada. Data-driven tests
 * pair a _data function with the test of the same name through QFETCH, which needs Decision
 * declared as a metatype. Some tests then open the converted store with OperacionesAlmacen to
 * check that the rows still belong to their declarations.
 */
#include "AyudaAlmacen.h"

#include "base/Reloj.h"
#include "store/ConversionAlmacen.h"
#include "store/OperacionesAlmacen.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QtTest>

using namespace AyudaAlmacen;
using R = Mensajes::Respuesta;
using Decision = ConversionAlmacen::Decision;

namespace {

// The warning is shown first whenever a conversion is due; the two failure texts share the
// kNoConvertido opening and differ in whether the program closes or goes on.
const QString kAviso = QStringLiteral(
    "Para poder continuar con la ejecución del programa se va a proceder a convertir el archivo de datos existente "
    "actualmente a la nueva versión.");
const QString kNoConvertido = QStringLiteral(
    "No se ha podido convertir el archivo de datos a la nueva versión. Los archivos de declaraciones se han dejado "
    "como estaban");
const QString kSeCierra = kNoConvertido + QStringLiteral(", pero el programa no puede trabajar con ellos y se cerrará.");
const QString kContinua = kNoConvertido + QStringLiteral(" y el programa continuará con ellos.");

// A record of declaration A with the given version stamp and mark; the default " " leaves it
// active, and "*" marks it deleted.
QByteArray sellada(const QString &version, const QString &marca = " ")
{
    DeclarationHeader h = declaracionA();
    h.VersionPrograma = version;
    h.MarcaBorrado = marca;
    return registro(h);
}

} // namespace

// Lets Decision be used as a QTest column and a QFETCH type.
Q_DECLARE_METATYPE(Decision)

class TstConversion : public QObject
{
    Q_OBJECT

private slots:
    // Record 1 deleted, 2 and 3 active, each with rows: two records remain
    // and every row still belongs to its declaration.
    void convierte100()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        carpeta.escribir(kAlmacen[0], fixture("v100_Declaraciones.txt"));
        carpeta.escribir(kAlmacen[1], fixture("v100_IdDeclaracionesExentas.txt"));

        // The warning carries AceptarCancelar, the program's title and no icon.
        QCOMPARE(ConversionAlmacen().ejecutar(), Decision::Continuar);
        QCOMPARE(guion.textos(), QStringList{kAviso});
        QCOMPARE(guion.mostrados().first().botones, Mensajes::Botones::AceptarCancelar);
        QCOMPARE(guion.mostrados().first().titulo, QStringLiteral("Zedidi 738"));
        QCOMPARE(guion.mostrados().first().icono, Mensajes::Icono::Ninguno);
        QCOMPARE(carpeta.leer(kAlmacen[0]), fixture("v100_convertido_Declaraciones.txt"));
        QCOMPARE(carpeta.leer(kAlmacen[1]), fixture("v100_convertido_IdDeclaracionesExentas.txt"));
        // No temporary or copy file remains.
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());

        guion.olvidar();
        OperacionesAlmacen ops;
        // The deleted record is dropped, so the old second record opens as number 1 with its two
        // rows, and the third opens as number 2 with its one row.
        const auto dos = ops.AbrirDeclaracion(1, 1, 0, false, {});
        QVERIFY(dos);
        QCOMPARE(dos->cabecera.NIF, QStringLiteral("22222222J"));
        QCOMPARE(dos->filas.size(), 2);
        QCOMPARE(dos->filas[0].NomAdquiriente, QStringLiteral("FILA DE DOS"));
        QCOMPARE(dos->filas[1].NomAdquiriente, QStringLiteral("OTRA DE DOS"));
        const auto tres = ops.AbrirDeclaracion(2, 2, 0, false, {});
        QCOMPARE(tres->filas.size(), 1);
        QCOMPARE(tres->filas[0].NomAdquiriente, QStringLiteral("FILA DE TRES"));
        QCOMPARE(guion.textos(), QStringList());

        // A second start finds a current store.
        QCOMPARE(ConversionAlmacen().ejecutar(), Decision::Continuar);
        QCOMPARE(guion.textos(), QStringList());
    }

    void sello_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<R>("respuesta");
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<Decision>("resultado");
        QTest::addColumn<bool>("convierte");

        const QByteArray v100 = fixture("v100_Declaraciones.txt");
        QByteArray borradas = v100;
        // Puts '*', the deletion mark, at offsets 0, 237 and 474, one at the head of each of the
        // three records.
        for (int k = 0; k < 3; ++k)
            borradas[k * 237] = '*';
        QByteArray v211 = v100;
        // Writes "2.1.1" at offset 241, the stamp of the second record, which is the first active
        // one in this fixture.
        v211.replace(237 + 4, 5, "2.1.1");

        // An empty file, or one with only deleted records, needs no conversion and shows nothing.
        QTest::newRow("vacio") << QByteArray() << R::Aceptar << false << Decision::Continuar << false;
        QTest::newRow("todas borradas") << borradas << R::Aceptar << false << Decision::Continuar << false;
        QTest::newRow("actual") << sellada("4.5.0") << R::Aceptar << false << Decision::Continuar << false;
        // 2.1.4 is the lowest stamp the rows here treat as current.
        QTest::newRow("2.1.4") << sellada("2.1.4") << R::Aceptar << false << Decision::Continuar << false;
        // Compared as numbers: in text order 10.0.0 would come before 2.1.4.
        QTest::newRow("10.0.0") << sellada("10.0.0") << R::Aceptar << false << Decision::Continuar << false;
        // A deleted record's old stamp is passed over; the first active record's 4.5.0 decides.
        QTest::newRow("manda el primer activo") << sellada("1.0.0", "*") + sellada("4.5.0") << R::Aceptar << false
                                                << Decision::Continuar << false;
        // 2.1.3 is below 2.1.4 and so warns, yet the file is left as it is.
        QTest::newRow("2.1.3 avisa sin convertir") << sellada("2.1.3") << R::Aceptar << true << Decision::Continuar
                                                   << false;
        QTest::newRow("2.1.1 convierte") << v211 << R::Aceptar << true << Decision::Continuar << true;
        // Stamps of another shape are judged as the earlier program judged
        // them: the first five characters as text against "2.1.4", and
        // converted when, without their dots, they do not pass "211".
        auto otroSello = [&](const QByteArray &sello) {
            QByteArray b = v100;
            // The stamp is padded with spaces to fill the 8 bytes from offset 241.
            b.replace(237 + 4, 8, sello.leftJustified(8, ' '));
            return b;
        };
        // "2" comes before "2.1.4" as text, and 2 does not pass 211, so it converts.
        QTest::newRow("sello 2 convierte") << otroSello("2") << R::Aceptar << true << Decision::Continuar << true;
        QTest::newRow("sello 1-0 convierte") << otroSello("1-0") << R::Aceptar << true << Decision::Continuar
                                             << true;
        // "3" comes after "2.1.4" as text, and so does "2.1.x", on 'x' against '4', so both count
        // as current.
        QTest::newRow("sello 3 es actual") << otroSello("3") << R::Aceptar << false << Decision::Continuar << false;
        QTest::newRow("sello 2.1.x es actual") << otroSello("2.1.x") << R::Aceptar << false << Decision::Continuar
                                               << false;
        // Cancelar on the warning ends the program and leaves the file untouched.
        QTest::newRow("cancelar termina") << v211 << R::Cancelar << true << Decision::Terminar << false;
    }

    void sello()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(R, respuesta);
        QFETCH(bool, aviso);
        QFETCH(Decision, resultado);
        QFETCH(bool, convierte);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        carpeta.escribir(kAlmacen[0], contenido);
        guion.responder(respuesta);
        QCOMPARE(ConversionAlmacen().ejecutar(), resultado);
        QCOMPARE(guion.textos(), aviso ? QStringList{kAviso} : QStringList());
        const QByteArray despues = carpeta.leer(kAlmacen[0]);
        // The file changes exactly when the row expects a conversion; a converted file holds the
        // two active records at 252 bytes each.
        QCOMPARE(despues != contenido, convierte);
        if (convierte)
            QCOMPARE(despues.size(), 2 * 252);
    }

    // Whatever stops the conversion, both files stay as they were; the
    // program goes on only with a store it can read.
    void sinConvertir_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("obstaculo");
        QTest::addColumn<bool>("inmutable");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<Decision>("resultado");

        const QByteArray v100 = fixture("v100_Declaraciones.txt");
        // A truncated old file with the temporary blocked still takes the closing path, not the
        // damaged-store one.
        QTest::newRow("registro antiguo truncado, temporal ocupado")
            << v100.left(v100.size() - 10) << "Declaraciones.txt_211.txt" << false << kSeCierra << Decision::Terminar;
        QTest::newRow("temporal ocupado") << v100 << "Declaraciones.txt_211.txt" << false << kSeCierra
                                          << Decision::Terminar;
        QTest::newRow("copia de entregas ocupada") << v100 << "IdDeclaracionesExentas.txt_112.txt" << false
                                                   << kSeCierra << Decision::Terminar;
        // The rows file is made immutable, so the conversion cannot write it.
        QTest::newRow("entregas inmutables") << v100 << "IdDeclaracionesExentas.txt" << true << kSeCierra
                                             << Decision::Terminar;
        // A record already in the current layout with an old stamp: there is no obstacle, the
        // conversion fails, and the program goes on with kContinua.
        QTest::newRow("sello antiguo en registros actuales") << sellada("1.0.0") << "" << false << kContinua
                                                             << Decision::Continuar;
    }

    void sinConvertir()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, obstaculo);
        QFETCH(bool, inmutable);
        QFETCH(QString, mensaje);
        QFETCH(Decision, resultado);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const QByteArray entregas = fixture("v100_IdDeclaracionesExentas.txt");
        carpeta.escribir(kAlmacen[0], contenido);
        carpeta.escribir(kAlmacen[1], entregas);
        const QString ruta = carpeta.datos() + obstaculo;
        if (inmutable) {
            if (!AyudaAlmacen::inmutable(ruta, true))
                QSKIP_FUERA_DE_CI(AyudaAlmacen::kSinInmutable);
        } else if (!obstaculo.isEmpty()) {
            // A directory at the temporary's path keeps a file from being created there.
            QVERIFY(QDir().mkdir(ruta));
        }
        const Decision obtenido = ConversionAlmacen().ejecutar();
        // The flag is cleared right after the run, before any QCOMPARE can return early and leave
        // the file immutable.
        if (inmutable)
            AyudaAlmacen::inmutable(ruta, false);

        QCOMPARE(obtenido, resultado);
        QCOMPARE(guion.textos(), (QStringList{kAviso, mensaje}));
        QCOMPARE(guion.mostrados().last().icono, Mensajes::Icono::Error);
        QCOMPARE(carpeta.leer(kAlmacen[0]), contenido);
        QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
        QStringList quedan = sobrantes(carpeta.datos(), kAlmacen);
        // The obstacle itself is the one extra entry allowed.
        quedan.removeAll(obstaculo);
        QCOMPARE(quedan, QStringList());
    }

    // An old store that is not all whole records is not a reason to keep the
    // user out: the original files are kept beside it as a dated copy, the
    // whole records are converted, and the user is told what was set aside.
    void antiguoDanado_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QByteArray>("cabeceras");
        QTest::addColumn<QByteArray>("entregas");
        QTest::addColumn<int>("convertidas");
        QTest::addColumn<QString>("apartados");

        const QByteArray v100 = fixture("v100_Declaraciones.txt");
        const QByteArray nuevas = fixture("v100_convertido_Declaraciones.txt");
        const QByteArray filas = fixture("v100_convertido_IdDeclaracionesExentas.txt");
        // libre is the 120 bytes at offset 120 of the converted rows fixture; libres copies it
        // over each slot number given, with slot k starting at (k - 1) * 120.
        const QByteArray libre = filas.mid(120, 120);
        auto libres = [&](QByteArray b, const QList<int> &huecos) {
            for (int k : huecos)
                b.replace((k - 1) * 120, 120, libre);
            return b;
        };

        // The truncated third record is set aside with its rows, so only the second converts and
        // slot 3 is freed.
        QTest::newRow("ultimo registro truncado") << v100.left(v100.size() - 10) << nuevas.left(252)
                                                  << libres(filas, {3}) << 1 << "3";
        QByteArray insertado = v100;
        // One extra byte inside the third record pushes the file past whole records, so the
        // set-aside range runs to a fourth.
        insertado.insert(2 * 237 + 50, 'X');
        QTest::newRow("byte insertado en el ultimo") << insertado << nuevas.left(252) << libres(filas, {3}) << 1
                                                     << "3, 4";
        QByteArray nulo = v100;
        // A null byte damages the second record, so the third converts alone, matching the second
        // converted header; slots 1 and 4 are freed, and the row that stays begins with "1    ".
        nulo[237 + 50] = '\0';
        QByteArray tres = libres(filas, {1, 4});
        tres.replace(2 * 120, 5, "1    ");
        QTest::newRow("byte nulo en el primero activo") << nulo << nuevas.mid(252) << tres << 1 << "2";
        // 5 * 237 + 20 bytes of 0x9c with the first two records restored: after them come three
        // whole garbage records and a 20-byte sixth, set aside as 3 to 6.
        QByteArray basura(5 * 237 + 20, '\x9c');
        basura.replace(0, 237, v100.left(237));
        basura.replace(237, 237, v100.mid(237, 237));
        QTest::newRow("cola larga de basura") << basura << nuevas.left(252) << libres(filas, {3}) << 1 << "3 a 6";
    }

    void antiguoDanado()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QByteArray, cabeceras);
        QFETCH(QByteArray, entregas);
        QFETCH(int, convertidas);
        QFETCH(QString, apartados);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        // Fixes the clock so the dated copy names are known in advance; it is released right after
        // the run, so a failed check cannot leave it fixed.
        Reloj::fijar(QDateTime(QDate(2024, 5, 1), QTime(10, 30, 0)));
        const QByteArray filas = fixture("v100_IdDeclaracionesExentas.txt");
        carpeta.escribir(kAlmacen[0], contenido);
        carpeta.escribir(kAlmacen[1], filas);

        const Decision obtenido = ConversionAlmacen().ejecutar();
        Reloj::soltar();
        QCOMPARE(obtenido, Decision::Continuar);
        const QStringList copias{"Declaraciones-copia-20240501-103000.txt",
                                 "IdDeclaracionesExentas-copia-20240501-103000.txt"};
        QCOMPARE(guion.textos(), (QStringList{kAviso, QStringLiteral(
            "El archivo de declaraciones de la versión anterior está dañado y no se ha podido convertir entero.\r\n\r\n"
            "Declaraciones convertidas: %1.\r\n"
            "Registros dañados que se han apartado sin convertir, con sus entregas: %2.\r\n\r\n"
            "Los archivos originales se han guardado sin cambios en la carpeta %3:\r\n%4\r\n%5")
            .arg(convertidas).arg(apartados, QDir::toNativeSeparators(QDir(carpeta.datos()).absolutePath()),
                                 copias[0], copias[1])}));
        QCOMPARE(guion.mostrados().last().icono, Mensajes::Icono::Exclamacion);
        // The copies hold the original bytes, while the store holds only what converted.
        QCOMPARE(carpeta.leer(copias[0]), contenido);
        QCOMPARE(carpeta.leer(copias[1]), filas);
        QCOMPARE(carpeta.leer(kAlmacen[0]), cabeceras);
        QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
        // Only the two store files and the two copies remain.
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen + copias), QStringList());

        // The next start finds a current store.
        guion.olvidar();
        QCOMPARE(ConversionAlmacen().ejecutar(), Decision::Continuar);
        QCOMPARE(guion.textos(), QStringList());
        QVERIFY(OperacionesAlmacen().AbrirDeclaracion(1, 1, 0, false, {}));
    }

    // What an interrupted conversion left behind is settled at the next start.
    void restos_data()
    {
        QTest::addColumn<bool>("sinAlmacen"); // cut between its two renames
        QTest::newRow("convertido a medio escribir") << false;
        QTest::newRow("almacen apartado") << true;
    }

    void restos()
    {
        QFETCH(bool, sinAlmacen);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const QByteArray v100 = fixture("v100_Declaraciones.txt");
        // With sinAlmacen, the main file is missing and the old store sits under the _112 name;
        // either way, a 300-byte partial _211 temporary is present.
        carpeta.escribir(sinAlmacen ? QStringLiteral("Declaraciones.txt_112.txt") : kAlmacen[0], v100);
        carpeta.escribir("Declaraciones.txt_211.txt", fixture("v100_convertido_Declaraciones.txt").left(300));
        carpeta.escribir(kAlmacen[1], fixture("v100_IdDeclaracionesExentas.txt"));

        // The next start finishes the conversion from the old store and leaves no leftover files.
        QCOMPARE(ConversionAlmacen().ejecutar(), Decision::Continuar);
        QCOMPARE(carpeta.leer(kAlmacen[0]), fixture("v100_convertido_Declaraciones.txt"));
        QCOMPARE(carpeta.leer(kAlmacen[1]), fixture("v100_convertido_IdDeclaracionesExentas.txt"));
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstConversion)
#include "tst_conversion.moc"
