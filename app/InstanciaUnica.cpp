#include "InstanciaUnica.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
const QByteArray kActivar = QByteArrayLiteral("ACTIVAR\n");
}

InstanciaUnica::InstanciaUnica(const QString &nombre, QObject *parent)
    : QObject(parent)
    , m_nombre(nombre)
{
}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::nombrePorDefecto()
{
    return QStringLiteral("zedidi738-%1").arg(getuid());
}

bool InstanciaUnica::ActivarInstanciaPrevia()
{
    QLocalSocket socket;
    socket.connectToServer(m_nombre);
    if (!socket.waitForConnected(500))
        return false;
    socket.write(kActivar);
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

bool InstanciaUnica::escuchar()
{
    m_servidor = new QLocalServer(this);
    // Only this user may reach the socket.
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_servidor->listen(m_nombre)) {
        // A socket left by a program that died holds the name: nobody answered
        // on it, so it can go.
        QLocalServer::removeServer(m_nombre);
        if (!m_servidor->listen(m_nombre))
            return false;
    }
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().startsWith(kActivar.trimmed()))
                    Q_EMIT activacionPedida();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}
