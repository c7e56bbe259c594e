/*
 * Estimates a page's skew from how its dark pixels pile up when projected at each candidate angle,
 * then turns the page back by it. estimarInclinacion samples dark pixels relative to the page
 * centre (puntosOscuros), and scores angles with energia in a 0.1° sweep over ±kInclinacionMaxima,
 * then in a 0.01° sweep around the best one (mejorAngulo); both sweeps reuse one buffer of bins.
 * enderezar turns the grey page by the angle found.
 */
#include "EnderezadoPagina.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace {

// Enough dark pixels for a sharp profile; more only cost time.
constexpr qsizetype kMaxPuntos = 600000;
// Grey levels below this count as dark.
constexpr int kUmbralOscuro = 128;

struct Punto
{
    float x;
    float y;
};

std::vector<Punto> puntosOscuros(const QImage &gris)
{
    qsizetype oscuros = 0;
    for (int y = 0; y < gris.height(); ++y) {
        const uchar *fila = gris.constScanLine(y);
        for (int x = 0; x < gris.width(); ++x)
            oscuros += fila[x] < kUmbralOscuro;
    }
    // Every row is kept (the symbols' rows are a few pixels high); columns are thinned.
    const int paso = int(std::max<qsizetype>(1, (oscuros + kMaxPuntos - 1) / kMaxPuntos));
    std::vector<Punto> puntos;
    puntos.reserve(size_t(oscuros / paso + 1));
    const float cx = float(gris.width()) / 2;
    const float cy = float(gris.height()) / 2;
    for (int y = 0; y < gris.height(); ++y) {
        const uchar *fila = gris.constScanLine(y);
        // Starting each row at y % paso staggers the sampled columns from row to row, so the
        // thinning does not skip the same columns down the whole page.
        for (int x = (y % paso); x < gris.width(); x += paso) {
            if (fila[x] < kUmbralOscuro)
                puntos.push_back({float(x) - cx, float(y) - cy});
        }
    }
    return puntos;
}

double energia(const std::vector<Punto> &puntos, double grados, std::vector<int> &bins)
{
    const double radianes = qDegreesToRadians(grados);
    const float s = float(std::sin(radianes));
    const float c = float(std::cos(radianes));
    const int desplazamiento = int(bins.size()) / 2;
    std::fill(bins.begin(), bins.end(), 0);
    for (const Punto &p : puntos) {
        // The point's y coordinate after turning about the centre, shifted by half the bins so
        // that negative values land in range; points that fall outside are dropped.
        const int bin = int(std::lround(p.y * c - p.x * s)) + desplazamiento;
        if (bin >= 0 && bin < int(bins.size()))
            ++bins[size_t(bin)];
    }
    // The sum of squares rewards concentration: the same pixels gathered into fewer bins score
    // higher.
    double total = 0;
    for (const int n : bins)
        total += double(n) * n;
    return total;
}

double mejorAngulo(const std::vector<Punto> &puntos, double desde, double hasta, double paso,
                   std::vector<int> &bins)
{
    double mejor = 0;
    double mejorEnergia = -1;
    // The half step of slack keeps the last angle despite rounding in the repeated additions.
    for (double a = desde; a <= hasta + paso / 2; a += paso) {
        const double e = energia(puntos, a, bins);
        // Ties go to the smaller turn: a blank page is left as it is.
        if (e > mejorEnergia || (e == mejorEnergia && std::abs(a) < std::abs(mejor))) {
            mejorEnergia = e;
            mejor = a;
        }
    }
    return mejor;
}

} // namespace

double EnderezadoPagina::estimarInclinacion(const QImage &pagina)
{
    if (pagina.isNull())
        return 0;
    const QImage gris = pagina.convertToFormat(QImage::Format_Grayscale8);
    const std::vector<Punto> puntos = puntosOscuros(gris);
    if (puntos.empty())
        return 0;
    // Room for the page's diagonal, whatever the angle.
    std::vector<int> bins(size_t(2 * std::hypot(gris.width(), gris.height()) + 3));
    const double grueso = mejorAngulo(puntos, -kInclinacionMaxima, kInclinacionMaxima, 0.1, bins);
    // 21 angles, grueso − 0.1 to grueso + 0.1 in steps of 0.01.
    const double fino = mejorAngulo(puntos, grueso - 0.1, grueso + 0.1, 0.01, bins);
    // The fine search may step past the coarse one's end.
    return std::clamp(std::round(fino * 100) / 100, -kInclinacionMaxima, kInclinacionMaxima);
}

QImage EnderezadoPagina::enderezar(const QImage &pagina, double grados)
{
    const QImage gris = pagina.convertToFormat(QImage::Format_Grayscale8);
    // No turn: the grey copy is returned without repainting.
    if (grados == 0)
        return gris;
    QImage recta(gris.size(), QImage::Format_Grayscale8);
    recta.setDotsPerMeterX(gris.dotsPerMeterX());
    recta.setDotsPerMeterY(gris.dotsPerMeterY());
    recta.fill(Qt::white);
    QPainter pintor(&recta);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centro(gris.width() / 2.0, gris.height() / 2.0);
    pintor.translate(centro);
    // Turning by −grados about the centre undoes the skew. The image keeps its size, so the
    // uncovered corners stay white.
    pintor.rotate(-grados);
    pintor.translate(-centro);
    pintor.drawImage(QPointF(0, 0), gris);
    return recta;
}
