#pragma once

#include <string_view>

namespace pdfvrx32 {

// The default printer's resolution, read from the print system.
class ImpresoraPredeterminada
{
public:
    // Dots per inch across the page, or 0 when there is no default printer or
    // its resolution cannot be read.
    static int CalidadImpresoraPredeterminada();

    // Reads "300", "600dpi", "600x1200dpi" or "118dpcm"; 0 for anything else.
    static int leerResolucion(std::string_view texto);
};

} // namespace pdfvrx32
