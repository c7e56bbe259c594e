#pragma once

#include "MapaBits.h"

#include <cstdint>
#include <vector>

namespace pdfvrx32 {

// Baseline bilevel TIFF, uncompressed, one strip.
class EscritorTiff
{
public:
    static std::vector<uint8_t> codificar(const MapaBits &imagen, int ppp);
};

} // namespace pdfvrx32
