#pragma once

#include "base/HuellaFichero.h"
#include "store/DeclaracionGuardada.h"

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

class FicheroRegistros;

// What a store keeps of its files between calls, by the file's path: the
// picker's listing of "Declaraciones.txt" and the index of the slots of
// "IdDeclaracionesExentas.txt" by owner. Each stands for one state of its
// file (its fingerprint); a change made through the store brings it up to
// date or forgets it, and any other change shows in the fingerprint.
class MemoriaAlmacen
{
public:
    struct Listado
    {
        HuellaFichero huella;
        QList<DeclaracionGuardada> declaraciones;
        bool danado = false;
    };

    // Which full slots each owner holds, in file order. A save looks only
    // at its declaration's slots and the free ones instead of walking all of
    // them (100 000 in a big store).
    struct IndiceHuecos
    {
        HuellaFichero huella;
        QHash<quint64, QList<int>> porDueno;
    };

    // Each changed slot with its owner before the change.
    using Cambiados = QList<std::pair<int, quint64>>;

    // The listing kept for the file at `ruta` when it is in the state
    // `huella`; none otherwise.
    const Listado *listado(const QString &ruta, const HuellaFichero &huella) const;
    void guardarListado(const QString &ruta, Listado listado);
    // After header `numero` of `cabeceras` was written (or refused, when
    // not `escrito`): the listing follows it, or is forgotten.
    void anotarEnListado(const QString &ruta, const FicheroRegistros &cabeceras, int numero, bool escrito);

    // The index for the slot file at `ruta` as mapped in `huecos`, made now
    // if the one kept is of another state of the file; none when the file
    // moved between `antes` (taken before mapping) and now.
    IndiceHuecos *indiceAlDia(const QString &ruta, const HuellaFichero &antes, const FicheroRegistros &huecos);
    // The slots a save for the owner `propio` looks at, in file order: its
    // own and the free ones (owner `deNadie`), or every full slot without
    // an index.
    static QList<int> huecosAMirar(const IndiceHuecos *indice, quint64 propio, quint64 deNadie,
                                   const FicheroRegistros &huecos);
    // After a save wrote `huecos` (or failed, when not `escrito`): each
    // changed slot moves to its new owner and each appended one joins its
    // owner, or the index is forgotten. Closing a cut tail makes one more
    // full slot: then it is forgotten too and made again on the next save.
    void anotarEnIndice(const QString &ruta, const FicheroRegistros &huecos, const Cambiados &cambiados,
                        const QList<int> &anadidos, bool escrito, bool colaCerrada);

    void olvidarListado(const QString &ruta) { m_listados.remove(ruta); }
    void olvidarIndice(const QString &ruta) { m_indices.remove(ruta); }

private:
    QHash<QString, Listado> m_listados;
    QHash<QString, IndiceHuecos> m_indices;
};
