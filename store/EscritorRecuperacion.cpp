/*
 * Runs one worker thread that takes queued jobs (write, remove, adopt a known body, start a
 * digest) under one mutex and condition variable, and does each job with the lock released.
 * encolar adds jobs and lets a new write replace one still waiting at the back. trabajar takes
 * them in order and sets m_ocupado while one runs; when the queue is empty, it advances the
 * pending digest kTramoResumen rows at a time. hacer keeps the last body written, and what it was
 * made from, on the worker's side only, so that writes of an unchanged sheet are skipped.
 */
#include "EscritorRecuperacion.h"

#include <algorithm>

namespace {

// Rows digested between two looks at the queue: a fraction of a millisecond.
constexpr qsizetype kTramoResumen = 1024;

} // namespace

// m_hilo is declared last, so the thread starts only after every other member is built; moving it
// earlier would let trabajar see unbuilt members.
EscritorRecuperacion::EscritorRecuperacion(std::function<void(int error)> alEscribir)
    : m_alEscribir(std::move(alEscribir))
    , m_hilo([this] { trabajar(); })
{
}

EscritorRecuperacion::~EscritorRecuperacion()
{
    {
        // m_fin is set under the lock so the worker cannot miss it between testing its predicate
        // and going to sleep.
        const std::lock_guard<std::mutex> cerrojo(m_cerrojo);
        m_fin = true;
    }
    // The worker returns only once m_fin is set and the queue is empty, so every queued job runs
    // before join returns; a digest still under way is dropped.
    m_aviso.notify_all();
    // What was asked is still done: it may be the only copy of the user's work.
    m_hilo.join();
}

void EscritorRecuperacion::escribir(FicheroRecuperacion fichero, FicheroRecuperacion::Estado estado,
                                    bool conFilaVacia, std::optional<QList<ExemptDelivery>> filasBase,
                                    bool baseConFilaVacia)
{
    // The fields follow Trabajo's declaration order: tipo, fichero, estado, conFilaVacia, cuerpo,
    // filasBase, baseConFilaVacia.
    encolar({Trabajo::Tipo::Escribir, std::move(fichero), std::move(estado), conFilaVacia, {}, std::move(filasBase),
             baseConFilaVacia});
}

void EscritorRecuperacion::quitar(FicheroRecuperacion fichero)
{
    encolar({Trabajo::Tipo::Quitar, std::move(fichero), {}, false, {}, std::nullopt, false});
}

void EscritorRecuperacion::resumirBase(QList<ExemptDelivery> filas, bool conFilaVacia)
{
    encolar({Trabajo::Tipo::Resumir, std::nullopt, {}, false, {}, std::move(filas), conFilaVacia});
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
    // The worker and any esperar caller share this one condition variable, so all of them are
    // woken.
    m_aviso.notify_all();
}

void EscritorRecuperacion::esperar()
{
    std::unique_lock<std::mutex> cerrojo(m_cerrojo);
    // Testing m_ocupado as well covers a job that has already been popped but is still running.
    m_aviso.wait(cerrojo, [this] { return m_cola.empty() && !m_ocupado; });
}

void EscritorRecuperacion::trabajar()
{
    std::unique_lock<std::mutex> cerrojo(m_cerrojo);
    for (;;) {
        // m_resumen is this thread's own: reading it here is safe.
        m_aviso.wait(cerrojo, [this] { return m_fin || !m_cola.empty() || m_resumen.hash; });
        // Jobs always go before the digest, and m_fin ends the thread only when no job is left.
        if (m_cola.empty()) {
            if (m_fin)
                return;
            // Nothing asked: a part of the digest, then the queue again.
            cerrojo.unlock();
            avanzarResumen(kTramoResumen);
            cerrojo.lock();
            continue;
        }
        Trabajo trabajo = std::move(m_cola.front());
        m_cola.pop_front();
        // This is set before unlocking so that esperar cannot see an empty queue while this job
        // still runs.
        m_ocupado = true;
        cerrojo.unlock();
        hacer(trabajo);
        cerrojo.lock();
        m_ocupado = false;
        m_aviso.notify_all();
    }
}

bool EscritorRecuperacion::resumenDe(const QList<ExemptDelivery> &filas, bool conFilaVacia) const
{
    const Resumen &r = m_resumen;
    // An empty state, with no hash and no result, never matches; a finished or running digest
    // matches only the same flag and row count.
    if ((!r.hash && r.resultado.isEmpty()) || conFilaVacia != r.conFilaVacia || filas.size() != r.filas.size())
        return false;
    // The same rows while the sheet has not touched them, even when their
    // list was copied since.
    if (filas.constData() == r.filas.constData())
        return true;
    for (qsizetype i = 0; i < filas.size(); ++i) {
        if (!FicheroRecuperacion::compartenValores(filas.at(i), r.filas.at(i)))
            return false;
    }
    return true;
}

void EscritorRecuperacion::empezarResumen(const QList<ExemptDelivery> &filas, bool conFilaVacia)
{
    // When a digest of the same rows is already made or under way, its progress is kept instead of
    // restarting it.
    if (resumenDe(filas, conFilaVacia))
        return;
    m_resumen.filas = filas;
    m_resumen.conFilaVacia = conFilaVacia;
    // The trailing empty row is left out of the count; max keeps the count at 0 for an empty list
    // flagged as having one.
    m_resumen.cuantas = std::max<qsizetype>(0, filas.size() - (conFilaVacia ? 1 : 0));
    m_resumen.hechas = 0;
    m_resumen.hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Md5);
    m_resumen.resultado.clear();
}

bool EscritorRecuperacion::avanzarResumen(qsizetype filas)
{
    Resumen &r = m_resumen;
    if (!r.hash)
        return false;
    // Example: with 2500 rows, 2048 done and 1024 asked, hasta is 2500, so the digest finishes and
    // the call returns false.
    const qsizetype hasta = std::min(r.cuantas, r.hechas + filas);
    FicheroRecuperacion::resumirFilasGuardadas(*r.hash, r.filas, r.hechas, hasta);
    r.hechas = hasta;
    if (hasta < r.cuantas)
        return true;
    r.resultado = r.hash->result().toHex();
    // Clearing hash marks the result as ready and stops trabajar from waking up for the digest.
    r.hash.reset();
    return false;
}

QByteArray EscritorRecuperacion::resumenBase(const QList<ExemptDelivery> &filas, bool conFilaVacia)
{
    empezarResumen(filas, conFilaVacia);
    // One call asking for cuantas rows finishes any digest under way; if the digest was already
    // done, the call returns false at once and resultado is used as it is.
    while (avanzarResumen(m_resumen.cuantas)) {
    }
    return m_resumen.resultado;
}

void EscritorRecuperacion::hacer(Trabajo &trabajo)
{
    switch (trabajo.tipo) {
    case Trabajo::Tipo::Conocer:
        m_escrito = trabajo.cuerpo;
        m_ultimo.reset();
        return;
    case Trabajo::Tipo::Resumir:
        empezarResumen(*trabajo.filasBase, trabajo.baseConFilaVacia);
        return;
    case Trabajo::Tipo::Quitar:
        // After a removal nothing is on disk, so the next write goes ahead even when it equals the
        // last one.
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
        && !(resumenDe(*trabajo.filasBase, trabajo.baseConFilaVacia) && !m_resumen.hash);
    if (estado.filasBase.isEmpty() && trabajo.filasBase && !porResumir)
        estado.filasBase = m_resumen.resultado;
    Escrito hecho{estado.idDeclaracion, estado.base, estado.filasBase, estado.cabecera.texto(), estado.filas};
    // A pending digest always goes on, since its result is not yet known and cannot be compared.
    if (!porResumir && m_ultimo && m_ultimo->filas.constData() == hecho.filas.constData()
        && m_ultimo->filas.size() == hecho.filas.size() && m_ultimo->idDeclaracion == hecho.idDeclaracion
        && m_ultimo->cabecera == hecho.cabecera && m_ultimo->base == hecho.base
        && m_ultimo->filasBase == hecho.filasBase)
        return;
    // The row is dropped after hecho is built, so m_ultimo keeps the list as it was handed over,
    // whose storage the next call compares.
    if (trabajo.conFilaVacia && !estado.filas.isEmpty())
        estado.filas.removeLast();
    // m_previo and m_cuerpoPrevio are updated even when nothing gets written.
    const QByteArray cuerpo = FicheroRecuperacion::cuerpo(estado, m_previo, m_cuerpoPrevio);
    m_previo = estado;
    m_cuerpoPrevio = cuerpo;
    if (cuerpo == m_escrito) {
        // With a pending digest, hecho lacks filasBase, so m_ultimo is cleared rather than set to
        // it.
        if (porResumir)
            m_ultimo.reset();
        else
            m_ultimo = std::move(hecho);
        return;
    }
    const auto resumir = [&] {
        // If escribir calls it, this fills hecho.filasBase, so m_ultimo records the digest once it
        // is made.
        hecho.filasBase = resumenBase(*trabajo.filasBase, trabajo.baseConFilaVacia);
        return hecho.filasBase;
    };
    const int error = porResumir ? trabajo.fichero->escribir(estado, cuerpo, resumir)
                                 : trabajo.fichero->escribir(estado, cuerpo);
    if (error == 0) {
        m_escrito = cuerpo;
        m_ultimo = std::move(hecho);
    } else {
        // After a failed write, m_ultimo is cleared so the next write of the same sheet is not
        // skipped.
        m_ultimo.reset();
    }
    // Runs on the worker's thread with the lock not held; only writes that were attempted reach
    // it.
    if (m_alEscribir)
        m_alEscribir(error);
}
