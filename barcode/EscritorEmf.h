#pragma once

#include "MapaBits.h"

#include <cstdint>
#include <vector>

namespace pdfvrx32 {

// Enhanced Metafile holding the picture as one stretched device-independent
// bitmap: a header, one StretchDIBits record and the end record.
class EscritorEmf
{
public:
    static std::vector<uint8_t> codificar(const MapaBits &imagen, int ppp);
};

} // namespace pdfvrx32
