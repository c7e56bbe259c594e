#pragma once

#include <cstdint>
#include <vector>

namespace pdfvrx32 {

// A black and white picture, white when made, addressed from the top left.
class MapaBits
{
public:
    MapaBits(int ancho, int alto);

    int ancho() const { return m_ancho; }
    int alto() const { return m_alto; }

    bool negro(int x, int y) const { return m_pixeles[indice(x, y)] != 0; }
    void pintar(int x, int y, bool negro) { m_pixeles[indice(x, y)] = negro ? 1 : 0; }
    // Paints a rectangle of whole pixels, clipped to the picture.
    void rellenar(int x, int y, int ancho, int alto, bool negro);

    // Packs row y one bit per pixel, leftmost pixel in the most significant
    // bit, as every 1-bit image format wants it; the bit is 1 where the pixel
    // is black when unoEsNegro, where it is white otherwise. Only the first
    // ancho() bits of destino are written: the row padding is the caller's.
    void empaquetarFila(int y, bool unoEsNegro, uint8_t *destino) const;

private:
    std::size_t indice(int x, int y) const { return std::size_t(y) * std::size_t(m_ancho) + std::size_t(x); }

    int m_ancho;
    int m_alto;
    std::vector<uint8_t> m_pixeles;
};

} // namespace pdfvrx32
