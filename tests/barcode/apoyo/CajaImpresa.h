#pragma once

#include <QImage>

// A dot-cloud picture as the printed page carries it: drawn into its image
// box of 4575 x 1320 twips and rasterised at 300 dpi, with the white page
// around the box.
class CajaImpresa
{
public:
    static constexpr int kAnchoTwips = 4575;
    static constexpr int kAltoTwips = 1320;

    enum class Escala {
        Estirar,  // stretched to the whole box
        Ajustar,  // as large as fits, keeping its proportions
        Centrar   // at its own size (one picture pixel a page pixel), centred
    };

    static QImage pintar(const QImage &imagen, Escala escala, bool suavizado, int ppp = 300);
    // The printed box read back by a scanner of lower resolution.
    static QImage escanear(const QImage &pagina, int pppPagina, int pppEscaner);
    // The page fed to the scanner a little askew, turned about its centre.
    static QImage girar(const QImage &pagina, double grados);
    // How much of the box a picture drawn at its own resolution covers.
    static QSizeF fraccionCaja(const QSize &pixeles, int pppImagen);
    // The box in pixels at a resolution, rounded down.
    static QSize caja(int ppp);
};
