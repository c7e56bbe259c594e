/*
 * Draws a text as a Code 39 bar pattern one pixel high. dibujar wraps the upper-cased text in
 * start and stop asterisks and looks each character up through PatronCode39, in a table indexed
 * from code 32. It paints each pattern's nine elements alternately as bar and space, wide elements
 * three pixels and narrow ones one, then adds a one-pixel gap. Each pattern has three wide and six
 * narrow elements, so 3*3 + 6 + 1 = 16 pixels per character, the width kPixelesPorCaracter sizes
 * the picture with.
 */
#include "CodigoBarras39.h"

#include <array>
#include <string>
#include <utility>

namespace pdfvrx32 {

namespace {

constexpr int kPrimerCodigo = 32;
constexpr int kUltimoCodigo = 90;

// Indexed by character code minus 32; characters outside Code 39 stay empty.
constexpr std::array<std::string_view, kUltimoCodigo - kPrimerCodigo + 1> kPatrones = {
    "011000100", // space
    "", "", "",
    "010101000", // $
    "000101010", // %
    "", "", "", "",
    "010010100", // *
    "010001010", // +
    "",
    "010000101", // -
    "110000100", // .
    "010100010", // /
    "000110100", "100100001", "001100001", "101100000", "000110001", // 0-4
    "100110000", "001110000", "000100101", "100100100", "001100100", // 5-9
    "", "", "", "", "", "", "",
    "100001001", "001001001", "101001000", "000011001", "100011000", // A-E
    "001011000", "000001101", "100001100", "001001100", "000011100", // F-J
    "100000011", "001000011", "101000010", "000010011", "100010010", // K-O
    "001010010", "000000111", "100000110", "001000110", "000010110", // P-T
    "110000001", "011000001", "111000000", "010010001", "110010000", // U-Y
    "011010000",                                                     // Z
};

constexpr int kNarrow = 1;
constexpr int kWide = 3;

} // namespace

std::string_view CodigoBarras39::PatronCode39(char caracter)
{
    // Going through unsigned char keeps bytes above 127 positive, so they fall outside 32..90 and
    // get an empty pattern instead of a negative index.
    const int codigo = static_cast<unsigned char>(caracter);
    if (codigo < kPrimerCodigo || codigo > kUltimoCodigo)
        return {};
    return kPatrones[std::size_t(codigo - kPrimerCodigo)];
}

CodigoBarras39::Dibujo CodigoBarras39::dibujar(std::string_view texto)
{
    std::string simbolo = "*";
    for (const char c : texto)
        simbolo += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    simbolo += '*';

    Dibujo dibujo;
    // The width is the symbol length times 16: for "AB" the symbol "*AB*" gives 64 pixels.
    MapaBits imagen(static_cast<int>(simbolo.size()) * kPixelesPorCaracter, 1);
    int x = 0;
    for (std::size_t posicion = 0; posicion < simbolo.size(); ++posicion) {
        const std::string_view patron = PatronCode39(simbolo[posicion]);
        // The position is 1-based in the text because the leading '*' takes index 0 of simbolo, so
        // a bad first character of the text is reported as 1; on failure imagen stays empty.
        if (patron.empty()) {
            dibujo.caracterInvalido = static_cast<int>(posicion);
            return dibujo;
        }
        bool barra = false;
        for (const char elemento : patron) {
            // Toggling before each element makes elements 1, 3, 5, 7 and 9 bars and the others
            // spaces, so every pattern starts and ends with a bar.
            barra = !barra;
            const int ancho = elemento == '1' ? kWide : kNarrow;
            imagen.rellenar(x, 0, ancho, 1, barra);
            x += ancho;
        }
        // The inter-character gap also follows the stop character, so the picture ends with one
        // white pixel.
        imagen.rellenar(x, 0, kNarrow, 1, false);
        x += kNarrow;
    }
    dibujo.imagen = std::move(imagen);
    return dibujo;
}

} // namespace pdfvrx32
