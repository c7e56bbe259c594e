#include "AyudaAlmacen.h"

#include "store/AlmacenDeclaraciones.h"
#include "store/AvisoIncidencia.h"
#include "store/OperacionesAlmacen.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QtTest>

using namespace AyudaAlmacen;
using R = Mensajes::Respuesta;

namespace {

const QString kErrorTabla = QStringLiteral("Error al cargar la tabla de declaraciones guardadas");
const QString kErrorAbrir = QStringLiteral("Error al intentar abrir la declaración seleccionada");
const QString kErrorEliminar = QStringLiteral("Error al intentar eliminar la declaración seleccionada");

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
    void cleanup() { AvisoIncidencia::instalar({}); }

    void cabecerasDanadas_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QList<int>>("legibles");
        QTest::addColumn<int>("nuevo");
        // What the file holds before the new record once it has been added.
        QTest::addColumn<QByteArray>("antesDelNuevo");

        QByteArray cortado = r3().left(100);
        QByteArray cerrado = cortado + QByteArray(150, ' ') + "\r\n";
        cerrado[0] = '*';
        QTest::newRow("ultimo registro truncado") << r1() + r2() + cortado << QList<int>{1, 2} << 4
                                                  << r1() + r2() + cerrado;

        const QByteArray sinFin = r1() + r2().left(250) + r3();
        QTest::newRow("falta un CR LF") << sinFin << QList<int>{1} << 4 << sinFin + "\r\n";

        const QByteArray conDeMas = r1() + "XY" + r2() + r3();
        QTest::newRow("bytes de mas") << conDeMas << QList<int>{1} << 5
                                      << conDeMas + QByteArray(248, ' ') + "\r\n";

        QByteArray nulo = r2();
        nulo[50] = '\0';
        QTest::newRow("byte nulo") << r1() + nulo + r3() << QList<int>{1, 3} << 4 << r1() + nulo + r3();

        QByteArray marca = r2();
        marca[0] = 'X';
        QTest::newRow("marca desconocida") << r1() + marca + r3() << QList<int>{1, 3} << 4 << r1() + marca + r3();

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

        QCOMPARE(numeros(ops.ListarDeclaraciones()), legibles);
        QCOMPARE(guion.textos(), QStringList{kErrorTabla});
        for (int n : legibles)
            QVERIFY(ops.AbrirDeclaracion(n, n, 0, false, {}));

        // A new declaration lands on its own boundary after everything that
        // was there, the damaged bytes included.
        guion.olvidar();
        DeclarationHeader d = declaracionD();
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

        QVERIFY(!ops.AbrirDeclaracion(2, 2, 0, false, {}));
        QVERIFY(!ops.AbrirDeclaracion(9, 9, 0, false, {}));
        guion.responder(R::Si);
        QVERIFY(!ops.EliminarDeclaracion(2));
        QCOMPARE(guion.textos(), (QStringList{kErrorAbrir, kErrorAbrir, kErrorEliminar}));
        DeclarationHeader b = declaracionB();
        QCOMPARE(ops.GuardarDeclaracion(b, filasB(), 2, true, true), 0);
        QCOMPARE(incidencias, QStringList{QStringLiteral("Error al intentar guardar la declaración")});
        QCOMPARE(carpeta.leer("Declaraciones.txt"), contenido);
    }

    // A slot cut short keeps its place; its owner may be cut too, so it is
    // never read as a row nor handed to anyone.
    void huecoTruncado()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const auto filas = filasA();
        carpeta.escribir("Declaraciones.txt", r1() + r2());
        const QByteArray cortado = hueco(1, filas[1]).left(60);
        carpeta.escribir("IdDeclaracionesExentas.txt", hueco(1, filas[0]) + hueco(2, filas[2]) + cortado);
        OperacionesAlmacen ops;

        const auto abierta = ops.AbrirDeclaracion(1, 1, 0, false, {});
        QVERIFY(abierta);
        QCOMPARE(abierta->filas, QList<ExemptDelivery>{filas[0]});
        QCOMPARE(guion.textos(), QStringList{QStringLiteral(
            "Algunas entregas de esta declaración no se han podido leer porque el archivo "
            "IdDeclaracionesExentas.txt está dañado.")});

        DeclarationHeader a = declaracionA();
        QCOMPARE(ops.GuardarDeclaracion(a, {filas[0], filas[1]}, 1, true, true), 1);
        QByteArray retirado = cortado + QByteArray(58, ' ') + "\r\n";
        retirado[0] = '*';
        QCOMPARE(carpeta.leer("IdDeclaracionesExentas.txt"),
                 hueco(1, filas[0]) + hueco(2, filas[2]) + retirado + hueco(1, filas[1]));
        guion.olvidar();
        QCOMPARE(ops.AbrirDeclaracion(1, 1, 0, false, {})->filas, (QList<ExemptDelivery>{filas[0], filas[1]}));
        QCOMPARE(ops.AbrirDeclaracion(2, 2, 0, false, {})->filas, QList<ExemptDelivery>{filas[2]});
        QCOMPARE(guion.textos(), QStringList());
    }

    void ficheroIlegible()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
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
        QCOMPARE(guion.textos(), (QStringList{kErrorTabla, kErrorAbrir}));
        QCOMPARE(codigos.size(), 1);
        QVERIFY(!QFile::exists(carpeta.datos() + "IdDeclaracionesExentas.txt"));
    }
};

QTEST_GUILESS_MAIN(TstAlmacenDanado)
#include "tst_almacen_danado.moc"
