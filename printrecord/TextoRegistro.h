#pragma once

#include "PrintRecord.h"

#include "sheet/ExemptDelivery.h"

#include <QList>
#include <QString>

// The record text of the diagnostic copy: the print record on one line
// ("7380") and one line per delivery ("7381"), each ended by CR LF.
class TextoRegistro
{
public:
    static constexpr int kLongitudCabecera = 227;
    static constexpr int kLongitudFila = 113;

    // Empty, with `error` set, when an amount cannot be written in its field.
    static QString GenerarTextoRegistro(const PrintRecord &registro, const QList<ExemptDelivery> &entregas,
                                        QString *error = nullptr);
};
