#pragma once

#include "base/Mensajes.h"

// Message boxes of the desktop for the program's messages.
class PresentadorMensajesQt : public Mensajes::Presentador
{
public:
    Mensajes::Respuesta mostrar(const Mensajes::Mensaje &mensaje) override;
    void pitar() override;
};
