#pragma once

#include "MapaBits.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pdfvrx32 {

// 1-bit BMP: a two-entry palette keeps black and white exact at the smallest size.
class EscritorBmp
{
public:
    // ppp: resolution stored in the header, 0 when it means nothing.
    static std::vector<uint8_t> codificar(const MapaBits &imagen, int ppp);

    // The device-independent bitmap without the file header, as a metafile embeds it.
    static std::vector<uint8_t> cabeceraDib(const MapaBits &imagen, int ppp);
    static std::vector<uint8_t> pixelesDib(const MapaBits &imagen);

private:
    static std::size_t tamanoPixeles(const MapaBits &imagen);
    // Rows bottom-up, padded to 4 bytes, into a zeroed area of tamanoPixeles().
    static void empaquetarDib(const MapaBits &imagen, uint8_t *destino);
};

} // namespace pdfvrx32
