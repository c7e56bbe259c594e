/*
 * Loads catalogue tables and the municipality relation through LecturaTablas, showing any error
 * text to the user and returning whatever content was read.
 */
#include "TablasReferencia.h"

#include "base/Mensajes.h"
#include "reftables/LecturaTablas.h"

namespace {

template <typename T>
T mostrarFallo(TablaLeida<T> leida)
{
    if (!leida.completa())
        Mensajes::mostrar(leida.error, Mensajes::Icono::Error);
    return std::move(leida.contenido);
}

} // namespace

ListaConsulta TablasReferencia::CargarTabla(const QString &tabla, bool letras, const std::optional<QString> &desde,
                                            const std::optional<QString> &hasta)
{
    return mostrarFallo(LecturaTablas::leerTabla(tabla, letras, desde, hasta));
}

ListaConsulta TablasReferencia::municipiosDeProvincia(const QString &provincia)
{
    // The province is passed as both bounds of the range.
    return CargarTabla(QStringLiteral("Municipios-TP"), false, provincia, provincia);
}

RelacionMunicipiosAdministraciones TablasReferencia::CargarRelacionMunicipiosAdministraciones()
{
    return mostrarFallo(LecturaTablas::leerRelacion());
}
