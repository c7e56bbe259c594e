#pragma once

#include <QString>

#include <cstring>

// Fixed-width text fields: values left-aligned, blank-padded and cut.
class CampoFijo
{
public:
    static QString ajustar(const QString &valor, int ancho);
    // The field at `desde` of a record; blanks for the part the record lacks.
    static QString tomar(const QString &registro, int desde, int ancho);

    static inline const QString kFinRegistro = QStringLiteral("\r\n");

    // For records described by a table of {nombre, ancho, ..., valor} in
    // record order: the offset of a named field, -1 when it has none.
    template <typename Tabla>
    static int posicion(const Tabla &campos, const char *nombre)
    {
        int desde = 0;
        for (const auto &c : campos) {
            if (std::strcmp(c.nombre, nombre) == 0)
                return desde;
            desde += c.ancho;
        }
        return -1;
    }

    // The fields of `registro` one after the other, each at its width.
    template <typename Registro, typename Tabla>
    static QString componer(const Registro &registro, const Tabla &campos, int longitud)
    {
        QString texto;
        texto.reserve(longitud);
        for (const auto &c : campos)
            texto += ajustar(registro.*c.valor, c.ancho);
        return texto;
    }
};
