/*
 * Implements the packed one-bit picture. Pixels are set singly through indice and mascara, or as
 * horizontal runs through rellenarTramo, which edits only the partial bytes at each end and writes
 * whole bytes in between. Rows can be copied or written whole. empaquetarFila hands a row to the
 * image writers, optionally inverted, leaving the caller's bits past the width alone. Only
 * rellenar clips coordinates.
 */
#include "MapaBits.h"

#include <algorithm>
#include <cstring>

namespace pdfvrx32 {

namespace {

// Bits desde .. hasta - 1 of one byte, counted from its most significant bit.
uint8_t bitsEntre(int desde, int hasta)
{
    // For desde 2 and hasta 5: 0xFF >> 2 = 0x3F, 0xFF >> 5 = 0x07 whose complement keeps 0xF8, and
    // 0x3F & 0xF8 = 0x38 covers pixels 2, 3 and 4.
    return static_cast<uint8_t>((0xFFu >> desde) & ~(0xFFu >> hasta));
}

void aplicar(uint8_t &byte, uint8_t bits, bool negro)
{
    byte = static_cast<uint8_t>(negro ? byte | bits : byte & ~bits);
}

} // namespace

// Negative sizes become an empty picture; each row rounds up to whole bytes, so a width of 10
// takes 2 bytes per row.
MapaBits::MapaBits(int ancho, int alto)
    : m_ancho(std::max(ancho, 0)), m_alto(std::max(alto, 0)),
      m_bytesFila((std::size_t(m_ancho) + 7) / 8),
      m_bits(m_bytesFila * std::size_t(m_alto), 0)
{
}

void MapaBits::pintar(int x, int y, bool negro)
{
    aplicar(m_bits[indice(x, y)], mascara(x), negro);
}

void MapaBits::rellenarTramo(uint8_t *fila, int x0, int x1, bool negro)
{
    // x1 is exclusive, so the last byte is that of pixel x1 - 1: for x0 3 and x1 20 it touches
    // bits 3..7 of byte 0, all of byte 1 and bits 0..3 of byte 2.
    const int primero = x0 / 8;
    const int ultimo = (x1 - 1) / 8;
    // A run inside one byte needs a single mask bounded at both ends; the two end masks below
    // would each cover too much.
    if (primero == ultimo) {
        aplicar(fila[primero], bitsEntre(x0 % 8, (x1 - 1) % 8 + 1), negro);
        return;
    }
    aplicar(fila[primero], bitsEntre(x0 % 8, 8), negro);
    const uint8_t lleno = negro ? 0xFF : 0x00;
    for (int i = primero + 1; i < ultimo; ++i)
        fila[i] = lleno;
    aplicar(fila[ultimo], bitsEntre(0, (x1 - 1) % 8 + 1), negro);
}

void MapaBits::rellenar(int x, int y, int ancho, int alto, bool negro)
{
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + ancho, m_ancho);
    const int y1 = std::min(y + alto, m_alto);
    // Empty or fully clipped runs stop here, which also keeps rellenarTramo from being given x1 -
    // 1 below x0.
    if (x0 >= x1)
        return;
    for (int fila = y0; fila < y1; ++fila)
        rellenarTramo(m_bits.data() + std::size_t(fila) * m_bytesFila, x0, x1, negro);
}

void MapaBits::copiarFila(int origen, int destino)
{
    if (origen == destino)
        return;
    std::memcpy(m_bits.data() + std::size_t(destino) * m_bytesFila,
                m_bits.data() + std::size_t(origen) * m_bytesFila, m_bytesFila);
}

void MapaBits::escribirFila(int y, const uint8_t *bits)
{
    uint8_t *fila = m_bits.data() + std::size_t(y) * m_bytesFila;
    std::memcpy(fila, bits, m_bytesFila);
    // Clearing the bits past the width keeps them 0 whatever the caller's bytes held there.
    if (m_ancho % 8 != 0)
        fila[m_bytesFila - 1] = static_cast<uint8_t>(fila[m_bytesFila - 1] & bitsEntre(0, m_ancho % 8));
}

void MapaBits::empaquetarFila(int y, bool unoEsNegro, uint8_t *destino) const
{
    const uint8_t *fila = m_bits.data() + std::size_t(y) * m_bytesFila;
    // Whole bytes are copied or inverted as they stand; the partial last byte is merged separately
    // below.
    const std::size_t enteros = std::size_t(m_ancho) / 8;
    if (unoEsNegro) {
        std::memcpy(destino, fila, enteros);
    } else {
        // Eight bytes at a time; the compiler does not vectorise this loop at -O2.
        std::size_t i = 0;
        // Inverting a 64-bit word is bitwise, so byte order does not matter, and memcpy avoids
        // unaligned reads and writes.
        for (; i + sizeof(uint64_t) <= enteros; i += sizeof(uint64_t)) {
            uint64_t palabra;
            std::memcpy(&palabra, fila + i, sizeof palabra);
            palabra = ~palabra;
            std::memcpy(destino + i, &palabra, sizeof palabra);
        }
        for (; i < enteros; ++i)
            destino[i] = static_cast<uint8_t>(~fila[i]);
    }
    const int resto = m_ancho % 8;
    if (resto != 0) {
        // The last byte is shared with the caller's padding: only its first bits are ours.
        const uint8_t nuestros = bitsEntre(0, resto);
        const uint8_t valor = unoEsNegro ? fila[enteros] : static_cast<uint8_t>(~fila[enteros]);
        // For width 12: resto 4 and nuestros 0xF0, so the high four bits of destination byte 1
        // take the pixels and the low four keep the caller's padding.
        destino[enteros] = static_cast<uint8_t>((destino[enteros] & ~nuestros) | (valor & nuestros));
    }
}

} // namespace pdfvrx32
