#pragma once

#include "base/Mensajes.h"

#include <QByteArray>

// Answers every question at once, so no message box ever waits: the answer
// to the i-th question is chosen by the i-th byte of a fuzzed script among
// the buttons shown, and the default button once the script runs out.
class PresentadorFuzz : public Mensajes::Presentador
{
public:
    // Installs one for the whole run and returns it.
    static PresentadorFuzz &instalar();

    void fijarRespuestas(QByteArray respuestas);
    int mostrados() const { return m_mostrados; }

    Mensajes::Respuesta mostrar(const Mensajes::Mensaje &mensaje) override;
    void pitar() override {}

private:
    QByteArray m_respuestas;
    int m_mostrados = 0;
};
