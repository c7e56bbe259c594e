#pragma once

#include "reftables/ListaConsulta.h"
#include "reftables/RelacionMunicipiosAdministraciones.h"
#include "reftables/TablaLeida.h"

#include <QString>

#include <optional>

// The catalogue files in the data folder from which the administration,
// street type, province and municipality lists are filled. A file that
// cannot be read gives an empty list and the message that says so.
class LecturaTablas
{
public:
    // `tabla` is the file name without ".txt" ("Administraciones", "Siglas",
    // "Provincias", "Municipios-TP"). With `letras` the first column is a
    // street type turned into its code by NumeroDeSigla. The bounds apply to
    // the first column; for "Municipios-TP" a line is taken when its province
    // equals both, as text.
    static TablaLeida<ListaConsulta> leerTabla(const QString &tabla, bool letras = false,
                                               const std::optional<QString> &desde = std::nullopt,
                                               const std::optional<QString> &hasta = std::nullopt);

    // Pairs read before a faulty line are kept, so those municipalities
    // still find their office.
    static TablaLeida<RelacionMunicipiosAdministraciones> leerRelacion();
};
