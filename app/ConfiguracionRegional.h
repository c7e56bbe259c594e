#pragma once

#include <QString>

#include <functional>

// The program writes and reads amounts and dates the Spanish way and relies on
// the user's regional settings agreeing; this is where that is checked.
class ConfiguracionRegional
{
public:
    enum Elemento { Idioma = 1, SeparadorDecimal = 14, SeparadorMiles = 15, FechaCorta = 31 };

    // One item of the process's regional settings, as the form's checks name them.
    static QString LeerInfoRegional(int item);
    // The C library's short date format in the day/month/year letters the
    // checks compare ("%d/%m/%y" reads "dd/MM/yyyy").
    static QString FormatoFechaDesdeC(const QString &formatoC);
    static QString IdiomaDesdeLocale(const QString &nombreLocale);

    using Lector = std::function<QString(int)>;
    // Shows the messages the settings call for; false when the program must end.
    static bool ComprobarConfiguracionRegional(const Lector &lector = LeerInfoRegional);
};
