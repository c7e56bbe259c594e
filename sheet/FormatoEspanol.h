#pragma once

#include <QDate>
#include <QString>

// The Spanish conventions the form is written in ("." thousands, ","
// decimals, dd/MM/yyyy), kept in one place of our own: Qt's Spanish locale
// neither writes nor reads amounts the way the form does.
class FormatoEspanol
{
public:
    // "#,##0.00" with `decimales` decimals; without thousands when `miles` is false.
    static QString numero(double valor, int decimales = 2, bool miles = true);
    // Reads "1.234,56", "-12", "0,5", ",5". Dots are thousands separators
    // wherever they stand; blanks around the text are ignored.
    static bool leerNumero(const QString &texto, double *valor);

    static QString fecha(const QDate &dia);
    static QDate leerFecha(const QString &texto);
};
