#include "SimboloPdf417.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <zint.h>

namespace pdfvrx32 {

namespace {

struct BorrarSimbolo
{
    void operator()(zint_symbol *simbolo) const { ZBarcode_Delete(simbolo); }
};

int palabrasCorreccion(int nivel)
{
    return 2 << nivel;
}

} // namespace

std::size_t SimboloPdf417::palabrasDatosMaximas(std::size_t bytes)
{
    // Byte compaction: 5 codewords per 6 bytes, 1 per leftover byte, plus the
    // latch and the length descriptor. zint 2.11 may spend a few more on
    // switches to text compaction; the level chosen here is checked after.
    return 2 + (bytes / 6) * 5 + bytes % 6;
}

int SimboloPdf417::nivelDiezPorCiento(std::size_t palabrasDatos)
{
    int nivel = 0;
    while (nivel < 8 && std::size_t(palabrasCorreccion(nivel)) * 9 < palabrasDatos)
        ++nivel;
    return nivel;
}

SimboloPdf417::Codificacion SimboloPdf417::intentar(const std::vector<uint8_t> &datos, int columnas, int nivel)
{
    std::unique_ptr<zint_symbol, BorrarSimbolo> simbolo(ZBarcode_Create());
    if (!simbolo)
        return Codificacion::AjustesRechazados;
    simbolo->symbology = BARCODE_PDF417;
    simbolo->input_mode = DATA_MODE;
    simbolo->option_1 = nivel;
    simbolo->option_2 = columnas;
    // Without this zint quietly adds columns when the rows run out, and the
    // symbol would no longer fit the space the caller planned for.
    simbolo->warn_level = WARN_FAIL_ALL;

    const int error = ZBarcode_Encode(simbolo.get(), datos.data(), static_cast<int>(datos.size()));
    // With the columns already checked, a refused option is zint wanting more
    // columns than asked for: the data does not fit.
    if (error == ZINT_ERROR_TOO_LONG || error == ZINT_ERROR_INVALID_OPTION)
        return Codificacion::NoCabe;
    if (error != 0)
        return Codificacion::AjustesRechazados;

    m_filas = simbolo->rows;
    m_modulosAncho = simbolo->width;
    m_nivelCorreccion = nivel;
    m_bytesFila = (std::size_t(m_modulosAncho) + 7) / 8;
    m_modulos.resize(std::size_t(m_filas) * m_bytesFila);
    for (int fila = 0; fila < m_filas; ++fila)
        std::memcpy(m_modulos.data() + std::size_t(fila) * m_bytesFila, simbolo->encoded_data[fila], m_bytesFila);
    return Codificacion::Correcto;
}

void SimboloPdf417::vaciar()
{
    m_filas = 0;
    m_modulosAncho = 0;
    m_nivelCorreccion = 0;
    m_bytesFila = 0;
    m_modulos.clear();
}

SimboloPdf417::Codificacion SimboloPdf417::codificarConNivel(const std::vector<uint8_t> &datos, int columnas, int nivel)
{
    vaciar();
    if (columnas < 1 || columnas > kMaximoColumnas || nivel < 0 || nivel > 8)
        return Codificacion::AjustesRechazados;
    return intentar(datos, columnas, nivel);
}

SimboloPdf417::Codificacion SimboloPdf417::codificar(const std::vector<uint8_t> &datos, int columnas)
{
    vaciar();
    if (columnas < 1 || columnas > kMaximoColumnas)
        return Codificacion::AjustesRechazados;

    const int deseado = nivelDiezPorCiento(palabrasDatosMaximas(datos.size()));
    Codificacion resultado = intentar(datos, columnas, deseado);

    // Padding belongs to the symbol too: raise the level while the correction
    // is short of a tenth, keeping the last symbol that fitted.
    for (int nivel = deseado + 1; resultado == Codificacion::Correcto && nivel <= 8; ++nivel) {
        if (palabrasCorreccion(m_nivelCorreccion) * 10 >= m_filas * columnas)
            break;
        const SimboloPdf417 anterior = *this;
        if (intentar(datos, columnas, nivel) != Codificacion::Correcto) {
            *this = anterior;
            break;
        }
    }

    // A full chunk needs more codewords than a symbol holds beside a tenth of
    // correction (928 at most, error correction included): less correction
    // reads as well on a clean print, and beats refusing to print. zint
    // refuses more than 928 codewords before it computes any correction, so
    // a level refused on the way down costs a fraction of the one accepted.
    for (int nivel = deseado - 1; resultado == Codificacion::NoCabe && nivel >= kNivelMinimo; --nivel)
        resultado = intentar(datos, columnas, nivel);
    if (resultado != Codificacion::Correcto)
        vaciar();
    return resultado;
}

} // namespace pdfvrx32
