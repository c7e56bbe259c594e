#pragma once

#include "FormatoImpresion.h"

#include "sheet/ExemptDelivery.h"

#include <QString>
#include <QtGlobal>

// One delivery row as printed and as written to the submission document:
// 109 characters of fixed-width fields.
struct FilaImpresion
{
    // The delivery's own widths, the amount as the print record writes it.
    static constexpr int kAnchoNif = ExemptDelivery::kAnchoNif;
    static constexpr int kAnchoNombre = ExemptDelivery::kAnchoNombre;
    static constexpr int kAnchoPosEst = ExemptDelivery::kAnchoPosEst;
    static constexpr int kAnchoImporte = FormatoImpresion::kAnchoImporte;
    static constexpr int kLongitud = kAnchoNif + kAnchoNombre + kAnchoPosEst + kAnchoImporte;
    static_assert(kLongitud == 109);

    QString NifAdquiriente;
    QString NomAdquiriente;
    QString PosEst;
    // Sign character (blank or "-") and the amount in cents on 14 digits.
    QString ImporteCentimos;

    QString texto() const;
    qint64 centimos() const;

    bool operator==(const FilaImpresion &) const = default;
};
