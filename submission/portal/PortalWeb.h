#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The tax agency's portal: the addresses shipped in the data folder, the
// environment they point at, and the hand-off to the desktop's browser.
class PortalWeb
{
public:
    // "Producción", "Preproducción", or empty when "Config.txt" cannot be read.
    static QString EntornoPortal();
    // The address of the agency's tax pages that printed copies point the
    // taxpayer to: the last line of "Portal-Publico.txt", empty when the file
    // cannot be read (the copy then prints without it; it is no reason to
    // stop a print).
    static QString DireccionPublica();
    static QString CodificarURL(const QString &texto);
    // Opens only http and https addresses: the address comes from a file the
    // user can edit, and anything else would run or open whatever it names.
    static bool AbrirEnNavegador(const QString &direccion);
    static void NotificarIncidencia(const QString &codigo, const QString &mensaje, const QString &carpeta,
                                    const QString &version);

    // The last line of a data file, decoded; false when it cannot be read.
    static bool UltimaLinea(const QString &ruta, QString *linea);
    static bool CoincideComodin(const QString &texto, const QString &patron);

    // Tests watch the hand-off instead of starting a browser.
    using Navegador = std::function<bool(const QUrl &)>;
    static void fijarNavegador(Navegador navegador);
};
