#pragma once

#include <QString>

// A street type's letters packed into the integer code its list item
// carries: one Windows-1252 byte per letter, first letter most significant.
class Siglas
{
public:
    // `ok` is false for an empty text, more than four letters (the code has
    // 32 bits) or a letter Windows-1252 cannot hold; the answer is then 0.
    static qint32 NumeroDeSigla(const QString &letras, bool *ok = nullptr);
    // The exact inverse; the bits are read unsigned, so four letters whose
    // first byte is 128 or more come back too.
    static QString SiglaDeNumero(qint32 numero);
};
