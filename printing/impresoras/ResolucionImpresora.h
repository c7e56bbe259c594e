#pragma once

#include <QByteArrayView>
#include <QSize>

// Whether a printer prints finely enough for the dot cloud of the official
// form, as a function of its settings only, so every case can be checked
// without the printer.
//
// The quality setting is either dots per inch (positive) or one of the
// symbolic values below. A printer set to draft or low fails whatever its
// device can do; for the others, or with no setting, the device's pixel
// density decides.
class ResolucionImpresora
{
public:
    static constexpr int kMinima = 300;

    static constexpr int kSinFijar = 0;
    static constexpr int kBorrador = -1;
    static constexpr int kBaja = -2;
    static constexpr int kMedia = -3;
    static constexpr int kAlta = -4;

    struct Ajustes
    {
        int calidad = kSinFijar;
        // Twips per device pixel across and down; 0 when unknown.
        double twipsPorPixelX = 0;
        double twipsPorPixelY = 0;
    };

    // The dots per inch the rule works with: the setting itself when it is
    // a resolution, draft or low; otherwise 1440 over the smaller twips per
    // pixel, rounded half to even, when that is known.
    static int calidadEfectiva(const Ajustes &ajustes);
    static bool suficiente(const Ajustes &ajustes);

    // A resolution as the print system writes it: "300", "600dpi",
    // "600x1200dpi" or "118dpcm", in dots per inch across and down; an empty
    // size for anything else.
    static QSize leerTexto(QByteArrayView texto);
    static double twipsPorPixel(int puntosPorPulgada);
};
