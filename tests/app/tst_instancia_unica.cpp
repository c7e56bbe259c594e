#include "app/InstanciaUnica.h"

#include <QDir>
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
};

namespace {
QString nombreDePrueba()
{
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
    QVERIFY(aviso.wait(2000));
    QCOMPARE(aviso.count(), 1);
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
    const QByteArray ruta = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + nombre);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    std::strncpy(direccion.sun_path, ruta.constData(), sizeof(direccion.sun_path) - 1);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&direccion), sizeof(direccion)), 0);
    ::close(fd);
    QVERIFY(QFile::exists(QFile::decodeName(ruta)));

    InstanciaUnica nueva(nombre);
    QVERIFY(!nueva.ActivarInstanciaPrevia());
    QVERIFY(nueva.escuchar());
    InstanciaUnica otra(nombre);
    QVERIFY(otra.ActivarInstanciaPrevia());
}

QTEST_GUILESS_MAIN(TstInstanciaUnica)
#include "tst_instancia_unica.moc"
