#pragma once

#include "sheet/Declarante.h"

#include <QString>

#include <array>

struct DeclarationHeader;

// The snapshot of the sheet that every print, submission file and record
// text is taken from: 223 characters of fixed-width fields, rebuilt before
// each use and never stored. Each member holds its field at its width.
struct PrintRecord : Declarante
{
    static constexpr int kLongitud = 223;
    static constexpr int kAnchoNombreLista = 30;
    // Fields stored as the sheet holds them, with no formatting mode.
    static constexpr int kSinModo = -1;

    QString CodigoAdministracion;
    QString Ejercicio;
    QString Complementaria;
    QString Sustitutiva;
    QString JustifComp;
    QString NIF;
    QString FechaGeneracion;

    // What the printed sheet shows instead of the two codes.
    QString NombreProvincia;
    QString NombreMunicipio;

    struct Campo
    {
        const char *nombre;
        int ancho;
        int modo;
        QString PrintRecord::*valor;
    };
    // Record order.
    static const std::array<Campo, 19> &campos();
    // Offset of a field within the header, -1 for an unknown name.
    static int posicion(const char *nombre);

    // The 223-character header.
    QString cabecera() const;

    // Builds the record from what the sheet holds: its header as moved into
    // a DeclarationHeader (codes of the chosen list items, check boxes as
    // "1"/"0") and the texts of the chosen province and municipality.
    // FechaGeneracion is today's date from Reloj.
    static PrintRecord MoverPantallaARegistroImpresion(const DeclarationHeader &cabecera,
                                                       const QString &nombreProvincia,
                                                       const QString &nombreMunicipio);

    bool operator==(const PrintRecord &) const = default;
};
