/*
 * Joins the delivery fields padded by CampoFijo into one fixed-width row, and reads the amount
 * back as cents, 0 when it can't be read.
 */
#include "FilaImpresion.h"

#include "sheet/CampoFijo.h"

QString FilaImpresion::texto() const
{
    return CampoFijo::ajustar(NifAdquiriente, kAnchoNif) + CampoFijo::ajustar(NomAdquiriente, kAnchoNombre)
        + CampoFijo::ajustar(PosEst, kAnchoPosEst) + CampoFijo::ajustar(ImporteCentimos, kAnchoImporte);
}

qint64 FilaImpresion::centimos() const
{
    return FormatoImpresion::leerEscalado(ImporteCentimos, 0).value_or(0);
}
