/*
 * Tests the declaration store against damaged Declaraciones.txt and IdDeclaracionesExentas.txt
 * files written into a scratch folder by CarpetaDePrueba. Each test writes raw bytes and builds an
 * OperacionesAlmacen over them. It then checks the results of listing, opening, saving and
 * deleting, together with the message texts that MensajesGuionados records. Scripted answers must
 * be queued with responder before the call that asks, and olvidar clears the recorded messages
 * between steps. Some tests install an AvisoIncidencia hook to collect incidents, and the files
 * are compared byte for byte to show what was padded, marked or left alone.
 */
#include "AyudaAlmacen.h"

#include "store/AlmacenDeclaraciones.h"
#include "store/AvisoIncidencia.h"
#include "store/FicheroRegistros.h"
#include "store/OperacionesAlmacen.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QtTest>

using namespace AyudaAlmacen;
using R = Mensajes::Respuesta;

namespace {

// Message texts the scripted message box is expected to record; kEntregasIlegibles is the warning
// used when damage stays in step and only the owner of the damaged slot is affected.
const QString kErrorTabla = QStringLiteral("Error al cargar la tabla de declaraciones guardadas");
const QString kErrorAbrir = QStringLiteral("Error al intentar abrir la declaración seleccionada");
const QString kErrorEliminar = QStringLiteral("Error al intentar eliminar la declaración seleccionada");
const QString kEntregasIlegibles = QStringLiteral(
    "Algunas entregas de esta declaración no se han podido leer porque el archivo IdDeclaracionesExentas.txt está "
    "dañado.");

// Builds the warning shown when slots fall out of step; desde is the first slot that can no longer
// be placed, e.g. 3 when a byte is lost inside the third slot.
QString entregasDudosas(int desde)
{
    return QStringLiteral("El archivo IdDeclaracionesExentas.txt está dañado desde su registro %1 y no se puede saber "
                          "a qué declaraciones pertenecen las entregas de la parte dañada: puede que falten entregas "
                          "de esta declaración. Compruébelas antes de grabarla.")
        .arg(desde);
}

// Question offered when a save targets record numero, which is damaged or past the end; the
// scripted answer decides whether the declaration is appended.
QString comoNueva(int numero)
{
    return QStringLiteral("No se puede grabar la declaración en su lugar porque el registro %1 del archivo "
                          "Declaraciones.txt está dañado o ya no existe. La declaración que tiene en pantalla no se "
                          "ha perdido y se puede grabar como una declaración nueva.\r\r"
                          "¿Desea grabarla como una declaración nueva?")
        .arg(numero);
}

// Valid 252-byte records used as building blocks; r3 has its own header so that a good record can
// follow a damaged one.
QByteArray r1() { return registro(declaracionA()); }
QByteArray r2() { return registro(declaracionB()); }
QByteArray r3() { return registro(cabecera("C00000000", "TERCERA")); }

} // namespace

// A damaged store must never bring the program down nor cost a good record:
// records keep their place (record k at (k - 1) x 252 bytes), damaged bytes
// are kept as they are, and what can be read stays usable.
class TstAlmacenDanado : public QObject
{
    Q_OBJECT

private slots:
    // Removes the incidence hook after each test; several tests install lambdas that capture
    // locals by reference, and these would dangle if the hook outlived the test.
    void cleanup() { AvisoIncidencia::instalar({}); }

    // One byte of a slot changed: a control character anywhere before the
    // CR LF damages it, whatever its neighbours; Windows-1252 letters and
    // blanks do not.
    void byteDeControl_data()
    {
        QTest::addColumn<int>("posicion");
        QTest::addColumn<int>("valor");
        QTest::addColumn<bool>("danado");
        // Positions cover the first byte, both sides of 8 and 64, and 117, the last byte before CR
        // LF. The values straddle 0x20, so only 0x00, 0x09 and 0x1f should damage the slot, while
        // 0x7f and 0x80 to 0xff are accepted.
        for (int posicion : {0, 7, 8, 63, 64, 117}) {
            for (int valor : {0x00, 0x09, 0x1f, 0x20, 0x7f, 0x80, 0x9f, 0xa0, 0xff}) {
                QTest::addRow("byte %d = 0x%02x", posicion, valor) << posicion << valor << (valor < 0x20);
            }
        }
    }
    void byteDeControl()
    {
        QFETCH(int, posicion);
        QFETCH(int, valor);
        QFETCH(bool, danado);
        constexpr int kLongitud = 120;
        // 118 letters plus CR LF fill exactly one 120-byte slot.
        const QByteArray limpio = QByteArray(kLongitud - 2, 'A') + "\r\n";
        QByteArray slot = limpio;
        slot[posicion] = char(valor);
        // Two slots back to back, so the check on slot 2 proves that damage in slot 1 neither
        // shifts nor spoils its neighbour.
        const FicheroRegistros fichero(kLongitud, slot + limpio);
        QCOMPARE(fichero.estado(1) == FicheroRegistros::Estado::Danado, danado);
        QCOMPARE(fichero.estado(2), FicheroRegistros::Estado::Valido);
    }

    void cabecerasDanadas_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QList<int>>("legibles");
        QTest::addColumn<int>("nuevo");
        // What the file holds before the new record once it has been added.
        QTest::addColumn<QByteArray>("antesDelNuevo");

        // Record 3 is cut to 100 bytes. Once a new record is saved, the stub is padded with 150
        // spaces and CR LF to a full 252 bytes and marked '*', so it keeps number 3 and the new
        // record takes 4.
        QByteArray cortado = r3().left(100);
        QByteArray cerrado = cortado + QByteArray(150, ' ') + "\r\n";
        cerrado[0] = '*';
        QTest::newRow("ultimo registro truncado") << r1() + r2() + cortado << QList<int>{1, 2} << 4
                                                  << r1() + r2() + cerrado;

        // Record 2 is two bytes short, so slot 2 ends with the start of r3 and slot 3 holds only
        // 250 bytes (754 in all). Only record 1 reads, and CR LF closes slot 3 at 756 = 3 x 252.
        const QByteArray sinFin = r1() + r2().left(250) + r3();
        QTest::newRow("falta un CR LF") << sinFin << QList<int>{1} << 4 << sinFin + "\r\n";

        // Two stray bytes push r2 and r3 off their boundaries. The 758 bytes leave a 2-byte fourth
        // slot, which is padded with 248 spaces and CR LF, so the new record is 5.
        const QByteArray conDeMas = r1() + "XY" + r2() + r3();
        QTest::newRow("bytes de mas") << conDeMas << QList<int>{1} << 5
                                      << conDeMas + QByteArray(248, ' ') + "\r\n";

        // A NUL inside record 2 damages only that record; the file already ends on a boundary, so
        // nothing is padded and the new record is 4.
        QByteArray nulo = r2();
        nulo[50] = '\0';
        QTest::newRow("byte nulo") << r1() + nulo + r3() << QList<int>{1, 3} << 4 << r1() + nulo + r3();

        // An unknown first byte damages record 2 in the same way as the NUL above.
        QByteArray marca = r2();
        marca[0] = 'X';
        QTest::newRow("marca desconocida") << r1() + marca + r3() << QList<int>{1, 3} << 4 << r1() + marca + r3();

        // 1000 bytes that are not text, so nothing is readable; 1000 = 3 x 252 + 244, so 6 spaces
        // and CR LF complete slot 4 and the new record gets 5.
        QByteArray binario;
        for (int i = 0; i < 1000; ++i)
            binario.append(char((i * 37) % 256));
        QTest::newRow("no es texto") << binario << QList<int>{} << 5 << binario + QByteArray(6, ' ') + "\r\n";
    }

    void cabecerasDanadas()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QList<int>, legibles);
        QFETCH(int, nuevo);
        QFETCH(QByteArray, antesDelNuevo);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        carpeta.escribir("Declaraciones.txt", contenido);
        OperacionesAlmacen ops;

        // Whatever the damage, only the readable numbers are listed and a single table error is
        // shown.
        QCOMPARE(numeros(ops.ListarDeclaraciones()), legibles);
        QCOMPARE(guion.textos(), QStringList{kErrorTabla});
        for (int n : legibles)
            QVERIFY(ops.AbrirDeclaracion(n, n, 0, false, {}));

        // A new declaration lands on its own boundary after everything that
        // was there, the damaged bytes included.
        guion.olvidar();
        DeclarationHeader d = declaracionD();
        // Id 0 asks for a new record; the returned value is the number it was given.
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), nuevo);
        QCOMPARE(guion.textos(), QStringList());
        const QByteArray nuevoRegistro = registro(declaracionD());
        QCOMPARE(carpeta.leer("Declaraciones.txt"), antesDelNuevo + nuevoRegistro);
        const auto abierta = ops.AbrirDeclaracion(nuevo, nuevo, 0, false, {});
        QVERIFY(abierta);
        QCOMPARE(abierta->cabecera.NIF, d.NIF);
        QCOMPARE(abierta->filas, filasD());

        // A good record is rewritten in place, nothing else moves.
        if (!legibles.isEmpty()) {
            DeclarationHeader a = declaracionA();
            a.Nombre = "CAMBIADA";
            QCOMPARE(ops.GuardarDeclaracion(a, {}, 1, true, true), 1);
            // Rewriting record 1 may change only its first 252 bytes; everything from offset 252
            // on, damaged slots and the new record included, must stay byte for byte.
            QCOMPARE(carpeta.leer("Declaraciones.txt"), registro(a) + (antesDelNuevo + nuevoRegistro).mid(252));
        }
    }

    // The damaged record itself can be neither opened, deleted nor written over.
    void registroDanadoIntocable()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        QByteArray nulo = r2();
        nulo[50] = '\0';
        const QByteArray contenido = r1() + nulo + r3();
        carpeta.escribir("Declaraciones.txt", contenido);
        QStringList incidencias;
        AvisoIncidencia::instalar([&](const QString &, const QString &mensaje, const QString &, const QString &) {
            incidencias << mensaje;
        });
        OperacionesAlmacen ops;

        // Record 2 is damaged and 9 lies beyond the three records; both fail with the open error.
        QVERIFY(!ops.AbrirDeclaracion(2, 2, 0, false, {}));
        QVERIFY(!ops.AbrirDeclaracion(9, 9, 0, false, {}));
        // The delete confirmation is answered Si in advance, so the failure comes from the damaged
        // record and not from a refusal.
        guion.responder(R::Si);
        QVERIFY(!ops.EliminarDeclaracion(2));
        QCOMPARE(guion.textos(), (QStringList{kErrorAbrir, kErrorAbrir, kErrorEliminar}));
        // Saving over it is offered as a new declaration instead; No leaves all as it was.
        DeclarationHeader b = declaracionB();
        guion.olvidar();
        guion.responder(R::No);
        // Answering No returns 0 and must neither write anything nor report an incidence.
        QCOMPARE(ops.GuardarDeclaracion(b, filasB(), 2, true, true), 0);
        QCOMPARE(guion.textos(), QStringList{comoNueva(2)});
        QCOMPARE(incidencias, QStringList());
        QCOMPARE(carpeta.leer("Declaraciones.txt"), contenido);
    }

    // A declaration whose record is damaged, or gone from a file that was
    // replaced by a shorter one, is still whole on the sheet: the user is
    // told so and may keep it as a new declaration.
    void grabarComoNueva_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("registro danado") << 2;
        QTest::newRow("mas alla del final") << 9;
    }

    void grabarComoNueva()
    {
        QFETCH(int, id);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        QByteArray nulo = r2();
        nulo[50] = '\0';
        const QByteArray contenido = r1() + nulo + r3();
        carpeta.escribir("Declaraciones.txt", contenido);
        QStringList incidencias;
        AvisoIncidencia::instalar([&](const QString &, const QString &mensaje, const QString &, const QString &) {
            incidencias << mensaje;
        });
        OperacionesAlmacen ops;

        DeclarationHeader d = declaracionD();
        // Print fields are filled so that the byte comparison below shows they are written with
        // the appended record.
        d.NumeroJustificante = "7380200000013";
        d.FechaImpresion = "15/03/2020";
        guion.responder(R::Si);
        // Si accepts the offer: the declaration is appended after the three existing records and
        // gets number 4, for id 2 and 9 alike.
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), id, true, false), 4);
        QCOMPARE(guion.textos(), QStringList{comoNueva(id)});
        // Only one message was shown, so first() is the question itself.
        const auto &pregunta = guion.mostrados().first();
        QCOMPARE(pregunta.icono, Mensajes::Icono::Pregunta);
        QCOMPARE(pregunta.botones, Mensajes::Botones::SiNo);
        QCOMPARE(pregunta.porDefecto, R::No);
        QCOMPARE(pregunta.titulo, QStringLiteral("Zedidi 738"));
        QCOMPARE(incidencias, QStringList());
        // The damaged bytes stay; the declaration, print marks and all, follows them.
        QCOMPARE(carpeta.leer("Declaraciones.txt"), contenido + registro(d));
        guion.olvidar();
        const auto abierta = ops.AbrirDeclaracion(4, 4, 0, false, {});
        QVERIFY(abierta);
        QCOMPARE(abierta->cabecera.NumeroJustificante, d.NumeroJustificante);
        QCOMPARE(abierta->filas, filasD());
        QCOMPARE(guion.textos(), QStringList());
    }

    // Slots out of step (a byte too many or too few, a slot overwritten)
    // cannot be told apart: any declaration may have rows among them, so
    // each one is opened with a warning instead of looking complete.
    void huecosDesfasados_data()
    {
        QTest::addColumn<QByteArray>("entregas");
        QTest::addColumn<QList<QList<int>>>("filas");  // of declarations 1 to 3, as indices into filasA()
        QTest::addColumn<QStringList>("avisos");       // of declarations 1 to 3

        const auto f = filasA();
        // Five 120-byte slots owned by declarations 1, 2, 1, 3 and 2, holding rows 0 to 4. Slot k
        // starts at (k - 1) x 120, so offsets 20, 260 and 530 fall in slots 1, 3 and 5.
        const QByteArray sanos = hueco(1, f[0]) + hueco(2, f[1]) + hueco(1, f[2]) + hueco(3, f[3]) + hueco(2, f[4]);
        // Copy of sanos with cuantos bytes at desde replaced by por; cuantos 0 inserts, and an
        // empty por deletes.
        auto cambiado = [&](int desde, const QByteArray &por, int cuantos) {
            QByteArray b = sanos;
            b.replace(desde, cuantos, por);
            return b;
        };
        // Rows each declaration owns when nothing is damaged: 1 has rows 0 and 2, 2 has rows 1 and
        // 4, and 3 has row 3.
        const QList<QList<int>> todas{{0, 2}, {1, 4}, {3}};

        QTest::newRow("sano") << sanos << todas << QStringList(3, QString());
        // An inserted byte shifts every slot from the first on, so no owner can be placed; all
        // three declarations are emptied and warned from slot 1.
        QTest::newRow("byte insertado en el primer hueco") << cambiado(20, "X", 0) << QList<QList<int>>{{}, {}, {}}
                                                           << QStringList(3, entregasDudosas(1));
        // Losing the byte at 260 leaves slots 1 and 2 in step, so rows 0 and 1 survive while slots
        // 3 to 5 are in doubt.
        QTest::newRow("byte perdido en el tercer hueco") << cambiado(260, "", 1) << QList<QList<int>>{{0}, {1}, {}}
                                                         << QStringList(3, entregasDudosas(3));
        // Slot 2 is overwritten with bytes of the same length that are not control characters.
        // Later slots keep their place and are read, but row 1 is lost and every declaration is
        // warned from slot 2.
        QTest::newRow("basura sobre el segundo hueco") << cambiado(120, QByteArray(120, '\x9c'), 120)
                                                       << QList<QList<int>>{{0, 2}, {4}, {3}}
                                                       << QStringList(3, entregasDudosas(2));
        // Spaces stand where the last CR LF should be, so slot 5 and its row 4 are lost and the
        // warning starts at 5.
        QTest::newRow("ultimo hueco sin CR LF") << cambiado(598, "  ", 2) << QList<QList<int>>{{0, 2}, {1}, {3}}
                                                << QStringList(3, entregasDudosas(5));
        // Only 3 bytes of slot 5 remain (483 - 480); this is handled like the out-of-step cases
        // above.
        QTest::newRow("ultimo hueco cortado antes de su dueño") << sanos.left(483) << QList<QList<int>>{{0, 2}, {1}, {3}}
                                                                << QStringList(3, entregasDudosas(5));
        // In step: the damaged slot's owner can still be read, and only
        // that declaration is warned.
        QTest::newRow("ultimo hueco cortado") << sanos.left(540) << QList<QList<int>>{{0, 2}, {1}, {3}}
                                              << QStringList{QString(), kEntregasIlegibles, QString()};
        // A NUL inside slot 5 damages it without shifting anything; declaration 2, its owner, is
        // the only one to lose row 4.
        QTest::newRow("byte nulo en un hueco de 2") << cambiado(530, QByteArray(1, '\0'), 1)
                                                    << QList<QList<int>>{{0, 2}, {1}, {3}}
                                                    << QStringList{QString(), kEntregasIlegibles, QString()};
    }

    void huecosDesfasados()
    {
        QFETCH(QByteArray, entregas);
        QFETCH(QList<QList<int>>, filas);
        QFETCH(QStringList, avisos);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        // All declarations are valid, so every difference comes from the deliveries file.
        carpeta.escribir("Declaraciones.txt", r1() + r2() + r3());
        carpeta.escribir("IdDeclaracionesExentas.txt", entregas);
        OperacionesAlmacen ops;
        const auto f = filasA();
        for (int n = 1; n <= 3; ++n) {
            guion.olvidar();
            const auto abierta = ops.AbrirDeclaracion(n, n, 0, false, {});
            QVERIFY(abierta);
            QList<ExemptDelivery> esperadas;
            for (int i : filas[n - 1])
                esperadas << f[i];
            QCOMPARE(abierta->filas, esperadas);
            QCOMPARE(guion.textos(), avisos[n - 1].isEmpty() ? QStringList() : QStringList{avisos[n - 1]});
            // Any warning must use the exclamation icon.
            if (!avisos[n - 1].isEmpty())
                QCOMPARE(guion.mostrados().first().icono, Mensajes::Icono::Exclamacion);
        }
        // Opening only reads: the damaged deliveries file must stay byte for byte as written.
        QCOMPARE(carpeta.leer("IdDeclaracionesExentas.txt"), entregas);
    }

    // Damaged bytes after a few good headers count as record numbers too;
    // when they use up the numbers the user hears that the file is damaged,
    // not full, and the good declarations can still be saved in place.
    void colaDanadaLarga()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const QByteArray buenas = r1() + r2() + r3();
        // Three good records plus 252 x 99997 + 100 bytes of 0x9c. The tail spans record numbers 4
        // to 100001, and the last of these is partial.
        const QByteArray contenido = buenas + QByteArray(252 * 99997 + 100, '\x9c');
        carpeta.escribir("Declaraciones.txt", contenido);
        OperacionesAlmacen ops;

        DeclarationHeader d = declaracionD();
        // No number is left for a new record, so the save returns 0 and shows a message with the
        // error icon.
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), 0);
        QCOMPARE(guion.textos(), QStringList{QStringLiteral(
            "No se pueden grabar declaraciones nuevas porque el archivo Declaraciones.txt está dañado: su parte "
            "ilegible ocupa los números que tendrían las declaraciones nuevas. Las declaraciones ya grabadas se "
            "pueden seguir abriendo y grabando.")});
        QCOMPARE(guion.mostrados().first().icono, Mensajes::Icono::Error);
        // The refused save wrote nothing, not even padding for the partial last slot.
        QCOMPARE(QFileInfo(carpeta.datos() + "Declaraciones.txt").size(), contenido.size());

        guion.olvidar();
        DeclarationHeader a = declaracionA();
        a.Nombre = "CAMBIADA";
        // Saving record 1 in place still works despite the long damaged tail.
        QCOMPARE(ops.GuardarDeclaracion(a, {}, 1, true, true), 1);
        QCOMPARE(ops.AbrirDeclaracion(1, 1, 0, false, {})->cabecera.Nombre, QStringLiteral("CAMBIADA"));
        QCOMPARE(guion.textos(), QStringList());
    }

    // A slot cut short keeps its place; its owner may be cut too, so it is
    // never read as a row nor handed to anyone.
    void huecoTruncado()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const auto filas = filasA();
        carpeta.escribir("Declaraciones.txt", r1() + r2());
        // The first 60 bytes of a slot owned by declaration 1 that holds row 1.
        const QByteArray cortado = hueco(1, filas[1]).left(60);
        carpeta.escribir("IdDeclaracionesExentas.txt", hueco(1, filas[0]) + hueco(2, filas[2]) + cortado);
        OperacionesAlmacen ops;

        const auto abierta = ops.AbrirDeclaracion(1, 1, 0, false, {});
        QVERIFY(abierta);
        // Declaration 1 gets only row 0; the row in the cut slot is dropped and the
        // unreadable-deliveries warning is shown.
        QCOMPARE(abierta->filas, QList<ExemptDelivery>{filas[0]});
        QCOMPARE(guion.textos(), QStringList{QStringLiteral(
            "Algunas entregas de esta declaración no se han podido leer porque el archivo "
            "IdDeclaracionesExentas.txt está dañado.")});

        DeclarationHeader a = declaracionA();
        // Saves rows 0 and 1 for declaration 1: row 0 keeps slot 1, and row 1 goes into a new slot
        // after the cut one.
        QCOMPARE(ops.GuardarDeclaracion(a, {filas[0], filas[1]}, 1, true, true), 1);
        // The cut slot is padded with 58 spaces and CR LF to 120 bytes and marked '*', so it keeps
        // its place and is not read again.
        QByteArray retirado = cortado + QByteArray(58, ' ') + "\r\n";
        retirado[0] = '*';
        QCOMPARE(carpeta.leer("IdDeclaracionesExentas.txt"),
                 hueco(1, filas[0]) + hueco(2, filas[2]) + retirado + hueco(1, filas[1]));
        guion.olvidar();
        // After the rewrite neither declaration is warned, and declaration 2's row is untouched.
        QCOMPARE(ops.AbrirDeclaracion(1, 1, 0, false, {})->filas, (QList<ExemptDelivery>{filas[0], filas[1]}));
        QCOMPARE(ops.AbrirDeclaracion(2, 2, 0, false, {})->filas, QList<ExemptDelivery>{filas[2]});
        QCOMPARE(guion.textos(), QStringList());
    }

    void ficheroIlegible()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        // A directory named Declaraciones.txt means the path cannot be opened as a file.
        QVERIFY(QDir(carpeta.datos()).mkdir("Declaraciones.txt"));
        QStringList codigos;
        AvisoIncidencia::instalar([&](const QString &codigo, const QString &, const QString &, const QString &) {
            codigos << codigo;
        });
        OperacionesAlmacen ops;
        QVERIFY(ops.ListarDeclaraciones().isEmpty());
        QVERIFY(!ops.AbrirDeclaracion(1, 1, 0, false, {}));
        DeclarationHeader a = declaracionA();
        QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 0, true, true), 0);
        // Listing and opening each show their own error; the failed save shows none and returns 0.
        QCOMPARE(guion.textos(), (QStringList{kErrorTabla, kErrorAbrir}));
        // Exactly one incidence is reported across the three calls.
        QCOMPARE(codigos.size(), 1);
        // A failed save must not create the deliveries file.
        QVERIFY(!QFile::exists(carpeta.datos() + "IdDeclaracionesExentas.txt"));
    }
};

// Runs the tests under an application object that has no GUI.
QTEST_GUILESS_MAIN(TstAlmacenDanado)
#include "tst_almacen_danado.moc"
