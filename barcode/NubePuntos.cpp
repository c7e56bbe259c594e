#include "NubePuntos.h"

#include "CargaNube.h"
#include "EscritorBmp.h"
#include "EscritorEmf.h"
#include "EscritorPcx.h"
#include "EscritorTiff.h"
#include "FicheroImagen.h"
#include "ImpresoraPredeterminada.h"
#include "pdfvrx32.h"

#include <algorithm>
#include <cmath>

namespace pdfvrx32 {

namespace {

constexpr int kResolucionMinima = 300;

std::vector<uint8_t> codificarImagen(const MapaBits &imagen, int tipoSalida, int ppp)
{
    switch (tipoSalida) {
    case PDFVRX32_SALIDA_EMF:
        return EscritorEmf::codificar(imagen, ppp);
    case PDFVRX32_SALIDA_TIFF:
        return EscritorTiff::codificar(imagen, ppp);
    case PDFVRX32_SALIDA_PCX:
        return EscritorPcx::codificar(imagen, ppp);
    default:
        // Kinds 0 and 4, and unknown kinds, which keep the default format.
        return EscritorBmp::codificar(imagen, ppp);
    }
}

} // namespace

NubePuntos::NubePuntos(float altoFilaModulos, int margenModulos, int margenVerticalModulos)
    : m_altoFilaModulos(altoFilaModulos), m_margenModulos(margenModulos), m_margenVerticalModulos(margenVerticalModulos)
{
}

int NubePuntos::altoFilaPixeles(const ModuloImpresion &modulo) const
{
    return std::max(1, static_cast<int>(std::lround(m_altoFilaModulos * float(modulo.pixelesModulo()))));
}

MapaBits NubePuntos::dibujar(const SimboloPdf417 &simbolo, const ModuloImpresion &modulo) const
{
    const int n = modulo.pixelesModulo();
    const int altoFila = altoFilaPixeles(modulo);
    const int margen = m_margenModulos * n;
    const int margenVertical = m_margenVerticalModulos * n;
    MapaBits imagen(simbolo.modulosAncho() * n + 2 * margen, simbolo.filas() * altoFila + 2 * margenVertical);
    for (int fila = 0; fila < simbolo.filas(); ++fila) {
        // Each run of black modules is one span of the band's first row; the
        // band's other rows are copies of it.
        const int y = margenVertical + fila * altoFila;
        int x = 0;
        while (x < simbolo.modulosAncho()) {
            if (!simbolo.negro(fila, x)) {
                ++x;
                continue;
            }
            const int inicio = x;
            while (x < simbolo.modulosAncho() && simbolo.negro(fila, x))
                ++x;
            imagen.rellenar(margen + inicio * n, y, (x - inicio) * n, 1, true);
        }
        for (int copia = 1; copia < altoFila; ++copia)
            imagen.copiarFila(y, y + copia);
    }
    return imagen;
}

int16_t NubePuntos::crear(const char *texto, int columnas, int resolucion, int tipoSalida,
                          const char *fichero, int16_t *tamano6, int16_t *tamano7) const
{
    if (tamano6)
        *tamano6 = 0;
    if (tamano7)
        *tamano7 = 0;
    if (columnas < 1)
        return PDFVRX32_PDF_COLUMNAS;

    if (resolucion == 0)
        resolucion = ImpresoraPredeterminada::CalidadImpresoraPredeterminada();
    if (resolucion == 0)
        return PDFVRX32_PDF_SIN_RESOLUCION;
    if (resolucion < kResolucionMinima)
        return PDFVRX32_PDF_RESOLUCION_BAJA;
    const ModuloImpresion modulo = ModuloImpresion::CalcularModulo(resolucion);

    SimboloPdf417 simbolo;
    switch (simbolo.codificar(CargaNube::PrepararCarga(texto), columnas)) {
    case SimboloPdf417::Resultado::Correcto:
        break;
    case SimboloPdf417::Resultado::NoCabe:
        return PDFVRX32_PDF_NO_CABE;
    case SimboloPdf417::Resultado::AjustesRechazados:
        return PDFVRX32_PDF_AJUSTES;
    }

    // There is no clipboard in this library: without a file there is nowhere to put the image.
    FicheroImagen salida;
    if (!salida.abrir(fichero))
        return PDFVRX32_PDF_SALIDA;
    const MapaBits imagen = dibujar(simbolo, modulo);
    if (!salida.escribir(codificarImagen(imagen, tipoSalida, modulo.resolucionEfectiva())))
        return PDFVRX32_PDF_IMAGEN;

    const float anchoModulos = float(imagen.ancho()) / float(modulo.pixelesModulo());
    const float altoModulos = float(imagen.alto()) / float(modulo.pixelesModulo());
    if (tamano7)
        *tamano7 = modulo.decimasMilimetro(anchoModulos);
    if (tamano6)
        *tamano6 = modulo.decimasMilimetro(altoModulos);
    return PDFVRX32_PDF_CORRECTO;
}

} // namespace pdfvrx32
