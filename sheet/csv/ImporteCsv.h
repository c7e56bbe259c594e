#pragma once

#include <QString>
#include <QStringList>

// Amounts as spreadsheets write them: Spanish ("1.234,56", dots grouping
// thousands) or plain ("1234.56", a dot for decimals). A column is read one
// way throughout, decided from all its values, since "1.234" alone could
// be either.
class ImporteCsv
{
public:
    enum class Formato { Espanol, Sencillo };

    static Formato detectarFormato(const QStringList &valores);

    // The amount as it would be typed in the sheet's amount field: digits and
    // at most one decimal comma, no thousands separators; empty for an empty
    // cell. False when the cell is not an amount (letters, a negative sign,
    // separators out of place).
    static bool aTextoTecleado(const QString &celda, Formato formato, QString *tecleado);

private:
    static QString limpiar(const QString &celda);
};
