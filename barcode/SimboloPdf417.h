#pragma once

#include <cstdint>
#include <vector>

namespace pdfvrx32 {

// A PDF417 symbol as a grid of modules, made by libzint.
class SimboloPdf417
{
public:
    enum class Codificacion { Correcto, NoCabe, AjustesRechazados };

    static constexpr int kMaximoColumnas = 30;
    // The lowest error correction level a symbol may step down to (16
    // codewords): full chunks of varied names need it at 14 columns, see README.md.
    static constexpr int kNivelMinimo = 3;

    // Encodes the bytes with the given data columns and automatic rows. The
    // error correction level is the lowest whose codewords are at least a
    // tenth of the symbol; when that does not fit, the level steps down as
    // far as kNivelMinimo. NoCabe means no symbol of those columns holds the
    // data even then.
    Codificacion codificar(const std::vector<uint8_t> &datos, int columnas);
    // The same at one given level, without stepping.
    Codificacion codificarConNivel(const std::vector<uint8_t> &datos, int columnas, int nivel);

    int filas() const { return m_filas; }
    int modulosAncho() const { return m_modulosAncho; }
    int nivelCorreccion() const { return m_nivelCorreccion; }
    bool negro(int fila, int modulo) const { return (this->fila(fila)[modulo / 8] >> (unsigned(modulo) % 8)) & 1u; }
    // A row as zint gives it: 8 modules a byte, the leftmost in the least
    // significant bit, 1 black.
    const uint8_t *fila(int fila) const { return m_modulos.data() + std::size_t(fila) * m_bytesFila; }

private:
    static std::size_t palabrasDatosMaximas(std::size_t bytes);
    static int nivelDiezPorCiento(std::size_t palabrasDatos);

    Codificacion intentar(const std::vector<uint8_t> &datos, int columnas, int nivel);
    void vaciar();

    int m_filas = 0;
    int m_modulosAncho = 0;
    int m_nivelCorreccion = 0;
    std::size_t m_bytesFila = 0;
    std::vector<uint8_t> m_modulos;
};

} // namespace pdfvrx32
