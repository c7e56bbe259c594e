#pragma once

#include <QString>
#include <QtGlobal>

// One delivery row as printed and as written to the submission document:
// 109 characters of fixed-width fields.
struct FilaImpresion
{
    static constexpr int kLongitud = 109;
    static constexpr int kAnchoNif = 9;
    static constexpr int kAnchoNombre = 75;
    static constexpr int kAnchoPosEst = 10;
    static constexpr int kAnchoImporte = 15;

    QString NifAdquiriente;
    QString NomAdquiriente;
    QString PosEst;
    // Sign character (blank or "-") and the amount in cents on 14 digits.
    QString ImporteCentimos;

    QString texto() const;
    qint64 centimos() const;

    bool operator==(const FilaImpresion &) const = default;
};
