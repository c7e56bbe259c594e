/*
 * Answers message boxes from a byte script. instalar passes ownership to Mensajes::instalar and
 * keeps a reference to return. fijarRespuestas replaces the script and resets the count. mostrar
 * picks among the shown buttons with the next byte, and returns the message's default once the
 * bytes run out.
 */
#include "PresentadorFuzz.h"

#include <QList>

PresentadorFuzz &PresentadorFuzz::instalar()
{
    auto presentador = std::make_unique<PresentadorFuzz>();
    PresentadorFuzz &suyo = *presentador;
    Mensajes::instalar(std::move(presentador));
    return suyo;
}

void PresentadorFuzz::fijarRespuestas(QByteArray respuestas)
{
    m_respuestas = std::move(respuestas);
    m_mostrados = 0;
}

Mensajes::Respuesta PresentadorFuzz::mostrar(const Mensajes::Mensaje &mensaje)
{
    using R = Mensajes::Respuesta;
    // The count also grows past the script's end, so mostrados() counts every message shown.
    const int i = m_mostrados++;
    if (i >= m_respuestas.size())
        return mensaje.porDefecto;
    QList<R> botones;
    switch (mensaje.botones) {
    case Mensajes::Botones::Aceptar:
        botones = {R::Aceptar};
        break;
    case Mensajes::Botones::AceptarCancelar:
        botones = {R::Aceptar, R::Cancelar};
        break;
    case Mensajes::Botones::SiNo:
        botones = {R::Si, R::No};
        break;
    case Mensajes::Botones::SiNoCancelar:
        botones = {R::Si, R::No, R::Cancelar};
        break;
    }
    // Example: byte 7 on Sí/No/Cancelar gives 7 % 3 = 1, so No.
    return botones.at(static_cast<unsigned char>(m_respuestas.at(i)) % botones.size());
}
