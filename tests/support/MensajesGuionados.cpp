/*
 * Installs a scripted presenter for as long as the object lives. Each message shown is recorded
 * and answered from the queued responses, or with the message's own default once the queue is
 * empty. The destructor installs the presenter that was there before.
 */
#include "MensajesGuionados.h"

class MensajesGuionados::Presentador : public Mensajes::Presentador
{
public:
    explicit Presentador(MensajesGuionados &guion) : m_guion(guion) {}
    Mensajes::Respuesta mostrar(const Mensajes::Mensaje &mensaje) override
    {
        m_guion.m_mostrados.append(mensaje);
        // The default is used when the queue is empty, so a test that queues nothing gets each
        // box's default button.
        return m_guion.m_respuestas.isEmpty() ? mensaje.porDefecto : m_guion.m_respuestas.dequeue();
    }
    void pitar() override { ++m_guion.m_pitidos; }

private:
    MensajesGuionados &m_guion;
};

MensajesGuionados::MensajesGuionados()
{
    m_previo = Mensajes::instalar(std::make_unique<Presentador>(*this));
}

MensajesGuionados::~MensajesGuionados()
{
    Mensajes::instalar(std::move(m_previo));
}

void MensajesGuionados::responder(Mensajes::Respuesta respuesta)
{
    m_respuestas.enqueue(respuesta);
}

QStringList MensajesGuionados::textos() const
{
    QStringList t;
    for (const auto &m : m_mostrados)
        t << m.texto;
    return t;
}

void MensajesGuionados::olvidar()
{
    m_mostrados.clear();
    m_pitidos = 0;
}
