#pragma once

#include <QString>
#include <QStringView>

// The amount of a delivery row as the form writes it: "1.234,56" on screen
// and in the store, a whole number without separators from LimiteImporte up.
class Importe
{
public:
    // 1 000 000 000 000.
    static double LimiteImporte();

    // The value of an amount text; 0 for what cannot be read. Reads the
    // characters once, without allocating, for the whole-declaration check.
    static double ValorImporte(QStringView texto);

    // The text an amount field shows for `valor` (empty for 0). From the
    // limit up an editable field keeps the whole number without separators.
    static QString FormatearImporte(double valor, bool soloLectura = false);

    static QString QuitarSeparadoresMiles(const QString &texto);
};
