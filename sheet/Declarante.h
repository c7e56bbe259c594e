#pragma once

#include <QString>

// The declarant's name, address and telephone, as both the stored header and
// the print record carry them; each keeps them in its own record order.
struct Declarante
{
    QString Nombre;
    QString Sigla;
    QString ViaPublica;
    QString Numero;
    QString Escalera;
    QString Piso;
    QString Puerta;
    QString Telefono;
    QString Provincia;
    QString Municipio;
    QString CodigoPostal;
    QString Fax;

    bool operator==(const Declarante &) const = default;
};
