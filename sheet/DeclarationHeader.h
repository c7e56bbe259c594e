#pragma once

#include "Declarante.h"

#include <QString>

#include <array>

// The header of a declaration as it travels between the sheet and the store:
// 252 characters of fixed-width fields ending in CR LF.
struct DeclarationHeader : Declarante
{
    static constexpr int kLongitud = 252;

    QString MarcaBorrado;
    QString Zedidi;
    QString VersionPrograma;
    QString Ejercicio;
    QString Complementaria;
    QString Sustitutiva;
    QString JustifComp;
    QString CodigoAdministracion;
    QString NIF;
    QString NumeroJustificante;
    QString FechaImpresion;

    struct Campo
    {
        const char *nombre;
        int ancho;
        QString DeclarationHeader::*valor;
    };
    // Record order; FinRegistro follows the last one.
    static const std::array<Campo, 23> &campos();
    // Offset of a field within the record, -1 for an unknown name.
    static int posicion(const char *nombre);

    QString texto() const;
    // Reading trims every field except the receipt number and its date,
    // which the sheet receives exactly as stored.
    static DeclarationHeader desdeTexto(const QString &registro);
    bool operator==(const DeclarationHeader &) const = default;
};
