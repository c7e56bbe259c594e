#pragma once

#include <QString>
#include <QStringView>

// Form and check character of a tax identifier: personal (a number with its
// check letter, possibly behind K, L, M, X, Y or Z) or entity (a letter,
// seven digits and a control digit or letter). Pure: no message, never fails.
class IdentificadorFiscal
{
public:
    // Surrounding spaces and case do not matter. Anything malformed, longer
    // than nine characters included, is false.
    static bool ValidarIdentificadorFiscal(const QString &identificador);

    // The steps, on an identifier already trimmed and upper-cased.
    static bool ComprobarLetraNif(QStringView identificador);
    static bool ComprobarControlCifLetra(QStringView identificador);
    static bool ComprobarControlCifDigito(QStringView identificador);
};
