#include "AyudaAlmacen.h"
#include "EscrituraDePrueba.h"

#include "store/AlmacenDeclaraciones.h"
#include "SistemaConFallos.h"
#include "store/AvisoIncidencia.h"
#include "store/ConversionAlmacen.h"
#include "store/OperacionesAlmacen.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QtTest>

#include <cerrno>
#include <utime.h>

using namespace AyudaAlmacen;
using R = Mensajes::Respuesta;
using Operacion = SistemaConFallos::Operacion;

Q_DECLARE_METATYPE(SistemaConFallos::Operacion)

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
        QTest::addColumn<Escritura>("escritura");

        for (bool nueva : {true, false}) {
            const char *que = nueva ? "nueva" : "existente";
            const Escritura completa = Escritura::Completa;
            QTest::addRow("%s, temporal de cabeceras ocupado", que)
                << "Declaraciones.txt.nuevo" << false << nueva << completa;
            QTest::addRow("%s, temporal de entregas ocupado", que)
                << "IdDeclaracionesExentas.txt.nuevo" << false << nueva << completa;
            QTest::addRow("%s, copia de entregas ocupada tras cambiar cabeceras", que)
                << "IdDeclaracionesExentas.txt.anterior" << false << nueva << completa;
            QTest::addRow("%s, cabeceras inmutables", que) << "Declaraciones.txt" << true << nueva << completa;
            QTest::addRow("%s, entregas inmutables tras cambiar cabeceras", que)
                << "IdDeclaracionesExentas.txt" << true << nueva << completa;
            QTest::addRow("%s, carpeta inmutable", que) << "" << true << nueva << completa;

            const Escritura enSitio = Escritura::EnSitio;
            QTest::addRow("en sitio, %s, diario ocupado", que)
                << "Declaraciones.txt.diario" << false << nueva << enSitio;
            QTest::addRow("en sitio, %s, entregas inmutables tras cambiar cabeceras", que)
                << "IdDeclaracionesExentas.txt" << true << nueva << enSitio;
            QTest::addRow("en sitio, %s, carpeta inmutable", que) << "" << true << nueva << enSitio;
        }
        // Its header does not change when A only loses rows.
        QTest::newRow("en sitio, nueva, cabeceras inmutables")
            << "Declaraciones.txt" << true << true << Escritura::EnSitio;
    }

    void interrumpido()
    {
        QFETCH(QString, obstaculo);
        QFETCH(bool, inmutable);
        QFETCH(bool, nueva);
        QFETCH(Escritura, escritura);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops(almacenCon({}, escritura));
        DeclarationHeader a = declaracionA();
        DeclarationHeader d = declaracionD();
        QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 0, true, true), 1);
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), 2);
        const QByteArray cabeceras = carpeta.leer(kAlmacen[0]);
        const QByteArray entregas = carpeta.leer(kAlmacen[1]);

        const QString ruta = carpeta.datos() + obstaculo;
        if (inmutable) {
            if (!AyudaAlmacen::inmutable(ruta, true))
                QSKIP_FUERA_DE_CI(AyudaAlmacen::kSinInmutable);
        } else {
            QVERIFY(QDir().mkdir(ruta));
        }
        // B shares A's N.I.F.: the question comes before any writing.
        DeclarationHeader b = declaracionB();
        // Something at the journal's name is named to the user, who can
        // clear it: no incident report.
        const bool diarioOcupado = !inmutable && obstaculo == AlmacenDeclaraciones::kDiario;
        guion.responder(R::Si);
        if (diarioOcupado)
            guion.responder(R::Aceptar);
        guion.responder(R::Si);
        const int guardada = nueva ? ops.GuardarDeclaracion(b, filasB(), 0, true, true)
                                   : ops.GuardarDeclaracion(a, filasA().mid(0, 2), 1, true, true);
        if (inmutable)
            AyudaAlmacen::inmutable(ruta, false);

        QCOMPARE(guardada, 0);
        QCOMPARE(carpeta.leer(kAlmacen[0]), cabeceras);
        QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
        if (diarioOcupado) {
            QCOMPARE(m_incidencias.size(), 0);
            QCOMPARE(guion.textos().last(),
                     QStringLiteral("No se pueden grabar cambios en las declaraciones porque en la carpeta %1 hay una "
                                    "carpeta llamada \"Declaraciones.txt.diario\", y el programa necesita ese nombre "
                                    "para grabar sin riesgo de perder nada. Quítelo o cámbiele el nombre y vuelva a "
                                    "intentarlo.")
                         .arg(QDir::toNativeSeparators(QDir(carpeta.datos()).absolutePath())));
            QCOMPARE(guion.mostrados().last().icono, Mensajes::Icono::Error);
        } else {
            QCOMPARE(m_incidencias.size(), 1);
            QCOMPARE(m_incidencias[0].mensaje, QStringLiteral("Error al intentar guardar la declaración"));
            QCOMPARE(m_incidencias[0].carpeta, QStringLiteral("/Datos/"));
            QCOMPARE(m_incidencias[0].version, QStringLiteral("4.5.0"));
            QVERIFY(m_incidencias[0].codigo.toInt() > 0);
        }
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

    // A file shorter than one record is closed and written over from its
    // first byte: a refused save must still put back exactly what it held.
    void colaCortadaRechazada()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const QByteArray cola = registro(declaracionD()).left(100);
        const QByteArray entregas = hueco(1, filasA()[0]);
        carpeta.escribir(kAlmacen[0], cola);
        carpeta.escribir(kAlmacen[1], entregas);
        const QString ruta = carpeta.datos() + kAlmacen[1];
        if (!AyudaAlmacen::inmutable(ruta, true))
            QSKIP_FUERA_DE_CI(AyudaAlmacen::kSinInmutable);
        DeclarationHeader b = declaracionB();
        const int guardada = OperacionesAlmacen(almacenCon({}, Escritura::EnSitio))
                                 .GuardarDeclaracion(b, filasB(), 0, true, true);
        AyudaAlmacen::inmutable(ruta, false);
        QCOMPARE(guardada, 0);
        QCOMPARE(carpeta.leer(kAlmacen[0]), cola);
        QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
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
                QSKIP_FUERA_DE_CI(AyudaAlmacen::kSinInmutable);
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
        QCOMPARE(arranque, ConversionAlmacen::Decision::Continuar);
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

    // A save that replaces both files whole is done only once the folder
    // holding the renamed files has reached the disk; a refused sync undoes
    // it like any other refusal. The syncs of a save of both files: first,
    // before each rename, at the end.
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
        OperacionesAlmacen ops(almacenCon({}, Escritura::Completa));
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
    // Every step of a change in place, refused in turn: the journal's
    // writing, its sync and its folder's, each file's writing, truncation
    // and sync, the journal's removal and the last folder sync. Refused once,
    // the change is undone at once; refused from then on, even undoing may
    // be refused, and the next operation puts the old bytes back once the
    // way is clear.
    void pasoRechazado_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<Operacion>("operacion");
        QTest::addColumn<int>("paso");
        QTest::addColumn<int>("veces");

        for (const char *cambio : {"nueva", "menos filas", "eliminar"}) {
            // How many times the change takes each step, from a run that
            // goes through.
            QMap<Operacion, int> pasos;
            {
                CarpetaDePrueba carpeta;
                MensajesGuionados guion;
                OperacionesAlmacen ops;
                preparar(ops);
                SistemaConFallos::contar();
                guion.responder(R::Si);
                guion.responder(R::Si);
                hacer(ops, cambio);
                for (int o = 0; o < int(Operacion::Cuantas); ++o)
                    pasos[Operacion(o)] = SistemaConFallos::cuantas(Operacion(o));
            }
            for (auto it = pasos.cbegin(); it != pasos.cend(); ++it) {
                for (int paso = 1; paso <= it.value(); ++paso) {
                    for (int veces : {1, 0})
                        QTest::addRow("%s, %s %d%s", cambio, SistemaConFallos::nombre(it.key()), paso,
                                      veces == 0 ? " y siguientes" : "")
                            << QString(cambio) << it.key() << paso << veces;
                }
            }
        }
    }

    void pasoRechazado()
    {
        QFETCH(QString, cambio);
        QFETCH(Operacion, operacion);
        QFETCH(int, paso);
        QFETCH(int, veces);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        preparar(ops);
        const QByteArray cabeceras = carpeta.leer(kAlmacen[0]);
        const QByteArray entregas = carpeta.leer(kAlmacen[1]);

        SistemaConFallos::rechazar(operacion, paso, EIO, veces);
        guion.responder(R::Si);
        guion.responder(R::Si);
        QVERIFY(!hacer(ops, cambio));
        if (veces == 1) {
            QCOMPARE(carpeta.leer(kAlmacen[0]), cabeceras);
            QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
            QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
        }
        if (cambio == "eliminar") {
            QCOMPARE(guion.textos().last(), QStringLiteral("Error al intentar eliminar la declaración seleccionada"));
        } else {
            QCOMPARE(m_incidencias.size(), 1);
            QCOMPARE(m_incidencias[0].codigo, QString::number(EIO));
        }

        SistemaConFallos::restablecer();
        guion.olvidar();
        QCOMPARE(numeros(ops.ListarDeclaraciones()), (QList<int>{1, 2}));
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(carpeta.leer(kAlmacen[0]), cabeceras);
        QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
        // And the same change then goes through.
        guion.responder(R::Si);
        guion.responder(R::Si);
        QVERIFY(hacer(ops, cambio));
    }

    // What a crash leaves of a change in place: a journal cut short while
    // it was written (no file touched yet) is dropped; a whole one puts the
    // old bytes back however far the files had got.
    void diarioDeUnCorte_data()
    {
        QTest::addColumn<int>("cortarDiario"); // bytes kept of the journal, -1 all
        QTest::addColumn<bool>("escritos");    // the files already hold the new bytes

        QTest::newRow("diario a medias") << 20 << false;
        QTest::newRow("diario sin su suma") << -8 << false;
        QTest::newRow("diario entero, ficheros sin tocar") << -1 << false;
        QTest::newRow("diario entero, ficheros escritos") << -1 << true;
    }

    void diarioDeUnCorte()
    {
        QFETCH(int, cortarDiario);
        QFETCH(bool, escritos);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        preparar(ops);
        const QByteArray cabeceras = carpeta.leer(kAlmacen[0]);
        const QByteArray entregas = carpeta.leer(kAlmacen[1]);
        // A journal as the save leaves it: the removal refused for good, and
        // undoing refused too, so that the journal stays.
        SistemaConFallos::rechazar(Operacion::Borrar, 1, EIO, 0);
        guion.responder(R::Si);
        QVERIFY(!hacer(ops, "nueva"));
        SistemaConFallos::restablecer();
        QByteArray diario = carpeta.leer(AlmacenDeclaraciones::kDiario);
        QVERIFY(!diario.isEmpty());
        if (cortarDiario != -1)
            diario = cortarDiario > 0 ? diario.left(cortarDiario) : diario.chopped(-cortarDiario);
        carpeta.escribir(AlmacenDeclaraciones::kDiario, diario);
        if (escritos) {
            carpeta.escribir(kAlmacen[0], cabeceras + registro(declaracionB()));
            carpeta.escribir(kAlmacen[1], entregas + hueco(3, filasB()[0]));
        }

        guion.olvidar();
        QCOMPARE(numeros(ops.ListarDeclaraciones()), (QList<int>{1, 2}));
        QCOMPARE(carpeta.leer(kAlmacen[0]), cabeceras);
        QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
        QCOMPARE(guion.textos(), QStringList());
    }

    // A journal that cannot be played back keeps the store closed like a
    // pair whose replacement cannot be undone.
    void diarioSinRecuperar()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        preparar(ops);
        const QByteArray cabeceras = carpeta.leer(kAlmacen[0]);
        SistemaConFallos::rechazar(Operacion::SincronizarFichero, 2, EIO, 0);
        guion.responder(R::Si);
        QVERIFY(!hacer(ops, "nueva"));
        QVERIFY(QFile::exists(carpeta.datos() + AlmacenDeclaraciones::kDiario));
        guion.olvidar();
        QVERIFY(ops.ListarDeclaraciones().isEmpty());
        QVERIFY(!ops.AbrirDeclaracion(1, 1, 0, false, {}));
        QCOMPARE(guion.textos(), QStringList(2, sinRecuperar(carpeta.datos(), EIO)));

        SistemaConFallos::restablecer();
        guion.olvidar();
        QCOMPARE(numeros(ops.ListarDeclaraciones()), (QList<int>{1, 2}));
        QCOMPARE(carpeta.leer(kAlmacen[0]), cabeceras);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
    }

    // Writing in place leaves exactly the bytes that replacing both files
    // whole leaves, damaged records included, step after step; and so does
    // a store whose files another program touches before every step, so
    // that nothing remembered of them is used.
    void mismosBytes_data()
    {
        QTest::addColumn<QByteArray>("cabeceras");
        QTest::addColumn<QByteArray>("entregas");
        QTest::addColumn<QStringList>("pasos");

        const QStringList todos{"nueva A", "nueva D", "A menos filas", "D mas filas", "A sin cambios",
                                "eliminar 1", "A de nuevo", "nueva B", "D sin filas", "nueva A"};
        const QByteArray a = registro(declaracionA());
        const QByteArray d = registro(declaracionD());
        QTest::newRow("sin ficheros") << QByteArray() << QByteArray() << todos;
        QTest::newRow("ficheros vacios") << QByteArray("") << QByteArray("") << todos;
        QTest::newRow("cabecera cortada") << a + d.left(100) << hueco(1, filasA()[0]) << todos;
        QTest::newRow("hueco cortado") << a << hueco(1, filasA()[0]) + hueco(1, filasA()[1]).left(60) << todos;
        QByteArray nulo = hueco(2, filasD()[0]);
        nulo[30] = '\0';
        QTest::newRow("hueco con nulo") << a + d << hueco(1, filasA()[0]) + nulo + Cp1252::codificar(ExemptDelivery().texto()) << todos;
        QTest::newRow("cola cortada en su CR LF") << a + d.left(251) << QByteArray() << todos;
        // Slots freed and taken again in turns.
        const QStringList vaivenes{"nueva A", "nueva D", "A menos filas", "nueva B", "D mas filas", "A de nuevo",
                                   "D sin filas", "nueva A", "A menos filas", "D mas filas", "eliminar 1", "A de nuevo"};
        QTest::newRow("huecos libres de ida y vuelta") << QByteArray() << QByteArray() << vaivenes;
    }

    void mismosBytes()
    {
        QFETCH(QByteArray, cabeceras);
        QFETCH(QByteArray, entregas);
        QFETCH(QStringList, pasos);

        CarpetaDePrueba enSitio;
        CarpetaDePrueba completa;
        CarpetaDePrueba tocada;
        MensajesGuionados guion;
        for (const CarpetaDePrueba *c : {&enSitio, &completa, &tocada}) {
            if (!cabeceras.isNull())
                c->escribir(kAlmacen[0], cabeceras);
            if (!entregas.isNull())
                c->escribir(kAlmacen[1], entregas);
        }
        const AlmacenDeclaraciones almacenes[] = {almacenCon(enSitio.datos(), Escritura::EnSitio),
                                                  almacenCon(completa.datos(), Escritura::Completa),
                                                  almacenCon(tocada.datos(), Escritura::EnSitio)};
        for (const QString &paso : pasos) {
            for (const QString &fichero : kAlmacen) {
                const QByteArray ruta = QFile::encodeName(tocada.datos() + fichero);
                ::utime(ruta.constData(), nullptr);
            }
            int numeros[3] = {};
            for (int i = 0; i < 3; ++i)
                QVERIFY2(aplicarPaso(almacenes[i], paso, &numeros[i]), qPrintable(paso));
            QCOMPARE(numeros[0], numeros[1]);
            QCOMPARE(numeros[0], numeros[2]);
            for (const QString &fichero : kAlmacen) {
                QCOMPARE(enSitio.leer(fichero), completa.leer(fichero));
                QCOMPARE(enSitio.leer(fichero), tocada.leer(fichero));
            }
        }
        QCOMPARE(sobrantes(enSitio.datos(), kAlmacen), QStringList());
    }

private:
    // A and D saved: the store each refusal test starts from.
    static void preparar(const OperacionesAlmacen &ops)
    {
        DeclarationHeader a = declaracionA();
        DeclarationHeader d = declaracionD();
        QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 0, true, true), 1);
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), 2);
    }

    // True when the change was made.
    static bool hacer(const OperacionesAlmacen &ops, const QString &cambio)
    {
        if (cambio == "eliminar")
            return ops.EliminarDeclaracion(1) && ops.almacen().leer(1).cabecera.MarcaBorrado == "*";
        if (cambio == "nueva") {
            DeclarationHeader b = declaracionB();
            return ops.GuardarDeclaracion(b, filasB(), 0, true, true) == 3;
        }
        DeclarationHeader a = declaracionA();
        a.Nombre = "OTRO NOMBRE";
        return ops.GuardarDeclaracion(a, filasA().mid(0, 2), 1, true, true) == 1;
    }

    static bool aplicarPaso(const AlmacenDeclaraciones &almacen, const QString &paso, int *numero)
    {
        if (paso == "eliminar 1")
            return almacen.eliminar(1).ok() || almacen.leer(1).resultado.fallo == AlmacenDeclaraciones::Fallo::RegistroDanado;
        struct Guardado
        {
            const char *paso;
            DeclarationHeader cabecera;
            QList<ExemptDelivery> filas;
            int id;
        };
        const QList<Guardado> guardados{
            {"nueva A", declaracionA(), filasA(), 0},
            {"nueva D", declaracionD(), filasD(), 0},
            {"nueva B", declaracionB(), filasB(), 0},
            {"A menos filas", declaracionA(), filasA().mid(1, 2), 1},
            {"A sin cambios", declaracionA(), filasA().mid(1, 2), 1},
            {"A de nuevo", declaracionA(), filasA(), 1},
            {"D mas filas", declaracionD(), filasD() + filasA(), 2},
            {"D sin filas", declaracionD(), {}, 2},
        };
        for (const Guardado &g : guardados) {
            if (paso == QLatin1String(g.paso)) {
                const auto r = almacen.guardar(g.cabecera, g.filas, g.id, numero);
                return r.ok() || r.fallo == AlmacenDeclaraciones::Fallo::RegistroDanado;
            }
        }
        return false;
    }
};

QTEST_GUILESS_MAIN(TstGuardadoAtomico)
#include "tst_guardado_atomico.moc"
