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

    explicit NubePuntos(float altoFilaModulos = kAltoFilaModulos, int margenModulos = kMargenModulos,
                        int margenVerticalModulos = kMargenVerticalModulos);

    // Same parameters and results as CREARPDF.
    int16_t crear(const char *texto, int columnas, int resolucion, int tipoSalida,
                  const char *fichero, int16_t *tamano6, int16_t *tamano7) const;

    int altoFilaPixeles(const ModuloImpresion &modulo) const;
    MapaBits dibujar(const SimboloPdf417 &simbolo, const ModuloImpresion &modulo) const;

private:
    float m_altoFilaModulos;
    int m_margenModulos;
    int m_margenVerticalModulos;
};

} // namespace pdfvrx32
