#include "Cp1252.h"

#include <algorithm>

#include <array>

namespace {

// 0x80..0x9F are the only bytes that differ from Latin-1. The five bytes the
// code page leaves undefined map to the C1 control of the same number, so
// that any byte read from a file survives a round trip.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int buscarByte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kAltos.size()); ++i) {
        if (kAltos[size_t(i)] == u)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QByteArray Cp1252::codificar(const QString &texto, bool *ok)
{
    // Whole stores and recovery copies pass through here: one byte written
    // a character, ASCII without a look-up.
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    char *destino = bytes.data();
    bool todo = true;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *destino++ = char(u);
            continue;
        }
        const int b = buscarByte(u);
        todo = todo && b >= 0;
        *destino++ = b < 0 ? '?' : char(b);
    }
    if (ok)
        *ok = todo;
    return bytes;
}

bool Cp1252::codificarCampo(QStringView valor, int ancho, char *destino)
{
    const qsizetype n = std::min<qsizetype>(valor.size(), ancho);
    bool todo = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = valor[i].unicode();
        if (u < 0x80) {
            destino[i] = char(u);
            continue;
        }
        const int b = buscarByte(u);
        todo = todo && b >= 0;
        destino[i] = b < 0 ? '?' : char(b);
    }
    std::fill(destino + n, destino + ancho, ' ');
    return todo;
}

QString Cp1252::decodificar(QByteArrayView bytes)
{
    // Whole stores are decoded for the picker: one table look-up a byte.
    static const auto tabla = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = caracterDe(static_cast<unsigned char>(b)).unicode();
        return t;
    }();
    QString texto(bytes.size(), Qt::Uninitialized);
    char16_t *destino = reinterpret_cast<char16_t *>(texto.data());
    for (char b : bytes)
        *destino++ = tabla[static_cast<unsigned char>(b)];
    return texto;
}

bool Cp1252::representable(QChar c)
{
    return buscarByte(c.unicode()) >= 0;
}

unsigned char Cp1252::byteDe(QChar c)
{
    const int b = buscarByte(c.unicode());
    return b < 0 ? 0 : static_cast<unsigned char>(b);
}

QChar Cp1252::caracterDe(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kAltos[byte - 0x80]);
    return QChar(char16_t(byte));
}
