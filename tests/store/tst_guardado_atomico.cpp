#include "AyudaAlmacen.h"

#include "store/AlmacenDeclaraciones.h"
#include "SistemaConFallos.h"
#include "store/AvisoIncidencia.h"
#include "store/ConversionAlmacen.h"
#include "store/OperacionesAlmacen.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QtTest>

#include <cerrno>

using namespace AyudaAlmacen;
using R = Mensajes::Respuesta;

namespace {

struct Incidencia
{
    QString codigo, mensaje, carpeta, version;
};

} // namespace

// A save lands whole or not at all: both files are replaced as one. The
// faults are real ones the file system raises, even for root: a folder
// standing where a working file must go, or the immutable attribute.
class TstGuardadoAtomico : public QObject
{
    Q_OBJECT

private:
    QList<Incidencia> m_incidencias;

private slots:
    void init()
    {
        m_incidencias.clear();
        AvisoIncidencia::instalar([this](const QString &c, const QString &m, const QString &f, const QString &v) {
            m_incidencias.append({c, m, f, v});
        });
    }
    void cleanup()
    {
        AvisoIncidencia::instalar({});
        SistemaConFallos::restablecer();
    }

    void interrumpido_data()
    {
        QTest::addColumn<QString>("obstaculo");
        QTest::addColumn<bool>("inmutable"); // otherwise a folder takes the name
        QTest::addColumn<bool>("nueva");     // a new declaration, or A shrinking

        for (bool nueva : {true, false}) {
            const char *que = nueva ? "nueva" : "existente";
            QTest::addRow("%s, temporal de cabeceras ocupado", que) << "Declaraciones.txt.nuevo" << false << nueva;
            QTest::addRow("%s, temporal de entregas ocupado", que)
                << "IdDeclaracionesExentas.txt.nuevo" << false << nueva;
            QTest::addRow("%s, copia de entregas ocupada tras cambiar cabeceras", que)
                << "IdDeclaracionesExentas.txt.anterior" << false << nueva;
            QTest::addRow("%s, cabeceras inmutables", que) << "Declaraciones.txt" << true << nueva;
            QTest::addRow("%s, entregas inmutables tras cambiar cabeceras", que)
                << "IdDeclaracionesExentas.txt" << true << nueva;
            QTest::addRow("%s, carpeta inmutable", que) << "" << true << nueva;
        }
    }

    void interrumpido()
    {
        QFETCH(QString, obstaculo);
        QFETCH(bool, inmutable);
        QFETCH(bool, nueva);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        DeclarationHeader a = declaracionA();
        DeclarationHeader d = declaracionD();
        QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 0, true, true), 1);
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), 2);
        const QByteArray cabeceras = carpeta.leer(kAlmacen[0]);
        const QByteArray entregas = carpeta.leer(kAlmacen[1]);

        const QString ruta = carpeta.datos() + obstaculo;
        if (inmutable) {
            if (!AyudaAlmacen::inmutable(ruta, true))
                QSKIP("This file system has no immutable attribute");
        } else {
            QVERIFY(QDir().mkdir(ruta));
        }
        // B shares A's N.I.F.: the question comes before any writing.
        DeclarationHeader b = declaracionB();
        guion.responder(R::Si);
        guion.responder(R::Si);
        const int guardada = nueva ? ops.GuardarDeclaracion(b, filasB(), 0, true, true)
                                   : ops.GuardarDeclaracion(a, filasA().mid(0, 2), 1, true, true);
        if (inmutable)
            AyudaAlmacen::inmutable(ruta, false);

        QCOMPARE(guardada, 0);
        QCOMPARE(carpeta.leer(kAlmacen[0]), cabeceras);
        QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
        QCOMPARE(m_incidencias.size(), 1);
        QCOMPARE(m_incidencias[0].mensaje, QStringLiteral("Error al intentar guardar la declaración"));
        QCOMPARE(m_incidencias[0].carpeta, QStringLiteral("/Datos/"));
        QCOMPARE(m_incidencias[0].version, QStringLiteral("4.5.0"));
        QVERIFY(m_incidencias[0].codigo.toInt() > 0);
        QStringList quedan = sobrantes(carpeta.datos(), kAlmacen);
        quedan.removeAll(obstaculo);
        QCOMPARE(quedan, QStringList());

        // Once the way is clear the same save goes through, and a failed
        // new declaration has not used up a number.
        if (!inmutable)
            QVERIFY(QDir().rmdir(ruta));
        QCOMPARE(nueva ? ops.GuardarDeclaracion(b, filasB(), 0, true, true)
                       : ops.GuardarDeclaracion(a, filasA().mid(0, 2), 1, true, true),
                 nueva ? 3 : 1);
        QCOMPARE(ops.AbrirDeclaracion(nueva ? 3 : 1, 0, 0, false, {})->filas,
                 nueva ? filasB() : filasA().mid(0, 2));
        QCOMPARE(ops.AbrirDeclaracion(2, 2, 0, false, {})->filas, filasD());
    }

    // Without the portal services installed the failure still reaches the user.
    void avisoPorDefecto()
    {
        AvisoIncidencia::instalar({});
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        QVERIFY(QDir(carpeta.datos()).mkdir("Declaraciones.txt.nuevo"));
        DeclarationHeader a = declaracionA();
        QCOMPARE(OperacionesAlmacen().GuardarDeclaracion(a, filasA(), 0, true, true), 0);
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral("Error <%1> - Error al intentar guardar la declaración.").arg(EEXIST)});
        QCOMPARE(guion.mostrados().first().icono, Mensajes::Icono::Error);
    }

    // What a crash leaves between the steps of a save is put right before
    // the store is next read: the old pair comes back unless every new file
    // had reached its place.
    void restosDeUnCorte_data()
    {
        QTest::addColumn<QStringList>("nuevos");    // still beside their file
        QTest::addColumn<QStringList>("colocados"); // already renamed in, old one kept aside
        QTest::addColumn<bool>("quedaNuevo");

        QTest::newRow("temporales escritos") << kAlmacen << QStringList() << false;
        QTest::newRow("cabeceras colocadas") << QStringList{kAlmacen[1]} << QStringList{kAlmacen[0]} << false;
        QTest::newRow("ambos colocados") << QStringList() << kAlmacen << true;
    }

    void restosDeUnCorte()
    {
        QFETCH(QStringList, nuevos);
        QFETCH(QStringList, colocados);
        QFETCH(bool, quedaNuevo);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const QByteArray viejas = registro(declaracionA());
        const QByteArray viejos = hueco(1, filasA()[0]);
        const QByteArray nuevas = viejas + registro(declaracionD());
        const QByteArray nuevosHuecos = viejos + hueco(2, filasD()[0]);
        const QList<QByteArray> antes{viejas, viejos};
        const QList<QByteArray> despues{nuevas, nuevosHuecos};
        for (int i = 0; i < 2; ++i) {
            const QString f = kAlmacen[i];
            if (colocados.contains(f)) {
                carpeta.escribir(f, despues[i]);
                carpeta.escribir(f + ".anterior", antes[i]);
            } else {
                carpeta.escribir(f, antes[i]);
            }
            if (nuevos.contains(f))
                carpeta.escribir(f + ".nuevo", despues[i]);
        }

        const auto lista = OperacionesAlmacen().ListarDeclaraciones();
        QCOMPARE(lista.size(), quedaNuevo ? 2 : 1);
        QCOMPARE(carpeta.leer(kAlmacen[0]), quedaNuevo ? nuevas : viejas);
        QCOMPARE(carpeta.leer(kAlmacen[1]), quedaNuevo ? nuevosHuecos : viejos);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
    }

    // A cut-short save whose roll-back is refused: the old copies are the
    // only way back, so they stay, and nothing reads or writes the mixed
    // pair until the way is clear.
    void recuperacionImposible_data()
    {
        QTest::addColumn<bool>("conversion"); // cut between the renames of an earlier release's conversion
        QTest::addColumn<QString>("obstaculo");
        QTest::addColumn<int>("error");

        QTest::newRow("cabeceras inmutables") << false << "cabeceras" << EPERM;
        QTest::newRow("carpeta inmutable") << false << "carpeta" << EPERM;
        QTest::newRow("sincronizacion rechazada") << false << "sincronizacion" << EIO;
        QTest::newRow("conversion, carpeta inmutable") << true << "carpeta" << EPERM;
    }

    void recuperacionImposible()
    {
        QFETCH(bool, conversion);
        QFETCH(QString, obstaculo);
        QFETCH(int, error);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const QByteArray viejas = registro(declaracionA());
        const QByteArray viejos = hueco(1, filasA()[0]);
        QString marca;
        if (conversion) {
            carpeta.escribir("Declaraciones.txt_112.txt", viejas);
            carpeta.escribir("Declaraciones.txt_211.txt", viejas.left(100));
            marca = "Declaraciones.txt_211.txt";
        } else {
            carpeta.escribir(kAlmacen[0], viejas + registro(declaracionD()));
            carpeta.escribir(kAlmacen[0] + ".anterior", viejas);
            carpeta.escribir(kAlmacen[1] + ".nuevo", viejos + hueco(2, filasD()[0]));
            marca = kAlmacen[1] + ".nuevo";
        }
        carpeta.escribir(kAlmacen[1], viejos);

        QString inmutable;
        if (obstaculo == "sincronizacion") {
            SistemaConFallos::rechazarSincronizacion(1, error);
        } else {
            inmutable = obstaculo == "carpeta" ? carpeta.datos() : carpeta.datos() + kAlmacen[0];
            if (!AyudaAlmacen::inmutable(inmutable, true))
                QSKIP("This file system has no immutable attribute");
        }
        OperacionesAlmacen ops;
        const bool listada = !ops.ListarDeclaraciones().isEmpty();
        const bool abierta = bool(ops.AbrirDeclaracion(1, 1, 0, false, {}));
        DeclarationHeader b = declaracionB();
        const int guardada = ops.GuardarDeclaracion(b, filasB(), 0, true, true);
        const bool eliminada = ops.EliminarDeclaracion(1);
        const auto arranque = ConversionAlmacen().ejecutar();
        const bool quedaMarca = QFile::exists(carpeta.datos() + marca);
        if (!inmutable.isEmpty())
            AyudaAlmacen::inmutable(inmutable, false);
        SistemaConFallos::restablecer();

        QVERIFY(!listada);
        QVERIFY(!abierta);
        QCOMPARE(guardada, 0);
        QVERIFY(!eliminada);
        QCOMPARE(arranque, ConversionAlmacen::Resultado::Continuar);
        QVERIFY(quedaMarca);
        QCOMPARE(guion.textos(), QStringList(5, sinRecuperar(carpeta.datos(), error)));
        for (const auto &m : guion.mostrados())
            QCOMPARE(m.icono, Mensajes::Icono::Error);
        QCOMPARE(m_incidencias.size(), 0);

        // Once the way is clear the old pair comes back whole.
        guion.olvidar();
        QCOMPARE(numeros(ops.ListarDeclaraciones()), QList<int>{1});
        QCOMPARE(carpeta.leer(kAlmacen[0]), viejas);
        QCOMPARE(carpeta.leer(kAlmacen[1]), viejos);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
        QCOMPARE(guion.textos(), QStringList());
    }

    // A save is done only once the folder holding the renamed files has
    // reached the disk; a refused sync undoes it like any other refusal. The
    // syncs of a save of both files: first, before each rename, at the end.
    void sincronizacionRechazada_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("veces"); // 0: every one from then on
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("restos"); // kept while the folder cannot be synced

        QTest::newRow("al empezar") << 1 << 1 << EIO << QStringList();
        QTest::newRow("antes de colocar las cabeceras") << 2 << 1 << EIO << QStringList();
        QTest::newRow("al terminar") << 4 << 1 << EIO << QStringList();
        // The headers were put back but that cannot reach the disk: the
        // working files that would undo the save again must stay.
        QTest::newRow("tras colocar las cabeceras, sin remedio")
            << 3 << 0 << EIO << QStringList{kAlmacen[1] + ".anterior", kAlmacen[1] + ".nuevo"};
    }

    void sincronizacionRechazada()
    {
        QFETCH(int, desde);
        QFETCH(int, veces);
        QFETCH(int, error);
        QFETCH(QStringList, restos);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        DeclarationHeader a = declaracionA();
        DeclarationHeader d = declaracionD();
        QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 0, true, true), 1);
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), 2);
        const QByteArray cabeceras = carpeta.leer(kAlmacen[0]);
        const QByteArray entregas = carpeta.leer(kAlmacen[1]);

        SistemaConFallos::rechazarSincronizacion(desde, error, veces);
        QCOMPARE(ops.GuardarDeclaracion(a, filasA().mid(0, 2), 1, true, true), 0);
        QCOMPARE(m_incidencias.size(), 1);
        QCOMPARE(m_incidencias[0].codigo, QString::number(error));
        QStringList quedan = sobrantes(carpeta.datos(), kAlmacen);
        quedan.sort();
        QCOMPARE(quedan, restos);
        if (!restos.isEmpty()) {
            QVERIFY(ops.ListarDeclaraciones().isEmpty());
            QCOMPARE(guion.textos(), QStringList{sinRecuperar(carpeta.datos(), error)});
        }

        SistemaConFallos::restablecer();
        QCOMPARE(numeros(ops.ListarDeclaraciones()), (QList<int>{1, 2}));
        QCOMPARE(carpeta.leer(kAlmacen[0]), cabeceras);
        QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
    }

    // Some file systems cannot sync a folder at all and say so; nothing more
    // can be had from them, and refusing every save would help nobody.
    void carpetaSinSincronizacion()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        SistemaConFallos::rechazarSincronizacion(1, EINVAL);
        OperacionesAlmacen ops;
        DeclarationHeader a = declaracionA();
        QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 0, true, true), 1);
        QCOMPARE(ops.GuardarDeclaracion(a, filasA().mid(0, 2), 1, true, true), 1);
        QCOMPARE(ops.AbrirDeclaracion(1, 1, 0, false, {})->filas, filasA().mid(0, 2));
        QCOMPARE(m_incidencias.size(), 0);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
    }

    // Where hard links are missing the old files are copied aside; the copy
    // leaves nothing behind, and the temporary files an earlier release's
    // copy left when cut short are cleared away.
    void sinEnlacesDuros()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const QByteArray viejas = registro(declaracionA());
        carpeta.escribir(kAlmacen[0], viejas);
        carpeta.escribir(kAlmacen[0] + ".nuevo", viejas + registro(declaracionD()));
        carpeta.escribir("qt_temp.Ab12Cd", viejas);
        carpeta.escribir("qt_temp.txt", "de otro programa");

        SistemaConFallos::sinEnlaces();
        OperacionesAlmacen ops;
        QCOMPARE(numeros(ops.ListarDeclaraciones()), QList<int>{1});
        QVERIFY(!QFile::exists(carpeta.datos() + "qt_temp.Ab12Cd"));
        QVERIFY(QFile::exists(carpeta.datos() + "qt_temp.txt"));

        DeclarationHeader a = declaracionA();
        DeclarationHeader d = declaracionD();
        QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 1, true, true), 1);
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), 2);
        QCOMPARE(ops.GuardarDeclaracion(a, filasA().mid(0, 2), 1, true, true), 1);
        QCOMPARE(ops.AbrirDeclaracion(1, 1, 0, false, {})->filas, filasA().mid(0, 2));
        QCOMPARE(ops.AbrirDeclaracion(2, 2, 0, false, {})->filas, filasD());
        QCOMPARE(m_incidencias.size(), 0);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
        QCOMPARE(QDir(carpeta.datos()).entryList({"qt_temp.*"}, QDir::Files), QStringList{"qt_temp.txt"});
    }
};

QTEST_GUILESS_MAIN(TstGuardadoAtomico)
#include "tst_guardado_atomico.moc"
