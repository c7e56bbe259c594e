#pragma once

#include <cstdint>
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

    const std::vector<uint8_t> &bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace pdfvrx32
