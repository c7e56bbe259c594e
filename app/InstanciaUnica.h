#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user and program folder (each installation has its
// own store, and that is what two programs must not share): a second launch
// asks the first, through a local socket, to come to the front, and ends.
class InstanciaUnica : public QObject
{
    Q_OBJECT

public:
    // How long a second launch waits for the first to answer.
    static constexpr int kEsperaRespuestaMs = 5000;

    // The socket of this user's program in `carpetaPrograma`.
    static QString nombrePorDefecto(const QString &carpetaPrograma);
    static QString nombrePorDefecto();

    explicit InstanciaUnica(const QString &nombre = nombrePorDefecto(), int esperaRespuestaMs = kEsperaRespuestaMs,
                            QObject *parent = nullptr);
    ~InstanciaUnica() override;

    // True when another instance answered: it has been asked to come forward.
    // A first instance that does not answer in time counts as none.
    bool ActivarInstanciaPrevia();
    // Starts listening for later launches; false when the socket cannot be made.
    bool escuchar();

Q_SIGNALS:
    void activacionPedida();

private:
    QString m_nombre;
    int m_esperaRespuestaMs;
    QLocalServer *m_servidor = nullptr;
};
