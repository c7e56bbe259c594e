#pragma once

#include <QImage>

// The clean-up a scan may need before its dot clouds read: a scanner's
// noise breaks the modules' edges into specks that zxing-cpp's local
// threshold takes for bars, and a soft or faded print leaves modules grey.
// Every function takes and gives a grey picture (Format_Grayscale8).
class LimpiezaImagen
{
public:
    // Each pixel the median of its 3 × 3 neighbourhood: specks go, edges stay.
    static QImage mediana(const QImage &gris);
    // A light blur (3 × 3, weights 1 2 1), for grain finer than a module.
    static QImage suavizar(const QImage &gris);
    // Black below `nivel`, white from it up.
    static QImage umbral(const QImage &gris, int nivel);
    // The smallest rectangle holding every pixel darker than mid-grey; empty if none.
    static QRect oscuro(const QImage &gris);
    // The level that best splits the picture's histogram in two (Otsu).
    static int nivelOtsu(const QImage &gris);
};
