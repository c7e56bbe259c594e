/*
 * Holds the program's printer choices in one shared instance. The dialog records either a printer
 * or a PDF path, and impresoraActual falls back on the system default until a printer is made
 * current. The resolution check passes at once for PDF output; otherwise it asks the system for
 * the current printer's settings.
 */
#include "EstadoImpresoras.h"

#include "base/Mensajes.h"
#include "printing/impresoras/ImpresorasSistema.h"
#include "printing/impresoras/ResolucionImpresora.h"

EstadoImpresoras &EstadoImpresoras::programa()
{
    static EstadoImpresoras estado;
    return estado;
}

QString EstadoImpresoras::impresoraActual() const
{
    return m_actual.isEmpty() ? ImpresorasSistema::predeterminada() : m_actual;
}

void EstadoImpresoras::elegirImpresora(const QString &nombre, const QString &predeterminadaAlCargar)
{
    m_actual = nombre;
    // Choosing a printer also makes it current and drops any PDF path, so salidaPdf turns false.
    // elegirPdf leaves m_actual as it was.
    m_elegida = nombre;
    m_rutaPdf.clear();
    m_predeterminadaAnterior = predeterminadaAlCargar;
}

void EstadoImpresoras::elegirPdf(const QString &ruta, const QString &predeterminadaAlCargar)
{
    m_elegida.clear();
    m_rutaPdf = ruta;
    m_predeterminadaAnterior = predeterminadaAlCargar;
}

bool EstadoImpresoras::EstablecerImpresoraPredeterminada(const QString &nombre)
{
    if (!ImpresorasSistema::existe(nombre))
        return false;
    m_actual = nombre;
    return true;
}

bool EstadoImpresoras::ComprobarResolucionImpresora() const
{
    if (salidaPdf())
        return true;
    if (!ImpresorasSistema::hayImpresoras()) {
        Mensajes::mostrar(QStringLiteral("No existe ninguna impresora instalada"), Mensajes::Icono::Error);
        return false;
    }
    const QString nombre = impresoraActual();
    if (nombre.isEmpty())
        return false;
    const auto ajustes = ImpresorasSistema::ajustes(nombre);
    return ajustes && ResolucionImpresora::suficiente(*ajustes);
}
