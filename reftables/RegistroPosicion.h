#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// A fixed record of the statistical-position tables. Both share the first
// 29 bytes (code, validity, offer flag); the description file adds one line
// of text.
struct RegistroPosicion
{
    static constexpr int kLongitudPosicion = 404;
    static constexpr int kLongitudDescripcion = 106;

    QString codigo;          // as stored, 10 characters
    QString codigoRecortado; // without the padding
    qint32 desde = 0;        // YYYYMMDD; a blank date reads as 0
    qint32 hasta = 0;
    bool ofrecida = false;   // flag "S" at offset 28
    QString descripcion;     // 75 characters as stored; empty in the 404-byte table

    bool validaEn(qint32 fecha) const { return desde <= fecha && fecha <= hasta; }

    // Nothing for a record that is not sound: wrong length, no CR LF at its
    // end, a code that is not digits, a date that is neither digits nor blank.
    static std::optional<RegistroPosicion> leer(QByteArrayView bytes, int longitud);
    // An 8-digit date text as a number; blank reads as 0, anything else fails.
    static std::optional<qint32> leerFecha(QByteArrayView texto);
};
