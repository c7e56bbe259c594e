#pragma once

#include "sheet/ExemptDelivery.h"

#include <QList>
#include <QStringList>

#include <memory>

class frmHoja1;
class ListaErrores;
class QTreeView;
class ValidacionEntregas;

// The sheet's own row checks run on the rows a file would add, after the
// declaration's rows, on a sheet of its own that is never shown: the
// messages, row numbers and duplicates are those the error list will show
// once the rows are in, and the declaration is not touched to find them.
class ComprobacionImportacion
{
public:
    explicit ComprobacionImportacion(frmHoja1 &hoja);
    ~ComprobacionImportacion();

    // For each of `nuevas`, the error list's entries of its row (empty when
    // it has none). Rows beyond the sheet's limit are not checked.
    QList<QStringList> comprobar(const QList<ExemptDelivery> &nuevas);
    // The rows as the checks leave them (the N.I.F. completed with zeros).
    QList<ExemptDelivery> filasComprobadas(int desde) const;
    int filasExistentes() const { return int(m_existentes.size()); }

private:
    frmHoja1 &m_hoja;
    QList<ExemptDelivery> m_existentes;
    std::unique_ptr<frmHoja1> m_prueba;
    std::unique_ptr<QTreeView> m_arbol;
    std::unique_ptr<ListaErrores> m_lista;
    std::unique_ptr<ValidacionEntregas> m_validacion;
};
