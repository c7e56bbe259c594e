#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pdfvrx32 {

// The payload of a dot cloud: the tag in clear followed by the packed block
// (HE3 Huffman form, or HE0 with the bytes unchanged) scrambled with the key.
// README.md describes the format for whoever writes a reader.
class CargaNube
{
public:
    using Bytes = std::vector<uint8_t>;

    static constexpr std::string_view kEtiqueta = "VRXC01E01";
    // Shared with every reader of the printed dot clouds: never change it.
    // Picked by measurement: with it zint's compaction of typical payloads
    // wastes the fewest codewords (see README.md).
    static constexpr std::array<uint8_t, 4> kClave = {0x7F, 0x37, 0x6D, 0x2F};

    // Packs the text up to its first zero byte; a null pointer counts as empty.
    static Bytes PrepararCarga(const char *texto);
    static Bytes EmpaquetarHuffman(const uint8_t *bytes, std::size_t longitud);
    static void EnmascararCarga(uint8_t *bytes, std::size_t longitud);

private:
    static Bytes formaHe0(const uint8_t *bytes, std::size_t longitud);
};

} // namespace pdfvrx32
