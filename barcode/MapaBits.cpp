#include "MapaBits.h"

#include <algorithm>

namespace pdfvrx32 {

MapaBits::MapaBits(int ancho, int alto)
    : m_ancho(std::max(ancho, 0)), m_alto(std::max(alto, 0)),
      m_pixeles(std::size_t(m_ancho) * std::size_t(m_alto), 0)
{
}

void MapaBits::rellenar(int x, int y, int ancho, int alto, bool negro)
{
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + ancho, m_ancho);
    const int y1 = std::min(y + alto, m_alto);
    for (int fila = y0; fila < y1; ++fila)
        for (int columna = x0; columna < x1; ++columna)
            pintar(columna, fila, negro);
}

void MapaBits::empaquetarFila(int y, bool unoEsNegro, uint8_t *destino) const
{
    for (int x = 0; x < m_ancho; ++x) {
        const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
        uint8_t &byte = destino[x / 8];
        byte = static_cast<uint8_t>(negro(x, y) == unoEsNegro ? byte | bit : byte & ~bit);
    }
}

} // namespace pdfvrx32
