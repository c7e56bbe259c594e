#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace pdfvrx32 {

// Little-endian byte writer shared by the image formats (all of ours are
// little-endian: BMP, EMF, TIFF "II", PCX).
class SalidaBytes
{
public:
    void u8(uint32_t valor) { m_bytes.push_back(static_cast<uint8_t>(valor)); }
    void u16(uint32_t valor)
    {
        u8(valor);
        u8(valor >> 8);
    }
    void u32(uint32_t valor)
    {
        u16(valor);
        u16(valor >> 16);
    }
    void i32(int32_t valor) { u32(static_cast<uint32_t>(valor)); }
    void anadir(const std::vector<uint8_t> &bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void relleno(std::size_t cuantos) { m_bytes.insert(m_bytes.end(), cuantos, 0); }
    // Appends that many zero bytes and returns where they start, for a
    // writer that fills them in place (valid until the next append).
    uint8_t *ampliar(std::size_t cuantos)
    {
        relleno(cuantos);
        return m_bytes.data() + (m_bytes.size() - cuantos);
    }
    void reservar(std::size_t cuantos) { m_bytes.reserve(cuantos); }

    const std::vector<uint8_t> &bytes() const { return m_bytes; }
    // Hands the bytes over without copying them; the writer is left empty.
    std::vector<uint8_t> tomar() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace pdfvrx32
