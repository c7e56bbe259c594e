#include "InstanciaUnica.h"

#include "base/CarpetaPrograma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace {

const QByteArray kActivar = QByteArrayLiteral("ACTIVAR\n");
const QByteArray kActivada = QByteArrayLiteral("ACTIVADA\n");

// The user's private runtime folder when the session has one, so that no
// other user can take the name first; the temporary folder otherwise.
QString carpetaDeSockets()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return runtime;
    return QDir::tempPath();
}

} // namespace

InstanciaUnica::InstanciaUnica(const QString &nombre, int esperaRespuestaMs, QObject *parent)
    : QObject(parent)
    , m_nombre(nombre)
    , m_esperaRespuestaMs(esperaRespuestaMs)
{
}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::nombrePorDefecto()
{
    return nombrePorDefecto(CarpetaPrograma::programa());
}

QString InstanciaUnica::nombrePorDefecto(const QString &carpetaPrograma)
{
    // The same folder reached by another spelling is the same installation.
    const QFileInfo carpeta(carpetaPrograma);
    QString ruta = carpeta.canonicalFilePath();
    if (ruta.isEmpty())
        ruta = QDir::cleanPath(carpeta.absoluteFilePath());
    const QByteArray huella = QCryptographicHash::hash(ruta.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return carpetaDeSockets() + QStringLiteral("/zedidi738-%1-%2").arg(getuid()).arg(QString::fromLatin1(huella));
}

bool InstanciaUnica::ActivarInstanciaPrevia()
{
    QLocalSocket socket;
    socket.connectToServer(m_nombre);
    if (!socket.waitForConnected(500))
        return false;
    socket.write(kActivar);

    // The answer is awaited in an event loop of its own: the first instance
    // may be in this very thread (the tests), and nothing else runs yet.
    QByteArray respuesta;
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::disconnected, &espera, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::readyRead, &espera, [&] {
        respuesta += socket.readAll();
        if (respuesta.contains('\n'))
            espera.quit();
    });
    limite.start(m_esperaRespuestaMs);
    espera.exec();
    socket.abort();
    return respuesta.startsWith(kActivada);
}

bool InstanciaUnica::escuchar()
{
    m_servidor = new QLocalServer(this);
    // Only this user may reach the socket.
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_servidor->listen(m_nombre)) {
        // The name is held by a program that died, or by one that did not
        // answer in time: a later launch is to reach this one.
        QLocalServer::removeServer(m_nombre);
        if (!m_servidor->listen(m_nombre))
            return false;
    }
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (!s->readAll().startsWith(kActivar.trimmed()))
                    return;
                s->write(kActivada);
                s->flush();
                Q_EMIT activacionPedida();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}
