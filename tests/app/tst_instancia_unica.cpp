/*
 * Tests InstanciaUnica, which keeps a second copy of a program from running by using a named local
 * socket. Each object first calls ActivarInstanciaPrevia, which returns true only when an existing
 * holder of the name answered. On false the object calls escuchar to become the holder, and its
 * activacionPedida signal fires when a later instance connects. Names come from nombrePorDefecto,
 * one per program folder, or from nombreDePrueba.
 */
#include "app/InstanciaUnica.h"

#include <QDir>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TstInstanciaUnica : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void segundaInstanciaAvisaALaPrimera();
    void sinPrimeraNadieContesta();
    void socketAbandonadoNoImpideArrancar();
    void cadaCarpetaSuNombre();
    void otraCarpetaArrancaAparte();
    void primeraQueNoContesta();
};

namespace {
QString nombreDePrueba()
{
    // The pid suffix keeps names of concurrent test runs apart, and each test adds its own suffix
    // so one test's leftovers never answer another.
    return QStringLiteral("zedidi738-prueba-%1").arg(QCoreApplication::applicationPid());
}
} // namespace

void TstInstanciaUnica::segundaInstanciaAvisaALaPrimera()
{
    InstanciaUnica primera(nombreDePrueba());
    QVERIFY(!primera.ActivarInstanciaPrevia());
    QVERIFY(primera.escuchar());
    QSignalSpy aviso(&primera, &InstanciaUnica::activacionPedida);

    InstanciaUnica segunda(nombreDePrueba());
    QVERIFY(segunda.ActivarInstanciaPrevia());
    // QTRY_COMPARE spins the event loop, which the first instance needs in order to accept the
    // connection and emit the signal.
    QTRY_COMPARE(aviso.count(), 1);
}

void TstInstanciaUnica::sinPrimeraNadieContesta()
{
    InstanciaUnica sola(nombreDePrueba() + QStringLiteral("-sola"));
    QVERIFY(!sola.ActivarInstanciaPrevia());
}

void TstInstanciaUnica::socketAbandonadoNoImpideArrancar()
{
    // A program that died leaves its socket file behind, with nobody on it.
    const QString nombre = nombreDePrueba() + QStringLiteral("-muerta");
    // Built from the temp path, where QLocalServer places a socket with a plain name on Unix, so
    // this file sits where InstanciaUnica looks for the name.
    const QByteArray ruta = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + nombre);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    // The address was zero-initialised and strncpy leaves its last byte alone, so the path stays
    // terminated even when it is too long.
    std::strncpy(direccion.sun_path, ruta.constData(), sizeof(direccion.sun_path) - 1);
    // bind creates the socket file; closing without listen or unlink leaves the file with no
    // server behind it.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&direccion), sizeof(direccion)), 0);
    ::close(fd);
    QVERIFY(QFile::exists(QFile::decodeName(ruta)));

    InstanciaUnica nueva(nombre);
    QVERIFY(!nueva.ActivarInstanciaPrevia());
    // escuchar must succeed over the stale file, and the next instance must then reach the new
    // holder.
    QVERIFY(nueva.escuchar());
    InstanciaUnica otra(nombre);
    QVERIFY(otra.ActivarInstanciaPrevia());
}

void TstInstanciaUnica::cadaCarpetaSuNombre()
{
    QTemporaryDir a;
    QTemporaryDir b;
    QVERIFY(QDir(a.path()).mkdir(QStringLiteral("sub")));
    const QString nombreA = InstanciaUnica::nombrePorDefecto(a.path());
    // A trailing slash and a detour through sub/.. name the same folder, so the name must come out
    // equal.
    QCOMPARE(InstanciaUnica::nombrePorDefecto(a.path() + QStringLiteral("/")), nombreA);
    QCOMPARE(InstanciaUnica::nombrePorDefecto(a.path() + QStringLiteral("/sub/..")), nombreA);
    QVERIFY(InstanciaUnica::nombrePorDefecto(b.path()) != nombreA);
    // Another user's program in the same folder is not ours to wake.
    QVERIFY(nombreA.contains(QString::number(getuid())));
}

// Two installations, each with its own store, run side by side; a second
// launch from the same folder still wakes the first.
void TstInstanciaUnica::otraCarpetaArrancaAparte()
{
    QTemporaryDir a;
    QTemporaryDir b;
    InstanciaUnica primera(InstanciaUnica::nombrePorDefecto(a.path()));
    QVERIFY(!primera.ActivarInstanciaPrevia());
    QVERIFY(primera.escuchar());
    QSignalSpy aviso(&primera, &InstanciaUnica::activacionPedida);

    InstanciaUnica otra(InstanciaUnica::nombrePorDefecto(b.path()));
    QVERIFY(!otra.ActivarInstanciaPrevia());
    QVERIFY(otra.escuchar());
    // Listening under folder b's name sends nothing to the instance of folder a.
    QCOMPARE(aviso.count(), 0);

    InstanciaUnica misma(InstanciaUnica::nombrePorDefecto(a.path()));
    QVERIFY(misma.ActivarInstanciaPrevia());
    QTRY_COMPARE(aviso.count(), 1);
}

// A first instance that holds the name but does not answer (hung, or busy
// beyond the wait) does not keep the program from starting.
void TstInstanciaUnica::primeraQueNoContesta()
{
    const QString nombre = nombreDePrueba() + QStringLiteral("-muda");
    QLocalServer muda;
    QVERIFY(muda.listen(nombre));

    // The second argument bounds the wait for an answer; muda accepts no connection and replies
    // nothing, so the call gives up after that wait.
    InstanciaUnica nueva(nombre, 300);
    QVERIFY(!nueva.ActivarInstanciaPrevia());
    // The connection did reach the silent server, so the false result comes from the missing
    // answer and not from a failed connect.
    QVERIFY(muda.hasPendingConnections() || muda.waitForNewConnection(0));
    // escuchar must succeed even while muda still listens on the name, and the next instance then
    // reaches the new holder.
    QVERIFY(nueva.escuchar());
    InstanciaUnica otra(nombre, 300);
    QVERIFY(otra.ActivarInstanciaPrevia());
}

QTEST_GUILESS_MAIN(TstInstanciaUnica)
#include "tst_instancia_unica.moc"
