#pragma once

#include "sheet/DeclarationHeader.h"

// One active declaration of the store, as the picker lists it.
struct DeclaracionGuardada
{
    int numero = 0; // its record number, the declaration's identity
    // Only what the picker shows: N.I.F., name, exercise, the two kind flags
    // (trimmed), the receipt number and its date (as stored).
    DeclarationHeader cabecera;

    // "C" complementary, "S" substitutive, empty otherwise.
    QString autoliquidacion() const
    {
        if (cabecera.Complementaria == QLatin1String("1"))
            return QStringLiteral("C");
        if (cabecera.Sustitutiva == QLatin1String("1"))
            return QStringLiteral("S");
        return {};
    }
    // Printed officially or exported to a submission file.
    bool impresa() const { return !cabecera.FechaImpresion.trimmed().isEmpty(); }
};
