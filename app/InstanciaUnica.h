#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user: a second launch asks the first, through a
// per-user local socket, to come to the front, and then ends.
class InstanciaUnica : public QObject
{
    Q_OBJECT

public:
    explicit InstanciaUnica(const QString &nombre = nombrePorDefecto(), QObject *parent = nullptr);
    ~InstanciaUnica() override;

    // True when another instance answered (it has been asked to come forward).
    bool ActivarInstanciaPrevia();
    // Starts listening for later launches; false when the socket cannot be made.
    bool escuchar();

    static QString nombrePorDefecto();

Q_SIGNALS:
    void activacionPedida();

private:
    QString m_nombre;
    QLocalServer *m_servidor = nullptr;
};
