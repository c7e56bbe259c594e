/*
 * Applies the printer resolution rule: it reads the print system's resolution text as dots per
 * inch, and decides from a quality setting or the device's twips per pixel whether the effective
 * dots per inch reach kMinima.
 */
#include "ResolucionImpresora.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Halves go to the even neighbour, as the rule has always rounded.
int redondearAlPar(double valor)
{
    const double abajo = std::floor(valor);
    const double resto = valor - abajo;
    if (resto > 0.5)
        return int(abajo) + 1;
    if (resto < 0.5)
        return int(abajo);
    // Only an exact half reaches this line: 2.5 stays 2, and 3.5 goes up to 4.
    return std::fmod(abajo, 2.0) == 0.0 ? int(abajo) : int(abajo) + 1;
}

int deCentimetroAPulgada(int valor)
{
    // Dots per centimetre times 2.54, rounded to nearest: 118 dpcm gives 299.72, so 300 dpi.
    return int(std::lround(valor * 2.54));
}

// A positive whole number at the front of texto, which loses it; 0 when
// there is none.
int leerNumero(std::string_view &texto)
{
    int valor = 0;
    const char *fin = texto.data() + texto.size();
    const auto [resto, error] = std::from_chars(texto.data(), fin, valor);
    // A failed parse or a zero leaves texto untouched and returns 0, which callers take as no
    // number.
    if (error != std::errc() || valor <= 0)
        return 0;
    texto = std::string_view(resto, std::size_t(fin - resto));
    return valor;
}

} // namespace

int ResolucionImpresora::calidadEfectiva(const Ajustes &ajustes)
{
    int q = ajustes.calidad;
    // Draft (-1) and low (-2) lie above kMedia and are kept, as are positive resolutions. Unset,
    // medium and high give way to the density when it is known.
    if (q == kSinFijar || q <= kMedia) {
        // Smaller twips per pixel means finer pixels: 1.2 across and 2.4 down give 1440/1.2 = 1200
        // dpi.
        const double m = std::min(ajustes.twipsPorPixelX, ajustes.twipsPorPixelY);
        if (m > 0)
            q = redondearAlPar(1440.0 / m);
    }
    return q;
}

bool ResolucionImpresora::suficiente(const Ajustes &ajustes)
{
    return calidadEfectiva(ajustes) >= kMinima;
}

QSize ResolucionImpresora::leerTexto(QByteArrayView bytes)
{
    std::string_view texto(bytes.data(), std::size_t(bytes.size()));
    const int x = leerNumero(texto);
    if (x == 0)
        return {};
    int y = x;
    if (!texto.empty() && texto.front() == 'x') {
        texto.remove_prefix(1);
        y = leerNumero(texto);
        if (y == 0)
            return {};
    }
    if (texto.empty() || texto == "dpi")
        return QSize(x, y);
    if (texto == "dpcm" || texto == "dpc")
        return QSize(deCentimetroAPulgada(x), deCentimetroAPulgada(y));
    return {};
}

double ResolucionImpresora::twipsPorPixel(int puntosPorPulgada)
{
    return puntosPorPulgada > 0 ? 1440.0 / puntosPorPulgada : 0.0;
}
