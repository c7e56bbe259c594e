#include "AyudaAlmacen.h"
#include "EscrituraDePrueba.h"

#include "SistemaConFallos.h"
#include "base/Reloj.h"
#include "store/AlmacenDeclaraciones.h"
#include "store/AvisoIncidencia.h"
#include "store/DiarioEnSitio.h"
#include "store/OperacionesAlmacen.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QDataStream>
#include <QtTest>

#include <cerrno>

using namespace AyudaAlmacen;
using R = Mensajes::Respuesta;
using Operacion = SistemaConFallos::Operacion;


namespace {

const QString kDiario = AlmacenDeclaraciones::kDiario;
const QDateTime kMomento(QDate(2021, 3, 4), QTime(17, 25, 30));
const QString kApartado = QStringLiteral("Declaraciones.txt.diario-20210304-172530");

// A journal's bytes followed by their sum, as a save ends them.
QByteArray sumado(QByteArray bytes)
{
    quint64 h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    for (int i = 0; i < 8; ++i)
        bytes.append(char((h >> (8 * i)) & 0xff));
    return bytes;
}

// A journal of the first release: names, lengths before and old bytes.
QByteArray diarioPrimero(const QList<DiarioEnSitio::Fichero> &ficheros)
{
    QByteArray bytes = "ZEDIDI738-DIARIO-1\n";
    {
        QDataStream s(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        s.setVersion(QDataStream::Qt_6_0);
        s << quint32(ficheros.size());
        for (const auto &f : ficheros) {
            s << f.nombre << f.longitudAnterior << quint32(f.anteriores.size());
            for (const auto &t : f.anteriores)
                s << qint64(t.desde) << t.bytes;
        }
    }
    return sumado(bytes);
}

} // namespace

// The journal of a change in place is played back only into the files it
// was made for. One that cannot be right for the files there now (a backup
// copied back, lengths or offsets no file could have had, a file missing)
// leaves the store bytes exactly as they are, is set aside beside them under
// a dated name, and the store opens as it is, with the user told in Spanish.
// And a save's last step refused ends wholly old or wholly new, as told.
class TstDiario : public QObject
{
    Q_OBJECT

private:
    QStringList m_incidencias;

    // A and D saved, then B's save killed once its journal was whole and
    // the files had taken the new bytes: what a crash leaves. Returns the
    // journal; the files hold the new bytes.
    static QByteArray cortarGuardado(const CarpetaDePrueba &carpeta, const OperacionesAlmacen &ops,
                                     MensajesGuionados &guion)
    {
        DeclarationHeader a = declaracionA();
        DeclarationHeader d = declaracionD();
        if (ops.GuardarDeclaracion(a, filasA(), 0, true, true) != 1
            || ops.GuardarDeclaracion(d, filasD(), 0, true, true) != 2)
            return {};
        // The journal's removal refused for good: the save is undone and the
        // journal stays, as whole as when the files were written.
        SistemaConFallos::rechazar(Operacion::Borrar, 1, EIO, 0);
        DeclarationHeader b = declaracionB();
        guion.responder(R::Si);
        ops.GuardarDeclaracion(b, filasB(), 0, true, true);
        SistemaConFallos::restablecer();
        const QByteArray diario = carpeta.leer(kDiario);
        // The files as they stood when the process was killed.
        carpeta.escribir(kAlmacen[0], carpeta.leer(kAlmacen[0]) + registro(declaracionB()));
        carpeta.escribir(kAlmacen[1], carpeta.leer(kAlmacen[1]) + hueco(3, filasB()[0]));
        guion.olvidar();
        return diario;
    }

private slots:
    void init()
    {
        m_incidencias.clear();
        AvisoIncidencia::instalar([this](const QString &c, const QString &m, const QString &, const QString &) {
            m_incidencias << c + QStringLiteral(" ") + m;
        });
        Reloj::fijar(kMomento);
    }
    void cleanup()
    {
        AvisoIncidencia::instalar({});
        SistemaConFallos::restablecer();
        Reloj::soltar();
    }

    // The journal of a killed save is played back: it fits.
    void diarioQueEncaja()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        const QByteArray diario = cortarGuardado(carpeta, ops, guion);
        QVERIFY(!diario.isEmpty());
        QCOMPARE(numeros(ops.ListarDeclaraciones()), (QList<int>{1, 2}));
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
    }

    void diarioImposible_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::newRow("longitud 0") << "longitud 0";
        QTest::newRow("longitud -1") << "longitud -1";
        QTest::newRow("longitud de 252 GB") << "longitud enorme";
        QTest::newRow("longitud mayor que el fichero") << "longitud +1";
        QTest::newRow("longitud nueva menor que la anterior") << "nueva menor";
        QTest::newRow("tramo antes del principio") << "tramo -1";
        QTest::newRow("tramo más allá de la longitud") << "tramo fuera";
        QTest::newRow("tramo corrido un registro") << "tramo corrido";
        QTest::newRow("otro fichero con el mismo nombre") << "inodo";
        QTest::newRow("fichero ajeno al almacén") << "nombre";
        QTest::newRow("el mismo fichero dos veces") << "repetido";
        QTest::newRow("cuerpo ilegible con la suma bien") << "ilegible";
        QTest::newRow("primera versión, longitud -1") << "primera -1";
        QTest::newRow("primera versión, más allá del fichero") << "primera enorme";
        QTest::newRow("primera versión, tramo fuera") << "primera tramo fuera";
    }

    void diarioImposible()
    {
        QFETCH(QString, cambio);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        // A journal of a save in place of A that frees slots: both files
        // have changed stretches. The files are put back as they were before.
        {
            DeclarationHeader a = declaracionA();
            DeclarationHeader d = declaracionD();
            QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 0, true, true), 1);
            QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), 2);
            SistemaConFallos::rechazar(Operacion::Borrar, 1, EIO, 0);
            a.Nombre = "OTRO NOMBRE";
            ops.GuardarDeclaracion(a, filasA().mid(0, 2), 1, true, true);
            SistemaConFallos::restablecer();
            m_incidencias.clear();
            guion.olvidar();
        }
        DiarioEnSitio::Lectura lectura = DiarioEnSitio::leer(carpeta.leer(kDiario));
        QCOMPARE(lectura.estado, DiarioEnSitio::Estado::Valido);
        QCOMPARE(lectura.ficheros.size(), 2);
        DiarioEnSitio::Fichero &f = lectura.ficheros[0];
        QVERIFY(!f.anteriores.isEmpty());
        QByteArray diario;
        if (cambio == "longitud 0")
            f.longitudAnterior = 0;
        else if (cambio == "longitud -1")
            f.longitudAnterior = -1;
        else if (cambio == "longitud enorme" || cambio == "primera enorme")
            f.longitudAnterior = qint64(252) << 30;
        else if (cambio == "longitud +1")
            f.longitudAnterior += 1;
        else if (cambio == "nueva menor")
            f.longitudNueva = f.longitudAnterior - 1;
        else if (cambio == "tramo -1")
            f.anteriores[0].desde = -1;
        else if (cambio == "tramo fuera" || cambio == "primera tramo fuera")
            f.anteriores[0].desde = f.longitudAnterior - 10;
        else if (cambio == "tramo corrido")
            f.anteriores[0].desde += DeclarationHeader::kLongitud;
        else if (cambio == "inodo")
            f.inodo += 1;
        else if (cambio == "nombre")
            f.nombre = "Config.txt";
        else if (cambio == "repetido")
            lectura.ficheros[1].nombre = f.nombre;
        else if (cambio == "primera -1")
            f.longitudAnterior = -1;
        if (cambio == "ilegible") {
            // Whole and summed, but not what a save writes.
            diario = sumado("ZEDIDI738-DIARIO-2\n" + QByteArray(40, 'x'));
        } else if (cambio.startsWith("primera")) {
            diario = diarioPrimero(lectura.ficheros);
        } else {
            diario = DiarioEnSitio::componer(lectura.ficheros);
        }
        QCOMPARE(DiarioEnSitio::leer(diario).estado,
                 cambio == "ilegible" ? DiarioEnSitio::Estado::Extrano : DiarioEnSitio::Estado::Valido);
        carpeta.escribir(kDiario, diario);
        const QByteArray cabeceras = carpeta.leer(kAlmacen[0]);
        const QByteArray entregas = carpeta.leer(kAlmacen[1]);

        const auto lista = ops.ListarDeclaraciones();
        QCOMPARE(numeros(lista), (QList<int>{1, 2}));
        QCOMPARE(carpeta.leer(kAlmacen[0]), cabeceras);
        QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
        QCOMPARE(carpeta.leer(kApartado), diario);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList{kApartado});
        QCOMPARE(guion.textos(), QStringList{OperacionesAlmacen::textoDiarioApartado(ops.almacen(), kApartado)});
        QVERIFY(guion.textos().first().contains(QDir::toNativeSeparators(QDir(carpeta.datos()).absolutePath())));
        QCOMPARE(guion.mostrados().first().icono, Mensajes::Icono::Exclamacion);
        // The store then works as usual, and the journal set aside stays.
        guion.olvidar();
        QVERIFY(ops.AbrirDeclaracion(2, 2, 0, false, {}));
        DeclarationHeader b = declaracionB();
        guion.responder(R::Si);
        QCOMPARE(ops.GuardarDeclaracion(b, filasB(), 0, true, true), 3);
        QCOMPARE(carpeta.leer(kApartado), diario);
        QCOMPARE(m_incidencias, QStringList());
    }

    // A killed save, then the two files replaced by a backup: the backup is
    // left exactly as copied, whether it was written over the files or put
    // in their place, and whatever its length.
    void copiaDeSeguridad_data()
    {
        QTest::addColumn<QString>("copia");
        QTest::addColumn<bool>("sustituida"); // a new file in place, otherwise written over the old one
        for (bool sustituida : {false, true}) {
            const char *como = sustituida ? "puesta en su lugar" : "copiada encima";
            QTest::addRow("más corta, %s", como) << "corta" << sustituida;
            QTest::addRow("del mismo tamaño, %s", como) << "mismo tamaño" << sustituida;
        }
        QTest::newRow("idéntica a antes del guardado, puesta en su lugar") << "identica" << true;
    }

    void copiaDeSeguridad()
    {
        QFETCH(QString, copia);
        QFETCH(bool, sustituida);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        DeclarationHeader a = declaracionA();
        DeclarationHeader d = declaracionD();
        QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 0, true, true), 1);
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), 2);
        // The backup: the store as it was before B's save, made again below.
        QList<QByteArray> copiaBytes{carpeta.leer(kAlmacen[0]), carpeta.leer(kAlmacen[1])};
        QFile::remove(carpeta.datos() + kAlmacen[0]);
        QFile::remove(carpeta.datos() + kAlmacen[1]);
        QVERIFY(!cortarGuardado(carpeta, ops, guion).isEmpty());

        if (copia == "corta") {
            copiaBytes = {registro(declaracionA()), hueco(1, filasA()[0]) + hueco(1, filasA()[1])};
        } else if (copia == "mismo tamaño") {
            DeclarationHeader otra = declaracionD();
            otra.Nombre = "COMBUSTIBLES DE AYER SA";
            QList<ExemptDelivery> filas = filasA() + filasD();
            filas[6].Importe = "77,00";
            QByteArray huecos;
            for (int i = 0; i < filas.size(); ++i)
                huecos += hueco(i < 5 ? 1 : 2, filas[i]);
            copiaBytes = {registro(declaracionA()) + registro(otra), huecos};
        }
        for (int i = 0; i < 2; ++i) {
            if (sustituida) {
                const QString nuevo = carpeta.datos() + "copia.tmp";
                QFile f(nuevo);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(copiaBytes[i]);
                f.close();
                QVERIFY(::rename(QFile::encodeName(nuevo).constData(),
                                 QFile::encodeName(carpeta.datos() + kAlmacen[i]).constData())
                        == 0);
            } else {
                carpeta.escribir(kAlmacen[i], copiaBytes[i]);
            }
        }
        const QByteArray diario = carpeta.leer(kDiario);

        const auto lista = ops.ListarDeclaraciones();
        QCOMPARE(carpeta.leer(kAlmacen[0]), copiaBytes[0]);
        QCOMPARE(carpeta.leer(kAlmacen[1]), copiaBytes[1]);
        QCOMPARE(numeros(lista), copia == "corta" ? QList<int>{1} : (QList<int>{1, 2}));
        QCOMPARE(carpeta.leer(kApartado), diario);
        QCOMPARE(guion.textos(), QStringList{OperacionesAlmacen::textoDiarioApartado(ops.almacen(), kApartado)});
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList{kApartado});
    }

    // A file the journal repairs is missing: no lock-out. The user is told
    // what is missing and may go on without the journal (kept aside) or put
    // the file back first.
    void falteUnFichero_data()
    {
        QTest::addColumn<int>("falta");
        QTest::addColumn<bool>("continuar");
        QTest::newRow("sin entregas, continuar") << 1 << true;
        QTest::newRow("sin entregas, volver a ponerlo") << 1 << false;
        QTest::newRow("sin cabeceras, continuar") << 0 << true;
    }

    void falteUnFichero()
    {
        QFETCH(int, falta);
        QFETCH(bool, continuar);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        const QByteArray diario = cortarGuardado(carpeta, ops, guion);
        const QByteArray otro = carpeta.leer(kAlmacen[1 - falta]);
        QVERIFY(QFile::rename(carpeta.datos() + kAlmacen[falta], carpeta.datos() + "aparte.txt"));

        guion.responder(continuar ? R::Si : R::No);
        const auto lista = ops.ListarDeclaraciones();
        QCOMPARE(guion.textos().first(), OperacionesAlmacen::textoDiarioSinFichero(ops.almacen(), kAlmacen[falta]));
        QCOMPARE(guion.mostrados().first().botones, Mensajes::Botones::SiNo);
        QCOMPARE(guion.mostrados().first().porDefecto, R::No);
        QCOMPARE(carpeta.leer(kAlmacen[1 - falta]), otro);
        if (continuar) {
            QCOMPARE(carpeta.leer(kApartado), diario);
            QVERIFY(!QFile::exists(carpeta.datos() + kDiario));
            QCOMPARE(guion.textos().size(), 2);
            QVERIFY(guion.textos().last().contains(kApartado));
            QCOMPARE(lista.size(), falta == 0 ? 0 : 3);
            return;
        }
        // Put back, the journal is played as usual.
        QVERIFY(lista.isEmpty());
        QCOMPARE(carpeta.leer(kDiario), diario);
        QVERIFY(QFile::rename(carpeta.datos() + "aparte.txt", carpeta.datos() + kAlmacen[falta]));
        guion.olvidar();
        QCOMPARE(numeros(ops.ListarDeclaraciones()), (QList<int>{1, 2}));
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
    }

    // The last step of a change, refused together with what would undo it:
    // the files hold wholly the old bytes and the user reads a failure, or
    // wholly the new ones and the user reads that the disk did not confirm.
    void ultimoPaso_data()
    {
        QTest::addColumn<Escritura>("escritura");
        QTest::addColumn<bool>("crear");        // the first save, which makes the store
        QTest::addColumn<int>("ademas");        // Operacion refused besides the last folder sync, -1 none
        QTest::addColumn<int>("desdeAdemas");   // counted from the last folder sync on
        QTest::addColumn<bool>("guardada");

        QTest::newRow("en sitio, sin más") << Escritura::EnSitio << false << -1 << 0 << false;
        QTest::newRow("en sitio, diario que no se puede volver a escribir")
            << Escritura::EnSitio << false << int(Operacion::Escribir) << 1 << true;
        QTest::newRow("en sitio, diario que no se puede sincronizar")
            << Escritura::EnSitio << false << int(Operacion::SincronizarFichero) << 1 << true;
        QTest::newRow("en sitio, sin poder deshacer tras volver a escribir el diario")
            << Escritura::EnSitio << false << int(Operacion::Escribir) << 2 << false;
        QTest::newRow("completa, sin más") << Escritura::Completa << false << -1 << 0 << false;
        QTest::newRow("crear el almacén, sin más") << Escritura::Completa << true << -1 << 0 << false;
        QTest::newRow("crear el almacén, sin poder quitar el segundo")
            << Escritura::Completa << true << int(Operacion::Borrar) << 1 << true;
        QTest::newRow("crear el almacén, sin poder quitar el primero")
            << Escritura::Completa << true << int(Operacion::Borrar) << 2 << true;
    }

    void ultimoPaso()
    {
        QFETCH(Escritura, escritura);
        QFETCH(bool, crear);
        QFETCH(int, ademas);
        QFETCH(int, desdeAdemas);
        QFETCH(bool, guardada);

        // What the same save leaves when nothing is refused, and how many
        // folder syncs and other calls it makes before its last sync.
        QList<QByteArray> esperados;
        int sincronizaciones = 0;
        int antesDeAdemas = 0;
        {
            CarpetaDePrueba limpia;
            MensajesGuionados guion;
            OperacionesAlmacen ops(almacenCon({}, escritura));
            preparar(ops, crear);
            SistemaConFallos::contar();
            guion.responder(R::Si);
            QVERIFY(hacer(ops, crear));
            sincronizaciones = SistemaConFallos::cuantas(Operacion::SincronizarCarpeta);
            if (ademas >= 0)
                antesDeAdemas = SistemaConFallos::cuantas(Operacion(ademas));
            esperados = {limpia.leer(kAlmacen[0]), limpia.leer(kAlmacen[1])};
        }
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops(almacenCon({}, escritura));
        preparar(ops, crear);
        const QList<QByteArray> antes{carpeta.leer(kAlmacen[0]), carpeta.leer(kAlmacen[1])};
        SistemaConFallos::rechazarSincronizacion(sincronizaciones, EIO, 1);
        if (ademas >= 0) {
            // Removals before the last sync are counted by the clean run;
            // writes and syncs of a journal written again come after it.
            const bool despues = Operacion(ademas) != Operacion::Borrar;
            SistemaConFallos::rechazarAdemas(Operacion(ademas), despues ? antesDeAdemas + desdeAdemas : desdeAdemas,
                                             ENOSPC);
        }
        // B shares A's N.I.F.
        guion.responder(R::Si);
        const bool hecho = hacer(ops, crear);
        SistemaConFallos::restablecer();

        QCOMPARE(hecho, guardada);
        const QList<QByteArray> ahora{carpeta.leer(kAlmacen[0]), carpeta.leer(kAlmacen[1])};
        QCOMPARE(ahora, guardada ? esperados : antes);
        if (guardada) {
            // After the question about B's twin, when there is one.
            QCOMPARE(guion.textos().size(), crear ? 1 : 2);
            QCOMPARE(guion.textos().last(), OperacionesAlmacen::textoSinConfirmar(false, EIO));
            QCOMPARE(guion.mostrados().last().icono, Mensajes::Icono::Exclamacion);
            QVERIFY(guion.textos().last().contains(QStringLiteral("se guardó, pero el disco no confirmó")));
            QVERIFY(guion.textos().last().contains(QStringLiteral("error de lectura o escritura en el disco")));
            QCOMPARE(m_incidencias, QStringList());
        } else {
            QCOMPARE(m_incidencias.size(), 1);
        }
        // What the next operation finds is what the user was told.
        guion.olvidar();
        const QList<int> lista = numeros(ops.ListarDeclaraciones());
        QCOMPARE(QList<QByteArray>({carpeta.leer(kAlmacen[0]), carpeta.leer(kAlmacen[1])}),
                 guardada ? esperados : antes);
        QCOMPARE(lista.size(), (crear ? 0 : 2) + (guardada ? 1 : 0));
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
        QCOMPARE(guion.textos(), QStringList());
    }

private:
    static void preparar(const OperacionesAlmacen &ops, bool crear)
    {
        if (crear)
            return;
        DeclarationHeader a = declaracionA();
        DeclarationHeader d = declaracionD();
        QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 0, true, true), 1);
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), 2);
    }

    static bool hacer(const OperacionesAlmacen &ops, bool crear)
    {
        DeclarationHeader b = declaracionB();
        return ops.GuardarDeclaracion(b, filasB(), 0, true, true) == (crear ? 1 : 3);
    }
};

QTEST_GUILESS_MAIN(TstDiario)
#include "tst_diario.moc"
