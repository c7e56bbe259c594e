#pragma once

#include <QString>

// The amount of a delivery row as the form writes it: "1.234,56" on screen
// and in the store, a whole number without separators from LimiteImporte up.
class Importe
{
public:
    // 1 000 000 000 000.
    static double LimiteImporte();

    // The value of an amount text; 0 for what cannot be read.
    static double ValorImporte(const QString &texto);

    // The text an amount field shows for `valor` (empty for 0). From the
    // limit up an editable field keeps the whole number without separators.
    static QString FormatearImporte(double valor, bool soloLectura = false);

    static QString QuitarSeparadoresMiles(const QString &texto);

private:
    // The leading number read with "." as the decimal point, as far as it goes.
    static double numeroInicial(const QString &texto);
};
