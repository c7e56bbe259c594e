/*
 * Reads one-line settings from data files and matches them against simple wildcard patterns. It
 * also encodes text for URLs and hands addresses to a browser callback. The callback is a
 * function-local static reached through navegador(), and it defaults to QDesktopServices::openUrl.
 * fijarNavegador replaces it, and an empty function puts the default back. NotificarIncidencia
 * ties these together. It asks the user, reads a template address from the program folder, fills
 * its placeholders and opens it only if it passes AbrirEnNavegador's checks.
 */
#include "PortalWeb.h"

#include "base/CarpetaPrograma.h"
#include "base/Mensajes.h"
#include "sheet/Cp1252.h"

#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>

namespace {

PortalWeb::Navegador &navegador()
{
    // The callback is created on the first call and shared by every later call and by
    // fijarNavegador.
    static PortalWeb::Navegador n = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return n;
}

} // namespace

bool PortalWeb::UltimaLinea(const QString &ruta, QString *linea)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The whole file is decoded as Windows-1252 before it is split into lines.
    const QString texto = Cp1252::decodificar(f.readAll());
    // A read error after a successful open still counts as failure. On false, linea is left
    // untouched.
    if (f.error() != QFileDevice::NoError)
        return false;
    // All three line-end styles are accepted. "a\r\nb\n" splits into "a", "b" and "", which ends
    // as "b". An empty file gives an empty line and true.
    QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line end closes the last line; it does not open an empty one.
    if (lineas.size() > 1 && lineas.last().isEmpty())
        lineas.removeLast();
    *linea = lineas.isEmpty() ? QString() : lineas.last();
    return true;
}

bool PortalWeb::CoincideComodin(const QString &texto, const QString &patron)
{
    // Only "*" is special; every other character must match exactly.
    QStringList piezas = patron.split(QLatin1Char('*'));
    for (QString &pieza : piezas)
        pieza = QRegularExpression::escape(pieza);
    // "*pre-sede.*" splits into "", "pre-sede." and "", and becomes ".*pre\-sede\..*" anchored at
    // both ends. Matching is case-sensitive.
    const QRegularExpression re(QRegularExpression::anchoredPattern(piezas.join(QStringLiteral(".*"))),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(texto).hasMatch();
}

QString PortalWeb::EntornoPortal()
{
    QString linea;
    if (!UltimaLinea(CarpetaPrograma::enDatos(QStringLiteral("Config.txt")), &linea)) {
        Mensajes::mostrar(QStringLiteral("Error al cargar la dirección al portal web de la Sede electrónica. Fichero: ")
                              + QStringLiteral("Config.txt"),
                          Mensajes::Icono::Error);
        return QString();
    }
    // Any other readable line counts as Producción, including an empty one.
    if (CoincideComodin(linea, QStringLiteral("*pre-sede.*")) || CoincideComodin(linea, QStringLiteral("*www-pre.*")))
        return QStringLiteral("Preproducción");
    return QStringLiteral("Producción");
}

QString PortalWeb::DireccionPublica()
{
    QString linea;
    if (!UltimaLinea(CarpetaPrograma::enDatos(QStringLiteral("Portal-Publico.txt")), &linea))
        return QString();
    return linea.trimmed();
}

QString PortalWeb::CodificarURL(const QString &texto)
{
    QString resultado;
    // Walking backwards meets the low half of a pair first, so the high half can be skipped.
    // prepend restores the order.
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i);
        // A character beyond the basic plane is one character in two halves.
        if (c.isLowSurrogate() && i > 0 && texto.at(i - 1).isHighSurrogate())
            --i;
        QString pieza;
        // Only ASCII letters and digits pass through. Punctuation such as '-' is escaped as "%2D",
        // and 'ñ' becomes "%F1".
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            pieza = c;
        } else if (c == QLatin1Char(' ')) {
            pieza = QStringLiteral("+");
        } else {
            // What Windows-1252 cannot hold becomes "?", as the platform's
            // conversion writes it.
            const QByteArray byte = Cp1252::codificar(c.isSurrogate() ? QString(QLatin1Char('?')) : QString(c));
            pieza = QLatin1Char('%') + QString::number(static_cast<unsigned char>(byte.at(0)), 16).toUpper();
        }
        resultado.prepend(pieza);
    }
    return resultado;
}

bool PortalWeb::AbrirEnNavegador(const QString &direccion)
{
    // StrictMode rejects malformed text instead of repairing it. A host is required, so "http:foo"
    // is refused.
    const QUrl url(direccion.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QStringLiteral("http") && esquema != QStringLiteral("https")))
        return false;
    return navegador()(url);
}

void PortalWeb::NotificarIncidencia(const QString &codigo, const QString &mensaje, const QString &carpeta,
                                    const QString &version)
{
    const QString crlf = QStringLiteral("\r\n");
    // A message that already ends its sentence gets no second full stop.
    const QString fin = mensaje.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
    const QString texto = QStringLiteral("Error <") + codigo + QStringLiteral("> - ") + mensaje + fin
        + crlf + crlf + QStringLiteral("Puede encontrar una posible solución del error generado en nuestro portal web.")
        + crlf + crlf + QStringLiteral("\t\t") + QStringLiteral("    ¿Desea acceder al portal?");
    // Yes is the default button. Any other answer returns before any file is read.
    if (Mensajes::mostrar(texto, Mensajes::Icono::Error, Mensajes::Botones::SiNo, Mensajes::Respuesta::Si)
        != Mensajes::Respuesta::Si)
        return;

    QString direccion;
    // Backslashes become slashes so that the trailing-slash check works whichever separator the
    // folder name uses.
    QString ruta = CarpetaPrograma::programa() + carpeta;
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!ruta.endsWith(QLatin1Char('/')))
        ruta += QLatin1Char('/');
    bool bien = UltimaLinea(ruta + QStringLiteral("Incidencia-Portal.txt"), &direccion);
    if (bien) {
        // The placeholders are replaced literally, with the form number, version and error code.
        // The values are not URL-encoded here.
        direccion.replace(QStringLiteral("#1"), QStringLiteral("738"));
        direccion.replace(QStringLiteral("#2"), version);
        direccion.replace(QStringLiteral("#3"), codigo);
        bien = AbrirEnNavegador(direccion);
    }
    // The same message covers both an unreadable file and an address that AbrirEnNavegador refuses
    // or cannot open.
    if (!bien)
        Mensajes::mostrar(QStringLiteral("Error al cargar el fichero: ") + QStringLiteral("Incidencia-Portal.txt"),
                          Mensajes::Icono::Error);
}

void PortalWeb::fijarNavegador(Navegador n)
{
    // Passing an empty function restores QDesktopServices::openUrl. This is how tests undo their
    // replacement.
    navegador() = n ? std::move(n) : [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}
