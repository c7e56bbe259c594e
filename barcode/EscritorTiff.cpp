/*
 * Writes a MapaBits as a little-endian baseline TIFF. The 8-byte header points to one 12-entry
 * directory at offset 8, the single resolution rational follows the directory, and the
 * uncompressed rows follow as one strip. Every offset is fixed arithmetic on the entry count, so
 * adding an entry means raising kEntradas.
 */
#include "EscritorTiff.h"

#include "SalidaBytes.h"

namespace pdfvrx32 {

namespace {

enum Tipo : uint16_t { kShort = 3, kLong = 4, kRational = 5 };

// Writes one directory entry of count 1 with its value inline; a SHORT fills the first two bytes
// of the four-byte value field plus zero padding, and a RATIONAL's value is the offset of its
// eight data bytes.
void entrada(SalidaBytes &salida, uint16_t etiqueta, Tipo tipo, uint32_t valor)
{
    salida.u16(etiqueta);
    salida.u16(tipo);
    salida.u32(1);
    if (tipo == kShort) {
        salida.u16(valor);
        salida.u16(0);
    } else {
        salida.u32(valor);
    }
}

} // namespace

std::vector<uint8_t> EscritorTiff::codificar(const MapaBits &imagen, int ppp)
{
    constexpr uint16_t kEntradas = 12;
    const uint32_t porFila = (uint32_t(imagen.ancho()) + 7) / 8;
    const uint32_t bytesPixeles = porFila * uint32_t(imagen.alto());
    const uint32_t inicioDirectorio = 8;
    // 8 + 2 for the count + 12 * 12 + 4 for the next-directory offset = 158, so the rational sits
    // at 158 and the pixels start at 166.
    const uint32_t inicioResolucion = inicioDirectorio + 2 + kEntradas * 12 + 4;
    const uint32_t inicioPixeles = inicioResolucion + 8;

    SalidaBytes salida;
    salida.u8('I');
    salida.u8('I');
    salida.u16(42);
    salida.u32(inicioDirectorio);

    // Entries in ascending tag order, as readers may require.
    salida.u16(kEntradas);
    entrada(salida, 256, kLong, uint32_t(imagen.ancho()));
    entrada(salida, 257, kLong, uint32_t(imagen.alto()));
    entrada(salida, 258, kShort, 1);   // bits per sample
    entrada(salida, 259, kShort, 1);   // no compression
    // With white as zero, rows packed with bit 1 for black match the stored picture as it is.
    entrada(salida, 262, kShort, 0);   // white is zero
    entrada(salida, 273, kLong, inicioPixeles);
    entrada(salida, 277, kShort, 1);   // samples per pixel
    entrada(salida, 278, kLong, uint32_t(imagen.alto()));
    entrada(salida, 279, kLong, bytesPixeles);
    // X and Y resolution share the one rational, ppp / 1.
    entrada(salida, 282, kRational, inicioResolucion);
    entrada(salida, 283, kRational, inicioResolucion);
    entrada(salida, 296, kShort, 2);   // resolution in inches
    salida.u32(0);                     // no further directory

    salida.u32(uint32_t(ppp));
    salida.u32(1);

    uint8_t *pixeles = salida.ampliar(bytesPixeles);
    for (int y = 0; y < imagen.alto(); ++y)
        imagen.empaquetarFila(y, true, pixeles + std::size_t(y) * porFila);
    return salida.tomar();
}

} // namespace pdfvrx32
