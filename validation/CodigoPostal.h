#pragma once

#include <QStringView>

// The postal code of the declarant against the province chosen, as a rule of
// the two values alone so that it runs, and is tested, without the sheet.
class CodigoPostal
{
public:
    enum class Validez { Correcto, Obligatorio, Incoherente };

    // `codigo` as the field holds it (trimmed when it was the field left);
    // `provincia` the province's code, 0 when none is chosen.
    static Validez validar(QStringView codigo, qint64 provincia);

    // The leading digits of a text, blanks skipped, as the form reads numbers.
    static qint64 valorNumerico(QStringView texto);
};
