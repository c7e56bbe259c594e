#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pdfvrx32 {

// Huffman tree over byte values built with the exact pairing order that the
// readers of our dot clouds reproduce: changing a tie-break changes the codes.
class ArbolHuffman
{
public:
    // Code of one byte value: its bits from the root down, 0 left, 1 right.
    using Codigo = std::vector<uint8_t>;

    explicit ArbolHuffman(const std::array<uint32_t, 256> &frecuencias);

    const Codigo &codigo(uint8_t valor) const { return m_codigos[valor]; }

private:
    static constexpr int kNinguno = -1;

    struct Nodo
    {
        uint32_t peso = 0;
        uint8_t valor = 0;
        int izquierdo = kNinguno;
        int derecho = kNinguno;
        int padre = kNinguno;
    };

    void unirDosMenores();
    void asignarCodigos(std::size_t hojas);

    std::vector<Nodo> m_nodos;
    // Indices of the nodes without a parent, in index order: the pairing
    // scans only these, in the order a scan of every node would meet them.
    std::vector<int> m_sinPadre;
    std::array<Codigo, 256> m_codigos;
};

} // namespace pdfvrx32
