#pragma once

#include "DisenoInforme.h"

#include <QImage>
#include <QRect>

class QPainter;

// Draws a layout with QPainter on any paint device: a printer, a PDF file or
// an image. Twips become device dots at the device's resolution; the
// painter's origin is the top left corner of the printable area.
//
// The bar code and the dot clouds are read by machines: they are drawn at
// their own size times a whole number of device dots, centred in their box,
// and never resampled by a fraction of a dot or smoothed. On a device whose
// resolution is not a multiple of the picture's, the largest whole factor
// below it is taken; only a device coarser than the picture (a screen
// preview) scales it down.
class PintorInforme
{
public:
    // Blank narrow bars kept on each side of the bar code inside its box.
    static constexpr int kZonaBlancaBarras = 10;
    // Pen width of frames and rules.
    static constexpr int kGrosorTrazo = 10;
    // A one-line text wider than its box is set smaller, down to this size
    // (still legible on paper), then narrowed down to this percentage of
    // its width, and only then cut.
    static constexpr double kPuntosMinimos = 6.0;
    static constexpr int kEstrechamientoMaximo = 50;

    static void pintar(QPainter &pintor, const DisenoInforme &diseno);
    // The layout on white, at `ppp` dots per inch, as wide as the content
    // and as high as the layout's section; the image carries its resolution.
    static QImage imagen(const DisenoInforme &diseno, int ppp);

    static int enPuntos(int twips, int ppp);
    static QRect enPuntos(const QRect &twips, int ppp);
    // Where a picture element is drawn on a device of `ppp` dots per inch.
    static QRect destinoImagen(const ElementoInforme &elemento, int ppp);
    // The resolution a picture carries; 0 when it carries none.
    static int resolucionImagen(const QImage &imagen);
};
