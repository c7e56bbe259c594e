/*
 * Serves the picker's table from rows built once per listing: each declaration becomes a Fila of
 * seven trimmed texts plus its record number, and the view reaches them through m_orden, a
 * permutation of Fila indices that only ordenar rearranges. The rows, the case-folded keys of the
 * sort column and the order of a first sort are also kept in one static Preparado, so a model
 * built again over the same listing storage reuses them instead of building and sorting again.
 */
#include "ModeloDeclaraciones.h"

#include <algorithm>

// One cache for every model, made on first call; it holds only the latest listing, so each new
// listing replaces the previous one.
ModeloDeclaraciones::Preparado &ModeloDeclaraciones::preparado()
{
    static Preparado ultimo;
    return ultimo;
}

ModeloDeclaraciones::ModeloDeclaraciones(const QList<DeclaracionGuardada> &declaraciones, QObject *parent)
    : QAbstractTableModel(parent)
{
    Preparado &p = preparado();
    // Same listing means the same data pointer and size as the cached copy; then the rows are
    // shared, and ordenar can also reuse the cached keys and first order.
    if (p.filas && p.fuente.constData() == declaraciones.constData() && p.fuente.size() == declaraciones.size()) {
        m_filas = p.filas;
    } else {
        auto filas = std::make_shared<Filas>();
        filas->reserve(size_t(declaraciones.size()));
        for (const DeclaracionGuardada &d : declaraciones) {
            const DeclarationHeader &h = d.cabecera;
            Fila f;
            f.numero = d.numero;
            // Texts in column order; column 4 holds kEmitida for a printed declaration and stays
            // empty otherwise.
            f.textos = {h.NIF.trimmed(), h.Nombre.trimmed(), h.Ejercicio.trimmed(), d.autoliquidacion(),
                        d.impresa() ? kEmitida : QString(), h.FechaImpresion, h.NumeroJustificante};
            filas->push_back(std::move(f));
        }
        m_filas = std::move(filas);
        // The new rows replace the whole cache, dropping keys and order made for an earlier
        // listing.
        p = Preparado{declaraciones, m_filas, nullptr, 0, {}, 0, true};
    }
    m_orden.resize(m_filas->size());
    for (size_t i = 0; i < m_orden.size(); ++i)
        m_orden[i] = int(i);
}

int ModeloDeclaraciones::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_orden.size());
}

int ModeloDeclaraciones::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : kColumnas;
}

QVariant ModeloDeclaraciones::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return texto(indice.row(), indice.column());
    case Qt::TextAlignmentRole:
        return indice.column() >= 2 ? QVariant(int(Qt::AlignCenter)) : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::UserRole:
        // Returns the record number, which stays with the declaration across sorts, not the
        // displayed row.
        return numero(indice.row());
    default:
        return {};
    }
}

QVariant ModeloDeclaraciones::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    static const QStringList titulos = {QStringLiteral("N.I.F."),        QStringLiteral("Apellidos y Nombre"),
                                        QStringLiteral("Ejercicio"),     QStringLiteral("Autoliquidación"),
                                        QStringLiteral("Impresión"),     QStringLiteral("Fecha de impresión"),
                                        QStringLiteral("Nº justificante")};
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= kColumnas)
        return {};
    if (rol == Qt::DisplayRole)
        return seccion < 5 ? titulos.at(seccion) : QString();
    if (rol == Qt::AccessibleTextRole || rol == Qt::ToolTipRole)
        return titulos.at(seccion);
    return {};
}

void ModeloDeclaraciones::ordenar(int columna, bool ascendente)
{
    // The keys the list breaks ties with, most significant first: sorted
    // once on all of them, as the list used to sort once per key.
    static const std::vector<std::vector<int>> claves = {
        {1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7}, {3, 2, 4}, {4, 2, 3}, {5, 2, 2},
    };
    // Columns outside 1 to 5 are ignored before any layout signal, so the view sees no change.
    if (columna < 1 || columna > int(claves.size()))
        return;
    const std::vector<int> &orden = claves.at(size_t(columna - 1));
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList antes = persistentIndexList();
    std::vector<int> numeros;
    numeros.reserve(size_t(antes.size()));
    // For each persistent index, the Fila it shows now, read before m_orden moves.
    for (const QModelIndex &i : antes)
        numeros.push_back(m_orden.at(size_t(i.row())));

    Preparado &p = preparado();
    const bool comun = p.filas == m_filas;
    // Keys are rebuilt only for a new sort column, and taken from the cache when this model shares
    // its rows.
    if (m_columnaClaves != columna) {
        if (comun && p.claves && p.columnaClaves == columna) {
            m_claves = p.claves;
        } else {
            auto nuevas = std::make_shared<Claves>(m_filas->size());
            for (size_t i = 0; i < m_filas->size(); ++i)
                (*nuevas)[i] = (*m_filas)[i].textos[size_t(columna - 1)].toCaseFolded();
            m_claves = std::move(nuevas);
            if (comun) {
                p.claves = m_claves;
                p.columnaClaves = columna;
            }
        }
        m_columnaClaves = columna;
    }
    // The cached order only fits while m_orden is still the identity: stable_sort keeps ties in
    // their starting order, so another start could order them differently.
    if (m_ordenInicial && comun && !p.orden.empty() && p.columnaOrden == columna && p.ascendente == ascendente) {
        m_orden = p.orden;
    } else {
        const Filas &filas = *m_filas;
        const Claves &clavesColumna = *m_claves;
        // Case-folded key first, then the later columns of `orden` case-insensitively (column k is
        // textos[k - 1]): sorting column 3, equal Ejercicio goes on to Apellidos y Nombre, then
        // Autoliquidación. Descending reverses the whole comparison.
        std::stable_sort(m_orden.begin(), m_orden.end(), [&](int a, int b) {
            int r = clavesColumna[size_t(a)].compare(clavesColumna[size_t(b)]);
            for (size_t k = 1; r == 0 && k < orden.size(); ++k) {
                const size_t c = size_t(orden[k] - 1);
                r = QString::compare(filas[size_t(a)].textos[c], filas[size_t(b)].textos[c], Qt::CaseInsensitive);
            }
            return ascendente ? r < 0 : r > 0;
        });
        if (m_ordenInicial && comun) {
            p.orden = m_orden;
            p.columnaOrden = columna;
            p.ascendente = ascendente;
        }
    }
    m_ordenInicial = false;

    // Rows followed by the view (the current one) stay on their declaration.
    std::vector<int> posicion(m_orden.size());
    // posicion inverts m_orden: if Fila 7 now shows at row 0, posicion[7] is 0, and an index that
    // showed Fila 7 moves to row 0.
    for (size_t i = 0; i < m_orden.size(); ++i)
        posicion[size_t(m_orden[i])] = int(i);
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (qsizetype i = 0; i < antes.size(); ++i)
        despues << index(posicion[size_t(numeros[size_t(i)])], antes.at(i).column());
    changePersistentIndexList(antes, despues);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ModeloDeclaraciones::numero(int fila) const
{
    // Maps the displayed row through m_orden; at() throws std::out_of_range for a row outside it.
    return (*m_filas)[size_t(m_orden.at(size_t(fila)))].numero;
}

int ModeloDeclaraciones::fila(int numero) const
{
    // Linear scan in displayed order; the first row showing that record wins.
    for (size_t i = 0; i < m_orden.size(); ++i) {
        if ((*m_filas)[size_t(m_orden[i])].numero == numero)
            return int(i);
    }
    return -1;
}

const QString &ModeloDeclaraciones::texto(int fila, int columna) const
{
    return (*m_filas)[size_t(m_orden.at(size_t(fila)))].textos.at(size_t(columna));
}

QList<int> ModeloDeclaraciones::orden() const
{
    QList<int> numeros;
    numeros.reserve(qsizetype(m_orden.size()));
    for (int i : m_orden)
        numeros << (*m_filas)[size_t(i)].numero;
    return numeros;
}
