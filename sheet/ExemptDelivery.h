#pragma once

#include <QByteArray>
#include <QString>

// One delivery row: the element of the rows vector and the slot record of
// the store, 120 characters ending in CR LF.
struct ExemptDelivery
{
    static constexpr int kLongitud = 120;
    static constexpr int kAnchoId = 5;
    static constexpr int kAnchoNif = 9;
    static constexpr int kAnchoNombre = 75;
    static constexpr int kAnchoPosEst = 10;
    static constexpr int kAnchoImporte = 19;

    QString IdDeclaracion;
    QString NifAdquiriente;
    QString NomAdquiriente;
    QString PosEst;
    QString Importe;

    QString texto() const;
    // texto() in Windows-1252 with `propietario` as IdDeclaracion, written
    // straight from the fields into one buffer: a store save makes tens of
    // thousands of these. False when a character has no byte there.
    bool codificar(const QString &propietario, QByteArray *bytes) const;
    static ExemptDelivery desdeTexto(const QString &registro);
    // desdeTexto() of a whole record in Windows-1252, each field decoded on
    // its own: a store open reads tens of thousands of these.
    // `propietario`, when given, is the owner the caller already read from
    // the record: every row of an open then shares its one text.
    static ExemptDelivery decodificar(const char *registro, const QString *propietario = nullptr);
    bool vacio() const;
    bool operator==(const ExemptDelivery &) const = default;
};

// Five shared texts and nothing that points into itself: a list of tens of
// thousands of rows grows by moving their bytes, not row by row.
Q_DECLARE_TYPEINFO(ExemptDelivery, Q_RELOCATABLE_TYPE);
