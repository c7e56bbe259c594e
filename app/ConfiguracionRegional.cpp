/*
 * Reads the process's C-library locale (numeric locale name, short date format, decimal and
 * thousands separators) and checks it against what the program expects. LeerInfoRegional turns
 * each item into a string, using IdiomaDesdeLocale and FormatoFechaDesdeC to reshape the raw
 * values. ComprobarConfiguracionRegional asks a Lector for each item, so another reader can stand
 * in for the real one. Language and date mismatches only inform; separator mismatches report an
 * incident and stop start-up.
 */
#include "ConfiguracionRegional.h"

#include "base/Mensajes.h"
#include "base/Programa.h"
#include "submission/portal/PortalWeb.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

QString ConfiguracionRegional::IdiomaDesdeLocale(const QString &nombreLocale)
{
    // The language identifiers the checks know, by language and country.
    static const struct {
        const char *prefijo;
        const char *id;
    } tabla[] = {
        {"es_ES", "0c0a"}, {"ca_ES", "0403"}, {"gl_ES", "0456"}, {"eu_ES", "042d"}, {"en_US", "0409"},
        {"en_GB", "0809"}, {"fr_FR", "040c"}, {"de_DE", "0407"}, {"it_IT", "0410"}, {"pt_PT", "0816"},
        {"es_MX", "080a"}, {"es_AR", "2c0a"},
    };
    // The first prefix that starts the name wins, so "es_ES.UTF-8" matches its row, while "C",
    // "POSIX" or any unlisted locale falls through to the fallback id.
    for (const auto &fila : tabla) {
        if (nombreLocale.startsWith(QLatin1String(fila.prefijo)))
            return QLatin1String(fila.id);
    }
    return QStringLiteral("007f");
}

QString ConfiguracionRegional::FormatoFechaDesdeC(const QString &formatoC)
{
    QString f;
    for (qsizetype i = 0; i < formatoC.size(); ++i) {
        const QChar c = formatoC.at(i);
        // Each two-character conversion is rewritten: "%d/%m/%Y" gives "dd/MM/yyyy", "%e.%m.%y"
        // gives "d.MM.yyyy", and an unknown one such as "%b" is kept as "%b". A lone '%' at the
        // end is copied unchanged by the else branch.
        if (c == QLatin1Char('%') && i + 1 < formatoC.size()) {
            const QChar d = formatoC.at(++i);
            if (d == QLatin1Char('d'))
                f += QStringLiteral("dd");
            else if (d == QLatin1Char('m'))
                f += QStringLiteral("MM");
            else if (d == QLatin1Char('y') || d == QLatin1Char('Y'))
                f += QStringLiteral("yyyy");
            else if (d == QLatin1Char('e'))
                f += QStringLiteral("d");
            else
                f += QLatin1Char('%') + d;
        } else {
            f += c;
        }
    }
    return f;
}

QString ConfiguracionRegional::LeerInfoRegional(int item)
{
    switch (item) {
    case Idioma: {
        // A null result from the query is read as "C", which no prefix matches.
        const char *nombre = std::setlocale(LC_NUMERIC, nullptr);
        return IdiomaDesdeLocale(QString::fromLatin1(nombre ? nombre : "C"));
    }
    case FechaCorta:
        return FormatoFechaDesdeC(QString::fromLocal8Bit(nl_langinfo(D_FMT)));
    case SeparadorDecimal:
        // Cut to 255 characters; an empty separator, as the C locale's thousands separator is,
        // stays empty and fails the check below.
        return QString::fromLocal8Bit(std::localeconv()->decimal_point).left(255);
    case SeparadorMiles:
        return QString::fromLocal8Bit(std::localeconv()->thousands_sep).left(255);
    default:
        return QString();
    }
}

bool ConfiguracionRegional::ComprobarConfiguracionRegional(const Lector &lector)
{
    const QString primera = QStringLiteral("La ejecución del programa podría fallar debido a su Configuración Regional, "
                                           "para que el programa ");
    const QString crlf = QStringLiteral("\r\n");
    const QString idioma = lector(Idioma).trimmed();
    if (idioma != QStringLiteral("040a") && idioma != QStringLiteral("0c0a")) {
        Mensajes::mostrar(primera + crlf
                              + QStringLiteral(" funcione correctamente la configuración regional debería ser "
                                               "Español-(España)"),
                          Mensajes::Icono::Informacion);
    }
    if (lector(FechaCorta) != QStringLiteral("dd/MM/yyyy")) {
        Mensajes::mostrar(primera + crlf
                              + QStringLiteral(" funcione correctamente la fecha corta debe tener el formato dd/MM/aaaa"),
                          Mensajes::Icono::Informacion);
    }
    // Only this check ends the program, since the two messages above inform and carry on. The
    // thousands separator is read first, and when it is wrong the decimal one is not read.
    if (lector(SeparadorMiles) != QStringLiteral(".") || lector(SeparadorDecimal) != QStringLiteral(",")) {
        PortalWeb::NotificarIncidencia(
            QStringLiteral("13"),
            QStringLiteral(" Error de ejecución : El separador de miles debe ser '.' y el separador decimal debe ser ',' "),
            QStringLiteral("\\Datos\\"), Programa::VersionPrograma());
        return false;
    }
    return true;
}
