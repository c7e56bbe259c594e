/*
 * Keeps per-path caches of the header listing and of the slot index, each stamped with the file
 * fingerprint it matches. An entry is handed out only while the file still has that fingerprint.
 * After a write through the store, the anotar methods patch the entry and restamp it, or drop it
 * when the write was refused or its outcome is uncertain.
 */
#include "MemoriaAlmacen.h"

#include "store/FicheroRegistros.h"
#include "store/FormatoAlmacen.h"
#include "store/LectorListado.h"

#include <algorithm>
#include <numeric>

const MemoriaAlmacen::Listado *MemoriaAlmacen::listado(const QString &ruta, const HuellaFichero &huella) const
{
    const auto guardado = m_listados.constFind(ruta);
    // A listing of another state is not returned, but it stays in the cache until it is replaced
    // or forgotten.
    if (guardado == m_listados.constEnd() || !(guardado->huella == huella))
        return nullptr;
    return &*guardado;
}

void MemoriaAlmacen::guardarListado(const QString &ruta, Listado listado)
{
    m_listados.insert(ruta, std::move(listado));
}

void MemoriaAlmacen::anotarEnListado(const QString &ruta, const FicheroRegistros &cabeceras, int numero,
                                     bool escrito)
{
    const auto guardado = m_listados.find(ruta);
    if (guardado == m_listados.end())
        return;
    // A refused write may have left anything between the two states.
    const HuellaFichero despues = HuellaFichero::de(ruta);
    // Only a written, existing file whose header now reads whole, active or deleted, is patched;
    // anything else drops the listing so the next read rebuilds it.
    if (!escrito || !despues.existe || !FormatoAlmacen::cabeceraEnOrden(cabeceras, numero)) {
        m_listados.erase(guardado);
        return;
    }
    QList<DeclaracionGuardada> &lista = guardado->declaraciones;
    // The listing is sorted by header number, so a binary search finds the entry to replace,
    // insert or remove.
    const auto sitio = std::lower_bound(lista.begin(), lista.end(), numero,
                                        [](const DeclaracionGuardada &d, int n) { return d.numero < n; });
    const bool estaba = sitio != lista.end() && sitio->numero == numero;
    const char *p = cabeceras.datos(numero);
    if (p[0] == ' ') {
        DeclaracionGuardada d = LectorListado().leer(numero, p);
        if (estaba)
            *sitio = std::move(d);
        else
            lista.insert(sitio, std::move(d));
    } else if (estaba) {
        lista.erase(sitio);
    }
    guardado->huella = despues;
}

MemoriaAlmacen::IndiceHuecos *MemoriaAlmacen::indiceAlDia(const QString &ruta, const HuellaFichero &antes,
                                                          const FicheroRegistros &huecos)
{
    const HuellaFichero ahora = HuellaFichero::de(ruta);
    // The fingerprints before mapping and now must match, or the mapped bytes may be of another
    // state.
    if (!antes.existe || !ahora.existe || !(ahora == antes)) {
        m_indices.remove(ruta);
        return nullptr;
    }
    auto guardado = m_indices.find(ruta);
    if (guardado == m_indices.end() || !(guardado->huella == ahora)) {
        IndiceHuecos nuevo{ahora, {}};
        // Only full slots are indexed; k rising from 1 leaves each owner's list ascending.
        const qsizetype completos = huecos.tamano() / huecos.longitud();
        for (int k = 1; k <= completos; ++k)
            nuevo.porDueno[FormatoAlmacen::duenoDe(huecos.leidos(k))].append(k);
        guardado = m_indices.insert(ruta, std::move(nuevo));
    }
    return &*guardado;
}

QList<int> MemoriaAlmacen::huecosAMirar(const IndiceHuecos *indice, quint64 propio, quint64 deNadie,
                                        const FicheroRegistros &huecos)
{
    QList<int> aMirar;
    if (indice) {
        const QList<int> propios = indice->porDueno.value(propio);
        const QList<int> libres = indice->porDueno.value(deNadie);
        aMirar.resize(propios.size() + libres.size());
        // Both lists are ascending, so the merge yields file order without sorting.
        std::merge(propios.cbegin(), propios.cend(), libres.cbegin(), libres.cend(), aMirar.begin());
    } else {
        aMirar.resize(huecos.tamano() / huecos.longitud());
        std::iota(aMirar.begin(), aMirar.end(), 1);
    }
    return aMirar;
}

void MemoriaAlmacen::anotarEnIndice(const QString &ruta, const FicheroRegistros &huecos, const Cambiados &cambiados,
                                    const QList<int> &anadidos, bool escrito, bool colaCerrada)
{
    const auto guardado = m_indices.find(ruta);
    if (guardado == m_indices.end())
        return;
    const HuellaFichero escrita = HuellaFichero::de(ruta);
    // A closed tail adds a full slot neither list holds, so the index is dropped instead.
    if (!escrito || colaCerrada || !escrita.existe) {
        m_indices.erase(guardado);
        return;
    }
    IndiceHuecos &indice = *guardado;
    const auto anotar = [&](int k) {
        QList<int> &a = indice.porDueno[FormatoAlmacen::duenoDe(huecos.datos(k))];
        a.insert(std::lower_bound(a.begin(), a.end(), k), k);
    };
    // Each changed slot leaves its former owner's list, found by binary search, then joins its new
    // owner's list at its sorted place.
    for (const auto &[k, duenoAnterior] : cambiados) {
        QList<int> &de = indice.porDueno[duenoAnterior];
        if (const auto donde = std::lower_bound(de.begin(), de.end(), k); donde != de.end() && *donde == k)
            de.erase(donde);
        anotar(k);
    }
    for (const int k : anadidos)
        anotar(k);
    indice.huella = escrita;
}
