#pragma once

#include "MapaBits.h"

#include <cstdint>
#include <vector>

namespace pdfvrx32 {

// Monochrome PCX (version 5, one plane, run-length coded).
class EscritorPcx
{
public:
    static std::vector<uint8_t> codificar(const MapaBits &imagen, int ppp);
};

} // namespace pdfvrx32
