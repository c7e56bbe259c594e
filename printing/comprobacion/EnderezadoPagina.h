#pragma once

#include <QImage>

// Straightens a scanned page before its dot clouds are read: their flat
// rows, 4/3 of a module high, read at half a degree of skew but not at one
// (barcode/README.md), and a page fed askew through a scanner easily turns
// by more.
//
// The skew is found from the page's long horizontal lines, the frames and
// the symbols' rows: projected along the right angle, their dark pixels
// pile up in few, tall bins, so the angle whose projection has the most
// energy (sum of squared bin counts) is the page's.
class EnderezadoPagina
{
public:
    // Angles looked at, either way, in degrees.
    static constexpr double kInclinacionMaxima = 5.0;

    // The angle, in degrees, by which the page's content is turned, in the
    // sense of QTransform::rotate (clockwise on the screen).
    static double estimarInclinacion(const QImage &pagina);

    // The page turned back by `grados` about its centre, in grey on white.
    static QImage enderezar(const QImage &pagina, double grados);
};
