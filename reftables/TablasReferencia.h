#pragma once

#include "reftables/ListaConsulta.h"
#include "reftables/RelacionMunicipiosAdministraciones.h"

#include <QString>

#include <optional>

// The catalogue files in the data folder from which the administration,
// street type, province and municipality lists are filled. A file that
// cannot be read is reported to the user and gives an empty list: the
// program goes on without it.
class TablasReferencia
{
public:
    // `tabla` is the file name without ".txt" ("Administraciones", "Siglas",
    // "Provincias", "Municipios-TP"). With `letras` the first column is a
    // street type turned into its code by NumeroDeSigla. The bounds apply to
    // the first column; for "Municipios-TP" a line is taken when its province
    // equals both, as text.
    static ListaConsulta CargarTabla(const QString &tabla, bool letras = false,
                                     const std::optional<QString> &desde = std::nullopt,
                                     const std::optional<QString> &hasta = std::nullopt);

    // The municipalities of one province (its code as decimal text).
    static ListaConsulta municipiosDeProvincia(const QString &provincia);

    // Pairs read before a faulty line are kept, so those municipalities
    // still find their office.
    static RelacionMunicipiosAdministraciones CargarRelacionMunicipiosAdministraciones();
};
