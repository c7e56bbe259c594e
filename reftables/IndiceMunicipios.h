#pragma once

#include "reftables/ListaConsulta.h"

#include <QHash>

// The municipalities table read once and split by province, so that a
// province change finds its list at once among thousands of lines. Read
// again only when the file changes.
class IndiceMunicipios
{
public:
    // The index of the file in the data folder as it stands now.
    static const IndiceMunicipios &actual();

    // False when the file is missing or any of its lines is unsound; the
    // index is then empty.
    bool valido() const { return m_valido; }
    // `provincia` is compared as text with the file's province column.
    ListaConsulta deProvincia(const QString &provincia) const;
    ListaConsulta todos() const;

private:
    static IndiceMunicipios leer(const QString &ruta);

    bool m_valido = false;
    QHash<QString, ListaConsulta> m_porProvincia;
    QList<ElementoLista> m_todos;
};
