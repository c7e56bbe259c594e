/*
 * Turns a printer resolution into an effective resolution and a module width in pixels, then
 * converts module counts to tenths of a millimetre.
 */
#include "ModuloImpresion.h"

#include <cmath>
#include <limits>

namespace pdfvrx32 {

ModuloImpresion::ModuloImpresion(int resolucionEfectiva, int pixelesModulo)
    : m_resolucionEfectiva(resolucionEfectiva), m_pixelesModulo(pixelesModulo)
{
}

ModuloImpresion ModuloImpresion::CalcularModulo(int resolucion)
{
    int efectiva = resolucion;
    // Halves resolutions of 600 and above until they are below 600: both 1200 and 600 become 300.
    while (efectiva >= 600)
        efectiva /= 2;

    int pixeles = 10;
    // Takes the smallest n whose width in whole thousandths of an inch reaches 10: at 300 dpi, 3 *
    // 1000 / 300 = 10 gives 3 pixels; if no n up to 9 qualifies, 10 is used.
    for (int n = 1; n <= 9; ++n) {
        if (n * 1000 / efectiva >= 10) {
            pixeles = n;
            break;
        }
    }
    return ModuloImpresion(efectiva, pixeles);
}

int16_t ModuloImpresion::decimasMilimetro(float modulos) const
{
    // Tenths of a millimetre per module: at 300 dpi and 3 pixels, (1000 / 300) * 3 * 0.254 = 2.54.
    const float factor = (1000.0f / float(m_resolucionEfectiva)) * float(m_pixelesModulo) * 0.254f;
    // nearbyint follows the default rounding mode, which rounds halves to even.
    const float decimas = std::nearbyint(modulos * factor);
    // Lengths beyond 32767 tenths saturate to that value.
    if (decimas > float(std::numeric_limits<int16_t>::max()))
        return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(decimas);
}

} // namespace pdfvrx32
