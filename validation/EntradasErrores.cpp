/*
 * Holds each entry twice: its current values in a hash by key, and a copy in a vector kept sorted
 * by antes, which is the shown order. Outside a pass, anotar and quitar change both and wrap each
 * change to the vector in observer calls. During a pass only the hash and the per-row and
 * per-image counters move, and terminarPasada sorts the hash into the vector once. contar uncounts
 * an entry's old values before counting its new ones.
 */
#include "EntradasErrores.h"

#include <algorithm>

// Every entry that is filed or moved gets a fresh secuencia, so no two entries compare equal and
// lower_bound in posicion lands on the exact copy.
bool EntradasErrores::antes(const Entrada &a, const Entrada &b)
{
    if (a.orden != b.orden)
        return a.orden < b.orden;
    const int textos = QStringView(a.texto).compare(QStringView(b.texto));
    if (textos != 0)
        return textos < 0;
    return a.secuencia > b.secuencia;
}

int EntradasErrores::filaDeClave(QStringView clave)
{
    const qsizetype almohadilla = clave.indexOf(QLatin1Char('#'));
    if (almohadilla < 0)
        return -1;
    bool ok = false;
    const int fila = clave.mid(almohadilla + 1).toInt(&ok);
    return ok ? fila : -1;
}

void EntradasErrores::contar(const Entrada &e, int cambio)
{
    // Images outside 0..3 are filed but not counted, so hayImagen answers false for them.
    if (e.imagen >= 0 && e.imagen < int(m_porImagen.size()))
        m_porImagen[size_t(e.imagen)] += cambio;
    const int fila = filaDeClave(e.clave);
    if (fila < 0)
        return;
    if (size_t(fila) >= m_entradasPorFila.size())
        m_entradasPorFila.resize(size_t(fila) + 1, 0);
    m_entradasPorFila[size_t(fila)] += cambio;
}

QList<int> EntradasErrores::filasConEntradasDesde(int primera) const
{
    QList<int> filas;
    for (size_t fila = size_t(std::max(0, primera)); fila < m_entradasPorFila.size(); ++fila) {
        if (m_entradasPorFila[fila] > 0)
            filas.append(int(fila));
    }
    return filas;
}

int EntradasErrores::posicion(const Entrada &e) const
{
    // Code, text and sequence order the entries wholly: one search finds it.
    const auto donde = std::lower_bound(m_orden.begin(), m_orden.end(), e, antes);
    // The search works only while e holds exactly the values of its copy in m_orden, so callers
    // pass the entry before changing it. A different key at that spot means the entry is not
    // shown.
    if (donde == m_orden.end() || donde->clave != e.clave)
        return -1;
    return int(donde - m_orden.begin());
}

int EntradasErrores::fila(const QString &clave) const
{
    // During a pass the hash holds newer values than the shown copies, so the binary search of
    // posicion could miss; the shown copy is found by key instead.
    if (enPasada()) {
        for (size_t i = 0; i < m_orden.size(); ++i) {
            if (m_orden[i].clave == clave)
                return int(i);
        }
        return -1;
    }
    const Entrada *e = buscar(clave);
    return e ? posicion(*e) : -1;
}

const EntradasErrores::Entrada *EntradasErrores::buscar(const QString &clave) const
{
    const auto e = m_porClave.constFind(clave);
    return e == m_porClave.cend() ? nullptr : &*e;
}

bool EntradasErrores::hayImagen(int imagen) const
{
    return imagen >= 0 && imagen < int(m_porImagen.size()) && m_porImagen[size_t(imagen)] > 0;
}

void EntradasErrores::anotar(const QString &clave, const QString &texto, qint64 orden, int imagen)
{
    // One look-up whether the key is there or not: a new entry comes back blank.
    Entrada &e = m_porClave[clave];
    // m_secuencia is incremented before use, so real entries start at 1 and 0 marks the blank one
    // just made by operator[].
    if (e.secuencia == 0) {
        e = Entrada{clave, texto, orden, imagen, ++m_secuencia};
        const Entrada &nueva = e;
        contar(nueva, 1);
        // During a pass the shown order is left alone; terminarPasada places the new entry.
        if (enPasada())
            return;
        const auto donde = std::lower_bound(m_orden.begin(), m_orden.end(), nueva, antes);
        const int fila = int(donde - m_orden.begin());
        if (m_observador)
            m_observador->antesDeInsertar(fila);
        m_orden.insert(donde, nueva);
        if (m_observador)
            m_observador->trasInsertar();
        return;
    }

    if (e.orden == orden && e.texto == texto && e.imagen == imagen)
        return;
    // Taken before the fields change, while e still matches its shown copy.
    const int de = enPasada() ? -1 : posicion(e);
    contar(e, -1);
    // Only the image changed: the place and secuencia stay, and the row is only repainted.
    const bool mismoSitio = e.orden == orden && e.texto == texto;
    e.imagen = imagen;
    if (!mismoSitio) {
        e.texto = texto;
        e.orden = orden;
        e.secuencia = ++m_secuencia;
    }
    contar(e, 1);
    if (de < 0)
        return;

    int a = de;
    if (!mismoSitio) {
        // Found with the entry still in its old place: de and de + 1 both mean it stays.
        a = int(std::lower_bound(m_orden.begin(), m_orden.end(), e, antes) - m_orden.begin());
        if (a == de + 1)
            a = de;
    }
    if (a == de) {
        m_orden[size_t(de)] = e;
        if (m_observador)
            m_observador->cambiada(de);
        return;
    }
    // Example: with [A, B, C] and B moving after C, de is 1 and a is 3. The observer hears (1, 3),
    // B is erased to leave [A, C], and it goes back in at 2.
    if (m_observador)
        m_observador->antesDeMover(de, a);
    m_orden.erase(m_orden.begin() + de);
    m_orden.insert(m_orden.begin() + (a > de ? a - 1 : a), e);
    if (m_observador)
        m_observador->trasMover();
}

void EntradasErrores::quitar(const QString &clave)
{
    const auto existente = m_porClave.find(clave);
    if (existente == m_porClave.end())
        return;
    // During a pass the shown copy stays until terminarPasada rebuilds the order without it.
    if (!enPasada()) {
        const int fila = posicion(*existente);
        if (fila >= 0) {
            if (m_observador)
                m_observador->antesDeQuitar(fila);
            m_orden.erase(m_orden.begin() + fila);
            if (m_observador)
                m_observador->trasQuitar();
        }
    }
    contar(*existente, -1);
    m_porClave.erase(existente);
}

void EntradasErrores::vaciar()
{
    // A pass mostly files again what it empties.
    const qsizetype antes = m_porClave.size();
    m_porClave.clear();
    if (enPasada())
        m_porClave.reserve(antes);
    std::fill(m_entradasPorFila.begin(), m_entradasPorFila.end(), 0);
    m_porImagen.fill(0);
    // During a pass the shown rows stay as the view has them, so only the hash and the counters
    // are emptied.
    if (enPasada() || m_orden.empty())
        return;
    if (m_observador)
        m_observador->antesDeRehacer();
    m_orden.clear();
    if (m_observador)
        m_observador->trasRehacer();
}

void EntradasErrores::empezarPasada()
{
    ++m_pasadas;
}

bool EntradasErrores::terminarPasada()
{
    // An end without a start is ignored, and an inner end only lowers the count.
    if (m_pasadas == 0 || --m_pasadas > 0)
        return false;
    // Sorted as pointers into the table, which nothing changes meanwhile:
    // a pass may leave tens of thousands of entries.
    std::vector<const Entrada *> orden;
    orden.reserve(size_t(m_porClave.size()));
    for (const Entrada &e : std::as_const(m_porClave))
        orden.push_back(&e);
    std::sort(orden.begin(), orden.end(), [](const Entrada *a, const Entrada *b) { return antes(*a, *b); });
    // Checking a declaration again mostly finds what it found before: the
    // shown entries then only take the new sequence numbers.
    const auto igual = [](const Entrada &a, const Entrada *b) {
        return a.imagen == b->imagen && a.orden == b->orden && a.clave == b->clave && a.texto == b->texto;
    };
    // secuencia is left out of the comparison, because filing the same entries again gives them
    // new numbers without changing what is shown.
    const bool cambia = !std::equal(m_orden.begin(), m_orden.end(), orden.begin(), orden.end(), igual);
    if (!cambia) {
        // The new numbers are copied so that posicion, which compares secuencia, still finds these
        // shown copies from the hash's values afterwards.
        for (size_t i = 0; i < orden.size(); ++i)
            m_orden[i].secuencia = orden[i]->secuencia;
        return false;
    }
    if (m_observador)
        m_observador->antesDeRehacer();
    std::vector<Entrada> nuevas;
    nuevas.reserve(orden.size());
    for (const Entrada *e : orden)
        nuevas.push_back(*e);
    m_orden.swap(nuevas);
    if (m_observador)
        m_observador->trasRehacer();
    return true;
}
