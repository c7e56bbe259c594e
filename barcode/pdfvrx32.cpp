/*
 * The exported C functions. Each call is wrapped so that any exception becomes a result code
 * instead of crossing into a non-C++ caller.
 */
#include "pdfvrx32.h"

#include "CodigoBarras39.h"
#include "EscritorBmp.h"
#include "FicheroImagen.h"
#include "NubePuntos.h"

#include <cstring>
#include <limits>

// Nothing may escape to a caller that is not C++: every failure becomes a result code.

int16_t CREARPDF(const char *texto, int16_t columnas, int16_t resolucion, int16_t tipoSalida,
                 const char *fichero, int16_t *tamano6, int16_t *tamano7)
{
    try {
        // The 16-bit arguments widen to int, and a fresh NubePuntos with the default measurements
        // serves each call.
        return pdfvrx32::NubePuntos().crear(texto, columnas, resolucion, tipoSalida, fichero,
                                            tamano6, tamano7);
    } catch (...) {
        // Zeroed here as well, so both sizes read 0 on every failure.
        if (tamano6)
            *tamano6 = 0;
        if (tamano7)
            *tamano7 = 0;
        return PDFVRX32_PDF_IMAGEN;
    }
}

int16_t CREARBARRA(const char *texto, const char *fichero)
{
    try {
        // A null text is treated as an empty one.
        const std::string_view cadena = texto ? std::string_view(texto, std::strlen(texto)) : std::string_view();
        const pdfvrx32::CodigoBarras39::Dibujo dibujo = pdfvrx32::CodigoBarras39::dibujar(cadena);
        if (!dibujo.imagen) {
            constexpr int kMaximo = std::numeric_limits<int16_t>::max();
            // The position is capped at the int16 maximum, so e.g. 40000 answers 32767 and stays a
            // positive "invalid character" code.
            return static_cast<int16_t>(dibujo.caracterInvalido < kMaximo ? dibujo.caracterInvalido : kMaximo);
        }
        // Checked only after drawing, so an invalid character is reported before a missing file
        // name.
        if (!fichero)
            return PDFVRX32_BARRA_PORTAPAPELES;
        pdfvrx32::FicheroImagen salida;
        if (!salida.abrir(fichero) || !salida.escribir(pdfvrx32::EscritorBmp::codificar(*dibujo.imagen, 0)))
            return PDFVRX32_BARRA_FICHERO;
        return PDFVRX32_BARRA_CORRECTO;
    } catch (...) {
        return PDFVRX32_BARRA_FICHERO;
    }
}
