#pragma once

#include "MapaBits.h"
#include "ModuloImpresion.h"
#include "SimboloPdf417.h"

#include <cstdint>

namespace pdfvrx32 {

// The dot cloud behind CREARPDF: payload, PDF417 symbol, picture, file.
class NubePuntos
{
public:
    // Row height and quiet zones in modules; see README.md for the
    // measurements behind them. The quiet zone above and below is one module
    // so that the tallest symbol the program prints (66 rows) fits its box at
    // 300 dpi; the printed page is white around the box anyway.
    static constexpr float kAltoFilaModulos = 4.0f / 3.0f;
    static constexpr int kMargenModulos = 2;
    static constexpr int kMargenVerticalModulos = 1;
    // The height of the box the program prints each dot cloud in (1320
    // twips). A symbol of fewer rows than the box holds at the least height
    // gets taller rows, the tallest whole ones that fit: a row's height is
    // ours to choose, and taller rows read at a skew where flat ones do not.
    static constexpr int kAltoCajaTwips = 1320;

    // `llenarCaja` false keeps every row at `altoFilaModulos` (to measure a height).
    explicit NubePuntos(float altoFilaModulos = kAltoFilaModulos, int margenModulos = kMargenModulos,
                        int margenVerticalModulos = kMargenVerticalModulos, bool llenarCaja = true);

    // Same parameters and results as CREARPDF.
    int16_t crear(const char *texto, int columnas, int resolucion, int tipoSalida,
                  const char *fichero, int16_t *tamano6, int16_t *tamano7) const;

    // The height of each row of a symbol of `filas` rows, in pixels.
    int altoFilaPixeles(const ModuloImpresion &modulo, int filas) const;
    MapaBits dibujar(const SimboloPdf417 &simbolo, const ModuloImpresion &modulo) const;

private:
    float m_altoFilaModulos;
    int m_margenModulos;
    int m_margenVerticalModulos;
    bool m_llenarCaja;
};

} // namespace pdfvrx32
