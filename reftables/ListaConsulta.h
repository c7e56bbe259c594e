#pragma once

#include "reftables/ElementoLista.h"

#include <QList>
#include <QStringList>

// The items of one lookup list, kept in display order, with the searches a
// combo needs so that it does not have to scan or convert texts itself.
class ListaConsulta
{
public:
    ListaConsulta() = default;
    // The items may come in any order; they are shown alphabetically.
    explicit ListaConsulta(QList<ElementoLista> elementos);

    const QList<ElementoLista> &elementos() const { return m_elementos; }
    int size() const { return int(m_elementos.size()); }
    bool isEmpty() const { return m_elementos.isEmpty(); }
    const ElementoLista &at(int indice) const { return m_elementos.at(indice); }

    // Auto-completion: the first item, in display order, whose text starts
    // with `texto` ignoring case; -1 for an empty text or no match.
    int primeraQueEmpiezaPor(const QString &texto) const;

    // A stored code as text: the decimal number, or for street types the
    // letters. The first item whose code reads exactly so; -1 if none ("05"
    // does not find 5).
    int indiceDeCodigo(const QString &codigo, bool alfabetico = false) const;
    // The code of the item at `indice` as the declaration stores it; empty
    // for -1.
    QString codigoComoTexto(int indice, bool alfabetico = false) const;

private:
    QList<ElementoLista> m_elementos;
    QStringList m_mayusculas;
};
