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
                                    bool conFilaVacia, std::optional<QList<ExemptDelivery>> filasBase,
                                    bool baseConFilaVacia)
{
    encolar({Trabajo::Tipo::Escribir, std::move(fichero), std::move(estado), conFilaVacia, {}, std::move(filasBase),
             baseConFilaVacia});
}

void EscritorRecuperacion::quitar(FicheroRecuperacion fichero)
{
    encolar({Trabajo::Tipo::Quitar, std::move(fichero), {}, false, {}, std::nullopt, false});
}

void EscritorRecuperacion::conocer(QByteArray cuerpo)
{
    encolar({Trabajo::Tipo::Conocer, std::nullopt, {}, false, std::move(cuerpo), std::nullopt, false});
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

bool EscritorRecuperacion::resumenHecho(const QList<ExemptDelivery> &filas, bool conFilaVacia) const
{
    return !m_resumen.isEmpty() && filas.constData() == m_filasResumidas.constData()
        && filas.size() == m_filasResumidas.size() && conFilaVacia == m_resumidasConFilaVacia;
}

QByteArray EscritorRecuperacion::resumenBase(const QList<ExemptDelivery> &filas, bool conFilaVacia)
{
    // The same rows as last time while the sheet has not touched them.
    if (!resumenHecho(filas, conFilaVacia)) {
        m_resumidasConFilaVacia = conFilaVacia;
        m_filasResumidas = filas;
        m_resumen = FicheroRecuperacion::resumenFilasGuardadas(filas, filas.size() - (conFilaVacia ? 1 : 0));
    }
    return m_resumen;
}

void EscritorRecuperacion::hacer(Trabajo &trabajo)
{
    switch (trabajo.tipo) {
    case Trabajo::Tipo::Conocer:
        m_escrito = trabajo.cuerpo;
        m_ultimo.reset();
        return;
    case Trabajo::Tipo::Quitar:
        trabajo.fichero->quitar();
        m_escrito.clear();
        m_ultimo.reset();
        return;
    case Trabajo::Tipo::Escribir:
        break;
    }
    FicheroRecuperacion::Estado &estado = trabajo.estado;
    // A digest not made yet is made while the copy is on its way to the disk.
    const bool porResumir = estado.filasBase.isEmpty() && trabajo.filasBase
        && !resumenHecho(*trabajo.filasBase, trabajo.baseConFilaVacia);
    if (estado.filasBase.isEmpty() && trabajo.filasBase && !porResumir)
        estado.filasBase = m_resumen;
    Escrito hecho{estado.idDeclaracion, estado.base, estado.filasBase, estado.cabecera.texto(), estado.filas};
    if (!porResumir && m_ultimo && m_ultimo->filas.constData() == hecho.filas.constData()
        && m_ultimo->filas.size() == hecho.filas.size() && m_ultimo->idDeclaracion == hecho.idDeclaracion
        && m_ultimo->cabecera == hecho.cabecera && m_ultimo->base == hecho.base
        && m_ultimo->filasBase == hecho.filasBase)
        return;
    if (trabajo.conFilaVacia && !estado.filas.isEmpty())
        estado.filas.removeLast();
    const QByteArray cuerpo = FicheroRecuperacion::cuerpo(estado);
    if (cuerpo == m_escrito) {
        if (porResumir)
            m_ultimo.reset();
        else
            m_ultimo = std::move(hecho);
        return;
    }
    const auto resumir = [&] {
        hecho.filasBase = resumenBase(*trabajo.filasBase, trabajo.baseConFilaVacia);
        return hecho.filasBase;
    };
    const int error = porResumir ? trabajo.fichero->escribir(estado, cuerpo, resumir)
                                 : trabajo.fichero->escribir(estado, cuerpo);
    if (error == 0) {
        m_escrito = cuerpo;
        m_ultimo = std::move(hecho);
    } else {
        m_ultimo.reset();
    }
    if (m_alEscribir)
        m_alEscribir(error);
}
