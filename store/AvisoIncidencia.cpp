/*
 * Sends an incident report to a function the application installed, or, while none is installed,
 * shows a plain error message built from the code and text.
 */
#include "AvisoIncidencia.h"

#include "base/Mensajes.h"

namespace {
AvisoIncidencia::Funcion &instalada()
{
    // A function-local static, so it exists on first use whatever the start-up order; it stays
    // empty until instalar sets it.
    static AvisoIncidencia::Funcion funcion;
    return funcion;
}
} // namespace

void AvisoIncidencia::instalar(Funcion funcion)
{
    instalada() = std::move(funcion);
}

void AvisoIncidencia::NotificarIncidencia(const QString &codigo, const QString &mensaje, const QString &carpeta,
                                          const QString &version)
{
    if (instalada()) {
        instalada()(codigo, mensaje, carpeta, version);
        return;
    }
    Mensajes::mostrar(QStringLiteral("Error <") + codigo + QStringLiteral("> - ") + mensaje + QStringLiteral("."),
                      Mensajes::Icono::Error);
}
