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

} // namespace pdfvrx32
