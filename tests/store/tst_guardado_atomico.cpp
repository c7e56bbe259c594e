#include "AyudaAlmacen.h"

#include "store/AlmacenDeclaraciones.h"
#include "store/AvisoIncidencia.h"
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
    void cleanup() { AvisoIncidencia::instalar({}); }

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
};

QTEST_GUILESS_MAIN(TstGuardadoAtomico)
#include "tst_guardado_atomico.moc"
