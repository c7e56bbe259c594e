/*
 * Grey-picture clean-up for scans. filtrar3x3 visits every pixel, hands its nine neighbours to a
 * small function and writes back one value; this gives the median and the weighted blur. umbral,
 * nivelOtsu and oscuro read the pixels directly. nivelOtsu returns its level in the form umbral
 * takes, with pixels below it turning black, so the two can be chained.
 */
#include "LimpiezaImagen.h"

#include <algorithm>
#include <array>

namespace {

// The picture's rows, each with a copy of its edge pixel on either side, so
// that a 3 × 3 window never leaves the picture.
template<typename Filtro>
QImage filtrar3x3(const QImage &gris, Filtro filtro)
{
    const int ancho = gris.width();
    const int alto = gris.height();
    // The result is always 8-bit grey and keeps the input's resolution; an empty picture comes
    // back empty.
    QImage resultado(gris.size(), QImage::Format_Grayscale8);
    resultado.setDotsPerMeterX(gris.dotsPerMeterX());
    resultado.setDotsPerMeterY(gris.dotsPerMeterY());
    if (ancho == 0 || alto == 0)
        return resultado;
    for (int y = 0; y < alto; ++y) {
        const uchar *filas[3] = {gris.constScanLine(std::max(0, y - 1)), gris.constScanLine(y),
                                 gris.constScanLine(std::min(alto - 1, y + 1))};
        uchar *destino = resultado.scanLine(y);
        for (int x = 0; x < ancho; ++x) {
            const int xi = std::max(0, x - 1);
            const int xd = std::min(ancho - 1, x + 1);
            // Row-major window: the top row fills v[0..2] and the centre pixel is v[4].
            std::array<uchar, 9> v{};
            for (int f = 0; f < 3; ++f) {
                v[size_t(3 * f)] = filas[f][xi];
                v[size_t(3 * f + 1)] = filas[f][x];
                v[size_t(3 * f + 2)] = filas[f][xd];
            }
            destino[x] = filtro(v);
        }
    }
    return resultado;
}

} // namespace

QImage LimpiezaImagen::mediana(const QImage &gris)
{
    return filtrar3x3(gris, [](std::array<uchar, 9> &v) {
        // The partial sort puts the 5th smallest of the nine values at index 4, which is the
        // median. Reordering the window's copy does no harm.
        std::nth_element(v.begin(), v.begin() + 4, v.end());
        return v[4];
    });
}

QImage LimpiezaImagen::suavizar(const QImage &gris)
{
    return filtrar3x3(gris, [](const std::array<uchar, 9> &v) {
        const int suma = v[0] + 2 * v[1] + v[2] + 2 * v[3] + 4 * v[4] + 2 * v[5] + v[6] + 2 * v[7] + v[8];
        // The weights sum to 16, and the +8 rounds to the nearest value. A flat 100 stays 100; a
        // lone 255 centre on black gives (1020 + 8) / 16 = 64.
        return uchar((suma + 8) / 16);
    });
}

QImage LimpiezaImagen::umbral(const QImage &gris, int nivel)
{
    QImage resultado = gris.copy();
    for (int y = 0; y < resultado.height(); ++y) {
        uchar *fila = resultado.scanLine(y);
        for (int x = 0; x < resultado.width(); ++x)
            fila[x] = fila[x] < nivel ? 0 : 255;
    }
    return resultado;
}

int LimpiezaImagen::nivelOtsu(const QImage &gris)
{
    std::array<double, 256> histograma{};
    double total = 0;
    for (int y = 0; y < gris.height(); ++y) {
        const uchar *fila = gris.constScanLine(y);
        for (int x = 0; x < gris.width(); ++x)
            ++histograma[fila[x]];
    }
    double sumaTotal = 0;
    for (int i = 0; i < 256; ++i) {
        total += histograma[size_t(i)];
        sumaTotal += i * histograma[size_t(i)];
    }
    double pesoFondo = 0;
    double sumaFondo = 0;
    double mejor = -1;
    // This is returned as it stands when the picture is empty or has a single grey value, because
    // the loop skips or breaks before scoring any split.
    int nivel = 128;
    for (int i = 0; i < 256; ++i) {
        pesoFondo += histograma[size_t(i)];
        if (pesoFondo == 0)
            continue;
        const double pesoFrente = total - pesoFondo;
        if (pesoFrente == 0)
            break;
        sumaFondo += i * histograma[size_t(i)];
        const double mediaFondo = sumaFondo / pesoFondo;
        const double mediaFrente = (sumaTotal - sumaFondo) / pesoFrente;
        const double varianza = pesoFondo * pesoFrente * (mediaFondo - mediaFrente) * (mediaFondo - mediaFrente);
        // Strict > keeps the first of equal maxima. With half the pixels at 50 and half at 200,
        // every split from 50 to 199 scores alike, so the level stays 51; umbral then blackens 50
        // and whitens 200.
        if (varianza > mejor) {
            mejor = varianza;
            // The level is the first value of the upper class.
            nivel = i + 1;
        }
    }
    return nivel;
}

QRect LimpiezaImagen::oscuro(const QImage &gris)
{
    int izquierda = gris.width();
    int derecha = -1;
    int arriba = gris.height();
    int abajo = -1;
    for (int y = 0; y < gris.height(); ++y) {
        const uchar *fila = gris.constScanLine(y);
        for (int x = 0; x < gris.width(); ++x) {
            if (fila[x] >= 128)
                continue;
            izquierda = std::min(izquierda, x);
            derecha = std::max(derecha, x);
            arriba = std::min(arriba, y);
            abajo = std::max(abajo, y);
        }
    }
    // A QRect built from two corners includes both, so a single dark pixel at (5, 7) gives a 1 × 1
    // rectangle. derecha still at -1 means no pixel was dark.
    return derecha < 0 ? QRect() : QRect(QPoint(izquierda, arriba), QPoint(derecha, abajo));
}
