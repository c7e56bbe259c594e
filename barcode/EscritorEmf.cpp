/*
 * Wraps a MapaBits in an Enhanced Metafile of three records. A 108-byte header comes first, then
 * one StretchDIBits record carrying the BMP info header, palette and bottom-up rows from
 * EscritorBmp, then the 20-byte end record. The sizes in the header and in the StretchDIBits
 * record are computed up front from the DIB parts, so they must stay in step with what is
 * appended. ppp sets both the physical frame and the reference device size.
 */
#include "EscritorEmf.h"

#include "EscritorBmp.h"
#include "SalidaBytes.h"

#include <cmath>

namespace pdfvrx32 {

namespace {

constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmrEof = 14;
constexpr uint32_t kEmrStretchDiBits = 81;
constexpr uint32_t kFirmaEmf = 0x464D4520; // " EMF"
constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr uint32_t kTamanoCabecera = 108;
constexpr uint32_t kTamanoStretch = 80;
constexpr uint32_t kTamanoEof = 20;

// Reference device: an A4 page at the picture's resolution.
constexpr int kA4AnchoMm = 210;
constexpr int kA4AltoMm = 297;

// Pixels to hundredths of a millimetre, so ppp must be positive: 300 pixels at 300 dpi give
// lround(300 * 2540 / 300) = 2540.
int32_t centesimasMm(int pixeles, int ppp)
{
    return static_cast<int32_t>(std::lround(pixeles * 2540.0 / ppp));
}

} // namespace

std::vector<uint8_t> EscritorEmf::codificar(const MapaBits &imagen, int ppp)
{
    const std::vector<uint8_t> cabeceraDib = EscritorBmp::cabeceraDib(imagen, ppp);
    const std::vector<uint8_t> pixeles = EscritorBmp::pixelesDib(imagen);
    // The StretchDIBits record is its 80 fixed bytes, then the 48-byte DIB header with palette,
    // then the packed rows.
    const uint32_t tamanoStretch = kTamanoStretch + uint32_t(cabeceraDib.size() + pixeles.size());
    const uint32_t tamanoTotal = kTamanoCabecera + tamanoStretch + kTamanoEof;
    // Inclusive right and bottom edges: a 100-pixel-wide picture spans 0..99.
    const int32_t derecha = imagen.ancho() - 1;
    const int32_t abajo = imagen.alto() - 1;
    // The reference device is an A4 page in pixels at ppp: at 300 dpi, 210 / 25.4 * 300 rounds to
    // 2480 wide and 297 mm rounds to 3508 high.
    const auto dispositivoAncho = static_cast<int32_t>(std::lround(kA4AnchoMm / 25.4 * ppp));
    const auto dispositivoAlto = static_cast<int32_t>(std::lround(kA4AltoMm / 25.4 * ppp));

    SalidaBytes salida;
    salida.u32(kEmrHeader);
    salida.u32(kTamanoCabecera);
    // Bounds in device pixels, inclusive.
    salida.i32(0);
    salida.i32(0);
    salida.i32(derecha);
    salida.i32(abajo);
    // Frame in hundredths of a millimetre, inclusive.
    salida.i32(0);
    salida.i32(0);
    salida.i32(centesimasMm(imagen.ancho(), ppp) - 1);
    salida.i32(centesimasMm(imagen.alto(), ppp) - 1);
    salida.u32(kFirmaEmf);
    salida.u32(0x00010000); // version
    salida.u32(tamanoTotal);
    // Header, StretchDIBits and end: the count must match the records written below.
    salida.u32(3);          // records
    salida.u16(1);          // handles (the reserved one)
    salida.u16(0);
    salida.u32(0);          // no description
    salida.u32(0);
    salida.u32(0);          // no palette
    salida.i32(dispositivoAncho);
    salida.i32(dispositivoAlto);
    salida.i32(kA4AnchoMm);
    salida.i32(kA4AltoMm);
    salida.u32(0);          // no pixel format
    salida.u32(0);
    salida.u32(0);          // no OpenGL
    // Reference device size in micrometres.
    salida.i32(kA4AnchoMm * 1000);
    salida.i32(kA4AltoMm * 1000);

    salida.u32(kEmrStretchDiBits);
    salida.u32(tamanoStretch);
    // Bounds of this record, the same inclusive rectangle as the header's.
    salida.i32(0);
    salida.i32(0);
    salida.i32(derecha);
    salida.i32(abajo);
    salida.i32(0); // destination x, y
    salida.i32(0);
    salida.i32(0); // source x, y, width, height
    salida.i32(0);
    salida.i32(imagen.ancho());
    salida.i32(imagen.alto());
    // Offsets count from the start of the record: the DIB header sits right after the 80 fixed
    // bytes and the pixels right after that header.
    salida.u32(kTamanoStretch);
    salida.u32(uint32_t(cabeceraDib.size()));
    salida.u32(kTamanoStretch + uint32_t(cabeceraDib.size()));
    salida.u32(uint32_t(pixeles.size()));
    salida.u32(0); // colours given as RGB
    salida.u32(kSrcCopy);
    // Destination size equals source size, so each picture pixel maps to one device pixel.
    salida.i32(imagen.ancho());
    salida.i32(imagen.alto());
    salida.anadir(cabeceraDib);
    salida.anadir(pixeles);

    salida.u32(kEmrEof);
    salida.u32(kTamanoEof);
    salida.u32(0);  // no palette entries
    // 16 is the offset just past the record's four leading 32-bit fields; the last field repeats
    // the record size.
    salida.u32(16); // where they would start
    salida.u32(kTamanoEof);
    return salida.tomar();
}

} // namespace pdfvrx32
