#pragma once

#include <cstdint>
#include <vector>

namespace pdfvrx32 {

// A PDF417 symbol as a grid of modules, made by libzint.
class SimboloPdf417
{
public:
    enum class Resultado { Correcto, NoCabe, AjustesRechazados };

    static constexpr int kMaximoColumnas = 30;

    // Encodes the bytes with the given data columns and automatic rows. The
    // error correction level is the lowest whose codewords are at least a
    // tenth of the symbol; when that does not fit, the level steps down, but
    // never below the minimum that ISO/IEC 15438 recommends for the data size.
    Resultado codificar(const std::vector<uint8_t> &datos, int columnas);

    int filas() const { return m_filas; }
    int modulosAncho() const { return m_modulosAncho; }
    int nivelCorreccion() const { return m_nivelCorreccion; }
    bool negro(int fila, int modulo) const
    {
        return m_modulos[std::size_t(fila) * std::size_t(m_modulosAncho) + std::size_t(modulo)] != 0;
    }

private:
    static std::size_t palabrasDatosMaximas(std::size_t bytes);
    static int nivelDiezPorCiento(std::size_t palabrasDatos);
    static int nivelRecomendado(std::size_t palabrasDatos);

    Resultado intentar(const std::vector<uint8_t> &datos, int columnas, int nivel);

    int m_filas = 0;
    int m_modulosAncho = 0;
    int m_nivelCorreccion = 0;
    std::vector<uint8_t> m_modulos;
};

} // namespace pdfvrx32
