#pragma once

#include "MapaBits.h"

#include <optional>
#include <string_view>

namespace pdfvrx32 {

// A text drawn as Code 39 into a picture one pixel high, which the printed
// form stretches to the bar height.
class CodigoBarras39
{
public:
    static constexpr int kPixelesPorCaracter = 16;

    // Nine elements, bar first, "1" wide and "0" narrow; empty when the
    // character has no pattern.
    static std::string_view PatronCode39(char caracter);

    // The picture of "*" + text (a-z folded to A-Z) + "*", or the 1-based
    // position in the text of the first character without a pattern.
    struct Dibujo
    {
        std::optional<MapaBits> imagen;
        int caracterInvalido = 0;
    };
    static Dibujo dibujar(std::string_view texto);
};

} // namespace pdfvrx32
