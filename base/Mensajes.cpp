#include "Mensajes.h"

#include "Programa.h"

#include <QDebug>

namespace {

// Without a window system nobody can answer: the default button is taken and
// the text goes to the log, so nothing waits forever.
class PresentadorSinVentanas : public Mensajes::Presentador
{
public:
    Mensajes::Respuesta mostrar(const Mensajes::Mensaje &mensaje) override
    {
        qWarning().noquote() << mensaje.titulo << ":" << mensaje.texto;
        return mensaje.porDefecto;
    }
    void pitar() override {}
};

std::unique_ptr<Mensajes::Presentador> &actual()
{
    static std::unique_ptr<Mensajes::Presentador> presentador = std::make_unique<PresentadorSinVentanas>();
    return presentador;
}

} // namespace

Mensajes::Respuesta Mensajes::mostrar(const Mensaje &mensaje)
{
    return actual()->mostrar(mensaje);
}

Mensajes::Respuesta Mensajes::mostrar(const QString &texto, Icono icono, Botones botones, Respuesta porDefecto)
{
    return mostrar(Mensaje{texto, Programa::TituloAplicacion(), icono, botones, porDefecto});
}

void Mensajes::pitar()
{
    actual()->pitar();
}

std::unique_ptr<Mensajes::Presentador> Mensajes::instalar(std::unique_ptr<Presentador> presentador)
{
    auto previo = std::move(actual());
    actual() = presentador ? std::move(presentador) : std::make_unique<PresentadorSinVentanas>();
    return previo;
}
