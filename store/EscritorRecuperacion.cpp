#include "EscritorRecuperacion.h"

EscritorRecuperacion::EscritorRecuperacion(std::function<void(int error)> alEscribir)
    : m_alEscribir(std::move(alEscribir))
    , m_hilo([this] { trabajar(); })
{
}

EscritorRecuperacion::~EscritorRecuperacion()
{
    {
        const std::lock_guard<std::mutex> cerrojo(m_cerrojo);
        m_fin = true;
    }
    m_aviso.notify_all();
    // What was asked is still done: it may be the only copy of the user's work.
    m_hilo.join();
}

void EscritorRecuperacion::escribir(FicheroRecuperacion fichero, FicheroRecuperacion::Estado estado,
                                    bool conFilaVacia)
{
    encolar({Trabajo::Tipo::Escribir, std::move(fichero), std::move(estado), conFilaVacia, {}});
}

void EscritorRecuperacion::quitar(FicheroRecuperacion fichero)
{
    encolar({Trabajo::Tipo::Quitar, std::move(fichero), {}, false, {}});
}

void EscritorRecuperacion::conocer(QByteArray cuerpo)
{
    encolar({Trabajo::Tipo::Conocer, std::nullopt, {}, false, std::move(cuerpo)});
}

void EscritorRecuperacion::encolar(Trabajo trabajo)
{
    {
        const std::lock_guard<std::mutex> cerrojo(m_cerrojo);
        // A newer state makes a write still waiting pointless.
        if (trabajo.tipo == Trabajo::Tipo::Escribir && !m_cola.empty()
            && m_cola.back().tipo == Trabajo::Tipo::Escribir)
            m_cola.back() = std::move(trabajo);
        else
            m_cola.push_back(std::move(trabajo));
    }
    m_aviso.notify_all();
}

void EscritorRecuperacion::esperar()
{
    std::unique_lock<std::mutex> cerrojo(m_cerrojo);
    m_aviso.wait(cerrojo, [this] { return m_cola.empty() && !m_ocupado; });
}

void EscritorRecuperacion::trabajar()
{
    std::unique_lock<std::mutex> cerrojo(m_cerrojo);
    for (;;) {
        m_aviso.wait(cerrojo, [this] { return m_fin || !m_cola.empty(); });
        if (m_cola.empty())
            return;
        Trabajo trabajo = std::move(m_cola.front());
        m_cola.pop_front();
        m_ocupado = true;
        cerrojo.unlock();
        hacer(trabajo);
        cerrojo.lock();
        m_ocupado = false;
        m_aviso.notify_all();
    }
}

void EscritorRecuperacion::hacer(Trabajo &trabajo)
{
    switch (trabajo.tipo) {
    case Trabajo::Tipo::Conocer:
        m_escrito = trabajo.cuerpo;
        return;
    case Trabajo::Tipo::Quitar:
        trabajo.fichero->quitar();
        m_escrito.clear();
        return;
    case Trabajo::Tipo::Escribir:
        break;
    }
    FicheroRecuperacion::Estado &estado = trabajo.estado;
    if (trabajo.conFilaVacia && !estado.filas.isEmpty())
        estado.filas.removeLast();
    const QByteArray cuerpo = FicheroRecuperacion::cuerpo(estado);
    if (cuerpo == m_escrito)
        return;
    const int error = trabajo.fichero->escribir(estado, cuerpo);
    if (error == 0)
        m_escrito = cuerpo;
    if (m_alEscribir)
        m_alEscribir(error);
}
