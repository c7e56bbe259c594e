/*
 * Describes the header record as one table of names, widths and member pointers. Writing, reading
 * and offset lookup all walk that table in order, so each offset is the sum of the widths before
 * it.
 */
#include "DeclarationHeader.h"

#include "CampoFijo.h"

using H = DeclarationHeader;

const std::array<H::Campo, 23> &DeclarationHeader::campos()
{
    // The widths add up to 250, and CR LF makes the 252 of kLongitud. For example, posicion("NIF")
    // is 1+3+8+4+1+1+13+5 = 36.
    static const std::array<Campo, 23> tabla = {{
        {"MarcaBorrado", 1, &H::MarcaBorrado},
        {"Zedidi", 3, &H::Zedidi},
        {"VersionPrograma", 8, &H::VersionPrograma},
        {"Ejercicio", 4, &H::Ejercicio},
        {"Complementaria", 1, &H::Complementaria},
        {"Sustitutiva", 1, &H::Sustitutiva},
        {"JustifComp", 13, &H::JustifComp},
        {"CodigoAdministracion", 5, &H::CodigoAdministracion},
        {"NIF", 9, &H::NIF},
        {"Nombre", 75, &H::Nombre},
        {"Sigla", 2, &H::Sigla},
        {"ViaPublica", 50, &H::ViaPublica},
        {"Numero", 5, &H::Numero},
        {"Escalera", 2, &H::Escalera},
        {"Piso", 2, &H::Piso},
        {"Puerta", 4, &H::Puerta},
        {"Telefono", 15, &H::Telefono},
        {"Provincia", 2, &H::Provincia},
        {"Municipio", 5, &H::Municipio},
        {"CodigoPostal", 5, &H::CodigoPostal},
        {"Fax", 15, &H::Fax},
        {"NumeroJustificante", 13, &H::NumeroJustificante},
        {"FechaImpresion", 10, &H::FechaImpresion},
    }};
    return tabla;
}

int DeclarationHeader::posicion(const char *nombre)
{
    return CampoFijo::posicion(campos(), nombre);
}

QString DeclarationHeader::texto() const
{
    return CampoFijo::componer(*this, campos(), kLongitud) + CampoFijo::kFinRegistro;
}

DeclarationHeader DeclarationHeader::desdeTexto(const QString &registro)
{
    DeclarationHeader h;
    int desde = 0;
    for (const Campo &c : campos()) {
        // A short record yields blank-padded fields, so the two untrimmed fields always come back
        // at their full 13 and 10 characters.
        const QString valor = CampoFijo::tomar(registro, desde, c.ancho);
        const bool sinRecortar = c.valor == &H::NumeroJustificante || c.valor == &H::FechaImpresion;
        h.*c.valor = sinRecortar ? valor : valor.trimmed();
        desde += c.ancho;
    }
    return h;
}
