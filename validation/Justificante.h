#pragma once

#include <QString>

// The receipt number of a form 738 declaration: "738", nine more digits and
// a mod-7 check digit.
class Justificante
{
public:
    // Exactly thirteen ASCII digits, nothing around them.
    static bool ComprobarJustificante(const QString &numero);
    // The check digit for the first twelve digits.
    static int digitoControl(qint64 primerosDoce);
};
