/*
 * Describes the print record header as a table of name, width, formatting mode and member pointer,
 * and builds a record from the sheet's header. The table order is the record order. Its widths add
 * up to 223, which is kLongitud, and both cabecera and posicion read that table. Building a record
 * copies each field, then formats it by its mode and fits it to its width in one pass over the
 * table.
 */
#include "PrintRecord.h"

#include "FormatoImpresion.h"

#include "base/Reloj.h"
#include "sheet/CampoFijo.h"
#include "sheet/DeclarationHeader.h"

using P = PrintRecord;
using F = FormatoImpresion;

const std::array<P::Campo, 19> &PrintRecord::campos()
{
    static const std::array<Campo, 19> tabla = {{
        {"CodigoAdministracion", 5, kSinModo, &P::CodigoAdministracion},
        {"Ejercicio", 4, F::ModoEntero, &P::Ejercicio},
        {"Complementaria", 1, kSinModo, &P::Complementaria},
        {"Sustitutiva", 1, kSinModo, &P::Sustitutiva},
        {"JustifComp", 13, kSinModo, &P::JustifComp},
        {"NIF", 9, F::ModoTexto, &P::NIF},
        {"Nombre", 75, F::ModoTexto, &P::Nombre},
        {"Sigla", 2, F::ModoTexto, &P::Sigla},
        {"ViaPublica", 50, F::ModoTexto, &P::ViaPublica},
        {"Numero", 5, F::ModoEntero, &P::Numero},
        {"Escalera", 2, F::ModoTexto, &P::Escalera},
        {"Piso", 2, F::ModoTexto, &P::Piso},
        {"Puerta", 4, F::ModoTexto, &P::Puerta},
        {"Telefono", 15, F::ModoTexto, &P::Telefono},
        {"Provincia", 2, F::ModoEntero, &P::Provincia},
        {"Municipio", 5, F::ModoEntero, &P::Municipio},
        {"CodigoPostal", 5, F::ModoEntero, &P::CodigoPostal},
        {"Fax", 15, F::ModoTexto, &P::Fax},
        {"FechaGeneracion", 8, kSinModo, &P::FechaGeneracion},
    }};
    return tabla;
}

int PrintRecord::posicion(const char *nombre)
{
    return CampoFijo::posicion(campos(), nombre);
}

QString PrintRecord::cabecera() const
{
    return CampoFijo::componer(*this, campos(), kLongitud);
}

PrintRecord PrintRecord::MoverPantallaARegistroImpresion(const DeclarationHeader &cabecera,
                                                         const QString &nombreProvincia,
                                                         const QString &nombreMunicipio)
{
    auto casilla = [](const QString &marca) {
        // Anything other than "1" after trimming, including an empty or "S" mark, becomes "0".
        return marca.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    };

    PrintRecord r;
    r.CodigoAdministracion = cabecera.CodigoAdministracion;
    r.Ejercicio = cabecera.Ejercicio;
    r.Complementaria = casilla(cabecera.Complementaria);
    r.Sustitutiva = casilla(cabecera.Sustitutiva);
    r.JustifComp = cabecera.JustifComp;
    r.NIF = cabecera.NIF;
    r.Nombre = cabecera.Nombre;
    r.Sigla = cabecera.Sigla;
    r.ViaPublica = cabecera.ViaPublica;
    r.Numero = cabecera.Numero;
    r.Escalera = cabecera.Escalera;
    r.Piso = cabecera.Piso;
    r.Puerta = cabecera.Puerta;
    r.Telefono = cabecera.Telefono;
    r.Provincia = cabecera.Provincia;
    r.Municipio = cabecera.Municipio;
    r.CodigoPostal = cabecera.CodigoPostal;
    r.Fax = cabecera.Fax;
    // Eight characters, matching the width of FechaGeneracion in the table.
    r.FechaGeneracion = Reloj::hoy().toString(QStringLiteral("ddMMyyyy"));

    for (const Campo &c : campos()) {
        QString &valor = r.*c.valor;
        if (c.modo != kSinModo)
            valor = F::FormatearCampoFijo(valor, c.ancho, c.modo);
        // Fitting again after formatting matters because a mode may return a text of another
        // width, such as a non-numeric code kept as typed.
        valor = CampoFijo::ajustar(valor, c.ancho);
    }
    // The two names are not in the table, so they stay outside the 223-character header.
    r.NombreMunicipio = CampoFijo::ajustar(nombreMunicipio, kAnchoNombreLista);
    r.NombreProvincia = CampoFijo::ajustar(nombreProvincia, kAnchoNombreLista);
    return r;
}
