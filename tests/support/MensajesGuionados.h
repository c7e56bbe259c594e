#pragma once

#include "base/Mensajes.h"

#include <QList>
#include <QQueue>

// Answers the program's questions from a script and keeps what was shown.
// Installed for the life of the object; the previous presenter comes back after.
class MensajesGuionados
{
public:
    MensajesGuionados();
    ~MensajesGuionados();

    // Answers, in order; once they run out the default button is taken.
    void responder(Mensajes::Respuesta respuesta);
    const QList<Mensajes::Mensaje> &mostrados() const { return m_mostrados; }
    QStringList textos() const;
    int pitidos() const { return m_pitidos; }
    void olvidar();

private:
    class Presentador;
    QQueue<Mensajes::Respuesta> m_respuestas;
    QList<Mensajes::Mensaje> m_mostrados;
    int m_pitidos = 0;
    std::unique_ptr<Mensajes::Presentador> m_previo;
};
