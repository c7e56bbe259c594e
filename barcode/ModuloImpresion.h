#pragma once

#include <cstdint>

namespace pdfvrx32 {

// Effective resolution and module size for a printer resolution: the module
// is the fewest whole printer pixels that still measure 10 thousandths of an
// inch, so that scanners resolve it.
class ModuloImpresion
{
public:
    static ModuloImpresion CalcularModulo(int resolucion);

    int resolucionEfectiva() const { return m_resolucionEfectiva; }
    int pixelesModulo() const { return m_pixelesModulo; }

    // Length of a number of modules in tenths of a millimetre, rounded half to even.
    int16_t decimasMilimetro(float modulos) const;

private:
    ModuloImpresion(int resolucionEfectiva, int pixelesModulo);

    int m_resolucionEfectiva;
    int m_pixelesModulo;
};

} // namespace pdfvrx32
