#include "EscritorPcx.h"

#include "SalidaBytes.h"

#include <algorithm>

namespace pdfvrx32 {

namespace {

// Runs never cross a scan line, which some readers insist on.
void comprimirFila(SalidaBytes &salida, const std::vector<uint8_t> &fila)
{
    std::size_t i = 0;
    while (i < fila.size()) {
        const uint8_t valor = fila[i];
        std::size_t repeticiones = 1;
        while (i + repeticiones < fila.size() && fila[i + repeticiones] == valor && repeticiones < 63)
            ++repeticiones;
        if (repeticiones > 1 || valor >= 0xC0)
            salida.u8(0xC0 | uint32_t(repeticiones));
        salida.u8(valor);
        i += repeticiones;
    }
}

} // namespace

std::vector<uint8_t> EscritorPcx::codificar(const MapaBits &imagen, int ppp)
{
    // Bytes per line must be even.
    const uint32_t porFila = ((uint32_t(imagen.ancho()) + 15) / 16) * 2;

    SalidaBytes salida;
    salida.u8(10); // maker
    salida.u8(5);  // version
    salida.u8(1);  // run-length coding
    salida.u8(1);  // bits per pixel
    salida.u16(0);
    salida.u16(0);
    salida.u16(uint32_t(imagen.ancho() - 1));
    salida.u16(uint32_t(imagen.alto() - 1));
    salida.u16(uint32_t(ppp));
    salida.u16(uint32_t(ppp));
    // Header palette: index 0 black, index 1 white, the rest unused.
    salida.relleno(3);
    salida.u8(255);
    salida.u8(255);
    salida.u8(255);
    salida.relleno(48 - 6);
    salida.u8(0);  // reserved
    salida.u8(1);  // planes
    salida.u16(porFila);
    salida.u16(1); // palette is colour/monochrome
    salida.u16(0);
    salida.u16(0);
    salida.relleno(54);

    std::vector<uint8_t> fila(porFila);
    for (int y = 0; y < imagen.alto(); ++y) {
        // Set bits are white; the padding past the width stays white too.
        std::fill(fila.begin(), fila.end(), uint8_t(0xFF));
        imagen.empaquetarFila(y, false, fila.data());
        comprimirFila(salida, fila);
    }
    return salida.tomar();
}

} // namespace pdfvrx32
