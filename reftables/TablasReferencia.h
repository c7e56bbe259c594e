#pragma once

#include "reftables/ListaConsulta.h"
#include "reftables/RelacionMunicipiosAdministraciones.h"

#include <QString>

#include <optional>

// The catalogue files as the sheet loads them (LecturaTablas reads them): a
// file that cannot be read is reported to the user and gives an empty list,
// and the program goes on without it.
class TablasReferencia
{
public:
    // As LecturaTablas::leerTabla.
    static ListaConsulta CargarTabla(const QString &tabla, bool letras = false,
                                     const std::optional<QString> &desde = std::nullopt,
                                     const std::optional<QString> &hasta = std::nullopt);

    // The municipalities of one province (its code as decimal text).
    static ListaConsulta municipiosDeProvincia(const QString &provincia);

    // As LecturaTablas::leerRelacion.
    static RelacionMunicipiosAdministraciones CargarRelacionMunicipiosAdministraciones();
};
