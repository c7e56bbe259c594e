/*
 * Writes a MapaBits as a 1-bit BMP. codificar emits the 14-byte file header, then the 40-byte info
 * header and two-entry palette from cabeceraDib, then the packed rows straight after them.
 * cabeceraDib and pixelesDib give the same header and pixels separately, for embedding elsewhere.
 * Rows are stored bottom-up and inverted, so a set bit selects palette index 1, white.
 */
#include "EscritorBmp.h"

#include "SalidaBytes.h"

#include <cmath>

namespace pdfvrx32 {

namespace {

constexpr uint32_t kCabeceraFichero = 14;
constexpr uint32_t kCabeceraInfo = 40;
constexpr uint32_t kPaleta = 2 * 4;

uint32_t bytesPorFila(int ancho)
{
    // Rows are padded to a multiple of 32 bits: a width of 100 pixels needs 13 bytes and is stored
    // in 16.
    return ((uint32_t(ancho) + 31) / 32) * 4;
}

} // namespace

std::vector<uint8_t> EscritorBmp::cabeceraDib(const MapaBits &imagen, int ppp)
{
    // Pixels per metre from dots per inch: 300 dpi gives lround(300 / 0.0254) = 11811.
    const auto porMetro = static_cast<uint32_t>(std::lround(ppp / 0.0254));
    SalidaBytes salida;
    salida.u32(kCabeceraInfo);
    salida.i32(imagen.ancho());
    salida.i32(imagen.alto()); // positive: rows stored bottom-up
    salida.u16(1);             // planes
    salida.u16(1);             // bits per pixel
    salida.u32(0);             // BI_RGB
    salida.u32(uint32_t(tamanoPixeles(imagen)));
    salida.u32(porMetro);
    salida.u32(porMetro);
    salida.u32(2); // colours used
    salida.u32(2); // important colours
    // Index 0 black, index 1 white, as blue, green, red, reserved.
    salida.u32(0x00000000);
    salida.u32(0x00FFFFFF);
    return salida.tomar();
}

void EscritorBmp::empaquetarDib(const MapaBits &imagen, uint8_t *destino)
{
    const uint32_t fila = bytesPorFila(imagen.ancho());
    for (int y = 0; y < imagen.alto(); ++y)
        imagen.empaquetarFila(y, false, destino + std::size_t(imagen.alto() - 1 - y) * fila);
}

std::vector<uint8_t> EscritorBmp::pixelesDib(const MapaBits &imagen)
{
    std::vector<uint8_t> bits(tamanoPixeles(imagen), 0);
    empaquetarDib(imagen, bits.data());
    return bits;
}

std::size_t EscritorBmp::tamanoPixeles(const MapaBits &imagen)
{
    return std::size_t(bytesPorFila(imagen.ancho())) * std::size_t(imagen.alto());
}

std::vector<uint8_t> EscritorBmp::codificar(const MapaBits &imagen, int ppp)
{
    const std::vector<uint8_t> cabecera = cabeceraDib(imagen, ppp);
    const std::size_t pixeles = tamanoPixeles(imagen);
    // Pixels start after 14 + 40 + 8 = 62 bytes.
    const uint32_t inicioPixeles = kCabeceraFichero + kCabeceraInfo + kPaleta;

    // One buffer of the file's size, the rows packed straight into it.
    SalidaBytes salida;
    salida.reservar(inicioPixeles + pixeles);
    salida.u8('B');
    salida.u8('M');
    // File size, then the two reserved 16-bit fields written as one zero 32-bit word, then the
    // pixel offset.
    salida.u32(inicioPixeles + uint32_t(pixeles));
    salida.u32(0);
    salida.u32(inicioPixeles);
    salida.anadir(cabecera);
    empaquetarDib(imagen, salida.ampliar(pixeles));
    return salida.tomar();
}

} // namespace pdfvrx32
