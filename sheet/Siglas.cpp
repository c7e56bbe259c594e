/*
 * Packs a street type's letters into one integer, one Windows-1252 byte per letter, and unpacks it
 * again by peeling bytes off the low end.
 */
#include "Siglas.h"

#include "sheet/Cp1252.h"

qint32 Siglas::NumeroDeSigla(const QString &letras, bool *ok)
{
    if (ok)
        *ok = false;
    if (letras.isEmpty() || letras.size() > 4)
        return 0;
    quint32 valor = 0;
    for (QChar c : letras) {
        const unsigned char byte = Cp1252::byteDe(c);
        if (byte == 0)
            return 0;
        // Each letter shifts the earlier ones up eight bits, so "AB" gives 65 * 256 + 66 = 16706.
        valor = valor * 256u + byte;
    }
    if (ok)
        *ok = true;
    return qint32(valor);
}

QString Siglas::SiglaDeNumero(qint32 numero)
{
    quint32 resto = quint32(numero);
    if (resto == 0)
        return QString();
    QString letras;
    while (resto >= 256u) {
        letras.prepend(Cp1252::caracterDe(static_cast<unsigned char>(resto % 256u)));
        resto /= 256u;
    }
    letras.prepend(Cp1252::caracterDe(static_cast<unsigned char>(resto)));
    return letras;
}
