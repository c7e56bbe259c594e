/*
 * Sorts lookup items into alphabetical order once, at construction. It keeps an upper-case copy of
 * each text at the same index, so prefix searches and code lookups only have to scan.
 */
#include "ListaConsulta.h"

#include "reftables/OrdenAlfabetico.h"
#include "sheet/Siglas.h"

#include <algorithm>
#include <vector>

ListaConsulta::ListaConsulta(QList<ElementoLista> elementos)
{
    struct ConClave
    {
        QCollatorSortKey clave;
        qsizetype origen;
    };
    std::vector<ConClave> orden;
    orden.reserve(size_t(elementos.size()));
    // Each item gets one collation key, so the sort compares prepared keys instead of collating
    // strings on every comparison.
    for (qsizetype i = 0; i < elementos.size(); ++i)
        orden.push_back({OrdenAlfabetico::clave(elementos.at(i).texto), i});
    // Stable, so that equal texts keep the file's order and every load shows the same list.
    std::stable_sort(orden.begin(), orden.end(),
                     [](const ConClave &a, const ConClave &b) { return a.clave.compare(b.clave) < 0; });

    m_elementos.reserve(elementos.size());
    m_mayusculas.reserve(elementos.size());
    // m_mayusculas must stay aligned with m_elementos, because primeraQueEmpiezaPor returns its
    // index as an item index.
    for (const ConClave &c : orden) {
        m_elementos.append(elementos.at(c.origen));
        m_mayusculas.append(elementos.at(c.origen).texto.toUpper());
    }
}

int ListaConsulta::primeraQueEmpiezaPor(const QString &texto) const
{
    if (texto.isEmpty())
        return -1;
    const QString buscado = texto.toUpper();
    for (qsizetype i = 0; i < m_mayusculas.size(); ++i) {
        if (m_mayusculas.at(i).startsWith(buscado))
            return int(i);
    }
    return -1;
}

int ListaConsulta::indiceDeCodigo(const QString &codigo, bool alfabetico) const
{
    for (qsizetype i = 0; i < m_elementos.size(); ++i) {
        // Codes are compared as formatted text with one conversion per item, so the lookup is
        // linear in the list size.
        if (codigoComoTexto(int(i), alfabetico) == codigo)
            return int(i);
    }
    return -1;
}

QString ListaConsulta::codigoComoTexto(int indice, bool alfabetico) const
{
    if (indice < 0 || indice >= m_elementos.size())
        return QString();
    const qint32 codigo = m_elementos.at(indice).codigo;
    return alfabetico ? Siglas::SiglaDeNumero(codigo) : QString::number(codigo);
}
