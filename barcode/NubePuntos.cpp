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
#include <array>
#include <cmath>

namespace pdfvrx32 {

namespace {

constexpr int kResolucionMinima = 300;

// Packs pixels into a row, leftmost in the most significant bit, starting
// after a white margin; the row's bytes past terminar() are left as they are.
class FilaBits
{
public:
    FilaBits(uint8_t *destino, int margen) : m_destino(destino), m_pendientes(margen) { vaciar(); }

    // Up to 56 pixels, the first in the most significant of the lowest `pixeles` bits.
    void anadir(uint64_t bits, int pixeles)
    {
        m_acumulado = (m_acumulado << pixeles) | bits;
        m_pendientes += pixeles;
        vaciar();
    }

    void terminar()
    {
        if (m_pendientes > 0)
            *m_destino++ = static_cast<uint8_t>(m_acumulado << (8 - m_pendientes));
        m_pendientes = 0;
    }

private:
    void vaciar()
    {
        while (m_pendientes >= 8) {
            m_pendientes -= 8;
            *m_destino++ = static_cast<uint8_t>(m_acumulado >> m_pendientes);
        }
        m_acumulado &= (uint64_t(1) << m_pendientes) - 1;
    }

    uint8_t *m_destino;
    uint64_t m_acumulado = 0;
    int m_pendientes;
};

// The pixels of 8 modules of a zint row byte, each module n pixels wide, in
// the order FilaBits takes them; usable while 8 n pixels fit its 56.
class ModulosAPixeles
{
public:
    static constexpr int kMaximoPixeles = 7;

    explicit ModulosAPixeles(int n) : m_n(n)
    {
        const uint64_t moduloNegro = (uint64_t(1) << n) - 1;
        for (int byte = 0; byte < 256; ++byte) {
            uint64_t pixeles = 0;
            for (int m = 0; m < 8; ++m)
                pixeles = (pixeles << n) | (((byte >> m) & 1) ? moduloNegro : 0);
            m_tabla[std::size_t(byte)] = pixeles;
        }
    }

    uint64_t operator[](uint8_t byte) const { return m_tabla[byte]; }
    int pixeles() const { return 8 * m_n; }

private:
    int m_n;
    std::array<uint64_t, 256> m_tabla{};
};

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

NubePuntos::NubePuntos(float altoFilaModulos, int margenModulos, int margenVerticalModulos, bool llenarCaja)
    : m_altoFilaModulos(altoFilaModulos)
    , m_margenModulos(margenModulos)
    , m_margenVerticalModulos(margenVerticalModulos)
    , m_llenarCaja(llenarCaja)
{
}

int NubePuntos::altoFilaPixeles(const ModuloImpresion &modulo, int filas) const
{
    const int minimo = std::max(1, static_cast<int>(std::lround(m_altoFilaModulos * float(modulo.pixelesModulo()))));
    if (!m_llenarCaja || filas < 1)
        return minimo;
    // Never lower than the least height: a symbol too tall for the box at
    // that height (a printer of 360 dpi) stays as it was.
    const int caja = modulo.resolucionEfectiva() * kAltoCajaTwips / 1440;
    const int filasCaben = caja - 2 * m_margenVerticalModulos * modulo.pixelesModulo();
    return std::max(minimo, filasCaben / filas);
}

MapaBits NubePuntos::dibujar(const SimboloPdf417 &simbolo, const ModuloImpresion &modulo) const
{
    const int n = modulo.pixelesModulo();
    const int altoFila = altoFilaPixeles(modulo, simbolo.filas());
    const int margen = m_margenModulos * n;
    const int margenVertical = m_margenVerticalModulos * n;
    MapaBits imagen(simbolo.modulosAncho() * n + 2 * margen, simbolo.filas() * altoFila + 2 * margenVertical);
    std::vector<uint8_t> bits(imagen.bytesFila());
    const bool porBytes = n <= ModulosAPixeles::kMaximoPixeles;
    const ModulosAPixeles tabla(porBytes ? n : 1);
    const uint64_t moduloNegro = (uint64_t(1) << n) - 1;
    for (int fila = 0; fila < simbolo.filas(); ++fila) {
        // The band's first row is built 8 modules at a time and written
        // whole; the band's other rows are copies of it.
        std::fill(bits.begin(), bits.end(), uint8_t(0));
        FilaBits escritor(bits.data(), margen);
        int x = 0;
        if (porBytes) {
            const uint8_t *modulos = simbolo.fila(fila);
            for (; x + 8 <= simbolo.modulosAncho(); x += 8)
                escritor.anadir(tabla[modulos[x / 8]], tabla.pixeles());
        }
        for (; x < simbolo.modulosAncho(); ++x)
            escritor.anadir(simbolo.negro(fila, x) ? moduloNegro : 0, n);
        escritor.terminar();
        const int y = margenVertical + fila * altoFila;
        imagen.escribirFila(y, bits.data());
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
    case SimboloPdf417::Codificacion::Correcto:
        break;
    case SimboloPdf417::Codificacion::NoCabe:
        return PDFVRX32_PDF_NO_CABE;
    case SimboloPdf417::Codificacion::AjustesRechazados:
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
