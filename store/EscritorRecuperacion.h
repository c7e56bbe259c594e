#pragma once

#include "store/FicheroRecuperacion.h"

#include <QCryptographicHash>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Writes the recovery copy on a thread of its own, so that a declaration
// of tens of thousands of rows never holds the window while its copy is
// encoded, synced and renamed into place. Work is done in the order asked:
// a removal asked after a write happens after it; of several writes waiting,
// only the newest is made; a copy whose content equals the one last written
// is not written again. Each copy is written whole beside its place and
// renamed in (FicheroRecuperacion::escribir), so a crash at any instant
// leaves the previous copy or the new one. With nothing asked, the thread
// makes the digest of the rows a save has just stored, a part at a time
// between looks at the queue: nothing asked waits for it, and the next
// copy, which records it, finds it made.
class EscritorRecuperacion
{
public:
    // `alEscribir` is told the result of each write made (0, or the
    // system's error number), on the writer's thread.
    explicit EscritorRecuperacion(std::function<void(int error)> alEscribir = {});
    ~EscritorRecuperacion();
    EscritorRecuperacion(const EscritorRecuperacion &) = delete;
    EscritorRecuperacion &operator=(const EscritorRecuperacion &) = delete;

    // `estado.filas` may still hold the sheet's trailing empty row when
    // `conFilaVacia`: dropping it here keeps the copy off the window's thread.
    // When `estado.filasBase` is empty and `filasBase` is given (the rows
    // the store holds, as the sheet held them when saved or as read; with a
    // trailing empty row when `baseConFilaVacia`), their digest is made here.
    void escribir(FicheroRecuperacion fichero, FicheroRecuperacion::Estado estado, bool conFilaVacia,
                  std::optional<QList<ExemptDelivery>> filasBase = std::nullopt, bool baseConFilaVacia = false);
    void quitar(FicheroRecuperacion fichero);
    // The rows a save has just given the store (as escribir()'s
    // `filasBase`): their digest is made while nothing else is asked, a part
    // at a time, so that the copy of the next changes finds it made, and so
    // does a save that follows them at once.
    void resumirBase(QList<ExemptDelivery> filas, bool conFilaVacia);
    // The content last written, as FicheroRecuperacion::cuerpo gives it, is
    // now `cuerpo` (a copy put back on the sheet); empty forgets it.
    void conocer(QByteArray cuerpo);
    // Returns once everything asked before has been done.
    void esperar();

private:
    struct Trabajo
    {
        enum class Tipo { Escribir, Quitar, Conocer, Resumir } tipo;
        std::optional<FicheroRecuperacion> fichero;
        FicheroRecuperacion::Estado estado;
        bool conFilaVacia = false;
        QByteArray cuerpo;
        std::optional<QList<ExemptDelivery>> filasBase;
        bool baseConFilaVacia = false;
    };

    // What the last copy written was made from, as it was handed over: rows
    // the sheet has not touched since still share their storage with it, so
    // an unchanged sheet is known without encoding it again.
    struct Escrito
    {
        int idDeclaracion = 0;
        QString base;
        QByteArray filasBase;
        QString cabecera;
        QList<ExemptDelivery> filas;
    };

    // The digest of a set of stored rows, made a part at a time.
    struct Resumen
    {
        QList<ExemptDelivery> filas;
        bool conFilaVacia = false;
        qsizetype cuantas = 0; // without the sheet's trailing empty row
        qsizetype hechas = 0;
        std::unique_ptr<QCryptographicHash> hash; // null once `resultado` is made
        QByteArray resultado;
    };

    void encolar(Trabajo trabajo);
    void trabajar();
    void hacer(Trabajo &trabajo);
    QByteArray resumenBase(const QList<ExemptDelivery> &filas, bool conFilaVacia);
    // True when m_resumen is, or is being, made of these rows.
    bool resumenDe(const QList<ExemptDelivery> &filas, bool conFilaVacia) const;
    void empezarResumen(const QList<ExemptDelivery> &filas, bool conFilaVacia);
    // Digests up to `filas` more rows of m_resumen; true while some remain.
    bool avanzarResumen(qsizetype filas);

    std::function<void(int)> m_alEscribir;
    std::mutex m_cerrojo;
    std::condition_variable m_aviso;
    std::deque<Trabajo> m_cola;
    bool m_ocupado = false;
    bool m_fin = false;
    // Only the writer's thread touches these.
    QByteArray m_escrito;
    std::optional<Escrito> m_ultimo;
    Resumen m_resumen;
    // The last content made, kept after its file goes: the next one takes
    // from it the rows not changed since.
    FicheroRecuperacion::Estado m_previo;
    QByteArray m_cuerpoPrevio;
    std::thread m_hilo;
};
