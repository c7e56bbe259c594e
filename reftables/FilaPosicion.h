#pragma once

#include <QString>

#include <array>

// One line of the statistical-position picker. A description of several
// records gives several lines; only the first shows the code, but every one
// carries it in the hidden column, so any of them chooses the code.
struct FilaPosicion
{
    struct Columna
    {
        const char16_t *clave;
        const char16_t *titulo;
        int anchoTwips;
    };
    // The picker's columns in order; the third is hidden (width 0).
    static constexpr std::array<Columna, 3> kColumnas = {{
        {u"Posición estadística", u"Pos. est.", 1000},
        {u"Descripción", u"Descripción", 7200},
        {u"Posición estadística oculta", u"Pos. est. oculta", 0},
    }};

    QString posicion;    // trimmed code, empty on a continuation line
    QString descripcion; // the description line as stored
    QString codigo;      // the code as stored, 10 characters

    QString texto(int columna) const
    {
        return columna == 0 ? posicion : columna == 1 ? descripcion : codigo;
    }
    // What choosing this line puts into the row's position field.
    QString codigoElegido() const { return codigo.trimmed(); }
};
