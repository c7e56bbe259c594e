#pragma once

#include <QString>

// Fixed-width text fields: values left-aligned, blank-padded and cut.
class CampoFijo
{
public:
    static QString ajustar(const QString &valor, int ancho);
    // The field at `desde` of a record; blanks for the part the record lacks.
    static QString tomar(const QString &registro, int desde, int ancho);

    static inline const QString kFinRegistro = QStringLiteral("\r\n");
};
