#pragma once

#include <cstdint>
#include <vector>

namespace pdfvrx32 {

// A black and white picture, white when made, addressed from the top left.
// Held as the 1-bit image formats want it (one bit per pixel, leftmost pixel
// in the most significant bit, each row starting on a fresh byte), so that
// writing a row is a copy, not a walk over its pixels.
class MapaBits
{
public:
    MapaBits(int ancho, int alto);

    int ancho() const { return m_ancho; }
    int alto() const { return m_alto; }

    bool negro(int x, int y) const { return (m_bits[indice(x, y)] & mascara(x)) != 0; }
    void pintar(int x, int y, bool negro);
    // Paints a rectangle of whole pixels, clipped to the picture.
    void rellenar(int x, int y, int ancho, int alto, bool negro);
    // Makes row destino a copy of row origen: bands of equal rows are drawn once.
    void copiarFila(int origen, int destino);
    // Bytes of a packed row, and a whole row written at once from bytes
    // packed that way (bit 1 black); bits past the width are ignored.
    std::size_t bytesFila() const { return m_bytesFila; }
    void escribirFila(int y, const uint8_t *bits);

    // Packs row y one bit per pixel, leftmost pixel in the most significant
    // bit, as every 1-bit image format wants it; the bit is 1 where the pixel
    // is black when unoEsNegro, where it is white otherwise. Only the first
    // ancho() bits of destino are written: the row padding is the caller's.
    void empaquetarFila(int y, bool unoEsNegro, uint8_t *destino) const;

private:
    std::size_t indice(int x, int y) const { return std::size_t(y) * m_bytesFila + std::size_t(x) / 8; }
    static uint8_t mascara(int x) { return static_cast<uint8_t>(0x80u >> (unsigned(x) % 8)); }
    void rellenarTramo(uint8_t *fila, int x0, int x1, bool negro);

    int m_ancho;
    int m_alto;
    std::size_t m_bytesFila;
    // Bit 1 is black; bits past the width stay 0.
    std::vector<uint8_t> m_bits;
};

} // namespace pdfvrx32
