/*
 * Builds a payload of bytes from a C string. EmpaquetarHuffman compresses the text into a
 * kCabeceraHe3 block, or stores it raw behind kCabeceraHe0 when coding would not shrink it. The
 * codes come from ArbolHuffman and are packed least significant bit first by CodigoEmpaquetado and
 * Bits. EnmascararCarga then XORs the whole block with kClave, and PrepararCarga puts the unmasked
 * kEtiqueta in front.
 */
#include "CargaNube.h"

#include "ArbolHuffman.h"

#include <algorithm>
#include <cstring>

namespace pdfvrx32 {

namespace {

constexpr std::array<uint8_t, 4> kCabeceraHe3 = {'H', 'E', '3', '\r'};
constexpr std::array<uint8_t, 4> kCabeceraHe0 = {'H', 'E', '0', '\r'};

// A code ready to append: its bits in 32-bit pieces, first bit in the least
// significant place, as the packing wants them. Codes are short for any real
// text, but the format allows up to 255 bits.
struct CodigoEmpaquetado
{
    std::vector<uint32_t> piezas;
    unsigned largo = 0;

    // Example: the code 1,0,1 becomes a single piece of value 5 with largo 3. Bits past largo stay
    // zero, which anadir relies on when it ORs whole pieces.
    explicit CodigoEmpaquetado(const ArbolHuffman::Codigo &codigo)
        : piezas((codigo.size() + 31) / 32, 0), largo(static_cast<unsigned>(codigo.size()))
    {
        for (std::size_t i = 0; i < codigo.size(); ++i)
            if (codigo[i])
                piezas[i / 32] |= 1u << (i % 32);
    }
};

// Appends bits to a byte vector, filling each byte from its least significant bit.
class Bits
{
public:
    explicit Bits(CargaNube::Bytes &destino) : m_destino(destino) {}

    void anadir(const CodigoEmpaquetado &codigo)
    {
        unsigned quedan = codigo.largo;
        for (const uint32_t pieza : codigo.piezas) {
            const unsigned bits = quedan < 32 ? quedan : 32;
            // m_pendientes is below 8 between calls, so a 32-bit piece shifted by it fits in 64
            // bits. The pending bits are never overwritten, because the bits above them are still
            // zero.
            m_acumulado |= uint64_t(pieza) << m_pendientes;
            m_pendientes += bits;
            quedan -= bits;
            while (m_pendientes >= 8) {
                m_destino.push_back(static_cast<uint8_t>(m_acumulado));
                m_acumulado >>= 8;
                m_pendientes -= 8;
            }
        }
    }

    // Writes the last, partly filled byte; the next section starts on a fresh one.
    void cerrar()
    {
        if (m_pendientes != 0)
            m_destino.push_back(static_cast<uint8_t>(m_acumulado));
        m_acumulado = 0;
        m_pendientes = 0;
    }

private:
    CargaNube::Bytes &m_destino;
    uint64_t m_acumulado = 0;
    unsigned m_pendientes = 0;
};

void anadirEntero(CargaNube::Bytes &destino, uint32_t valor, int bytes)
{
    // Little-endian: 300 in 4 bytes is written as 2C 01 00 00.
    for (int i = 0; i < bytes; ++i)
        destino.push_back(static_cast<uint8_t>(valor >> (8 * i)));
}

} // namespace

CargaNube::Bytes CargaNube::PrepararCarga(const char *texto)
{
    // A null text is treated as empty, which yields a bare kCabeceraHe0 block.
    const std::size_t longitud = texto ? std::strlen(texto) : 0;
    Bytes bloque = EmpaquetarHuffman(reinterpret_cast<const uint8_t *>(texto), longitud);
    EnmascararCarga(bloque.data(), bloque.size());

    // Sized once and copied into: growing by insert trips a false -Warray-bounds in GCC 12.
    Bytes carga(kEtiqueta.size() + bloque.size());
    std::copy(kEtiqueta.begin(), kEtiqueta.end(), carga.begin());
    std::copy(bloque.begin(), bloque.end(), carga.begin() + std::ptrdiff_t(kEtiqueta.size()));
    return carga;
}

CargaNube::Bytes CargaNube::EmpaquetarHuffman(const uint8_t *bytes, std::size_t longitud)
{
    // Empty input goes straight to the raw form, since there is nothing to count.
    if (longitud == 0)
        return formaHe0(bytes, longitud);

    std::array<uint32_t, 256> frecuencias{};
    for (std::size_t i = 0; i < longitud; ++i)
        ++frecuencias[bytes[i]];
    const ArbolHuffman arbol(frecuencias);

    uint64_t bitsDatos = 0;
    uint16_t simbolos = 0;
    for (int valor = 0; valor < 256; ++valor) {
        const std::size_t largo = arbol.codigo(static_cast<uint8_t>(valor)).size();
        bitsDatos += uint64_t(frecuencias[valor]) * largo;
        if (largo != 0)
            ++simbolos;
    }
    const uint64_t bytesDatos = (bitsDatos + 7) / 8;
    // A text of one distinct byte has an empty code for that byte, so bitsDatos is 0 and the raw
    // form is used. The raw form is also used when the coded data alone would be longer than the
    // text.
    if (bytesDatos == 0 || longitud < bytesDatos)
        return formaHe0(bytes, longitud);

    uint8_t control = 0;
    // The XOR of every input byte is stored as a check value after the header.
    for (std::size_t i = 0; i < longitud; ++i)
        control ^= bytes[i];

    Bytes bloque(kCabeceraHe3.begin(), kCabeceraHe3.end());
    bloque.push_back(control);
    anadirEntero(bloque, static_cast<uint32_t>(longitud), 4);
    anadirEntero(bloque, simbolos, 2);
    // The table lists each coded byte value with its code length, in value order; simbolos gives
    // its entry count.
    for (int valor = 0; valor < 256; ++valor) {
        const std::size_t largo = arbol.codigo(static_cast<uint8_t>(valor)).size();
        if (largo != 0) {
            bloque.push_back(static_cast<uint8_t>(valor));
            bloque.push_back(static_cast<uint8_t>(largo));
        }
    }

    std::vector<CodigoEmpaquetado> codigos;
    codigos.reserve(256);
    for (int valor = 0; valor < 256; ++valor)
        codigos.emplace_back(arbol.codigo(static_cast<uint8_t>(valor)));
    // The reserve leaves room for the worst-case code bits: 256 codes of up to 255 bits, at most
    // 32 bytes each.
    bloque.reserve(bloque.size() + 256 * 32 + std::size_t(bytesDatos));
    Bits bits(bloque);
    for (const CodigoEmpaquetado &codigo : codigos)
        bits.anadir(codigo);
    // All code bits are packed first and closed to a byte, then the data in input order and closed
    // again.
    bits.cerrar();
    for (std::size_t i = 0; i < longitud; ++i)
        bits.anadir(codigos[bytes[i]]);
    bits.cerrar();
    return bloque;
}

void CargaNube::EnmascararCarga(uint8_t *bytes, std::size_t longitud)
{
    // The index is wrapped with a mask, which cycles through the whole key only if kClave's size
    // is a power of two. Applying the XOR twice restores the bytes.
    for (std::size_t i = 0; i < longitud; ++i)
        bytes[i] ^= kClave[i & (kClave.size() - 1)];
}

CargaNube::Bytes CargaNube::formaHe0(const uint8_t *bytes, std::size_t longitud)
{
    Bytes bloque(kCabeceraHe0.size() + longitud);
    std::copy(kCabeceraHe0.begin(), kCabeceraHe0.end(), bloque.begin());
    // The check skips the copy for empty input, where bytes may be null.
    if (longitud != 0)
        std::copy(bytes, bytes + longitud, bloque.begin() + std::ptrdiff_t(kCabeceraHe0.size()));
    return bloque;
}

} // namespace pdfvrx32
