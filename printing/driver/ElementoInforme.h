#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <Qt>

// One element of a printed page layout, positioned in twips (1/1440 inch)
// from the top left corner of the page's printable area.
struct ElementoInforme
{
    enum class Tipo {
        Texto,  // fixed caption
        Campo,  // caption set by the composer
        Imagen,
        Marco,  // thin rectangle without fill
        Banda,  // filled rectangle
        Regla,  // line from the box's top left to its bottom right when one side is 0, else a filled bar
    };

    // How a picture is put into its box.
    enum class Ajuste {
        Estirar,       // stretched over the box (the watermark)
        Proporcional,  // as large as fits, proportions kept, centred (the logo)
        // Machine-read symbols: drawn at their own resolution times a whole
        // number of device dots, centred, never resampled by a fraction.
        Modulos,       // dot clouds: the resolution stored in the picture
        Barras,        // a one-pixel-high bar code: as wide as the box allows
                       // with ten blank narrow bars each side, `altoBarras` high
    };

    struct Letra
    {
        double puntos = 8.25;
        bool negrita = false;
        bool cursiva = false;
    };

    Tipo tipo = Tipo::Texto;
    // Elements the composer addresses have a name; the drawing of the form
    // mostly has none.
    QString nombre;
    QRect caja;
    QString texto;
    Letra letra;
    Qt::Alignment alineacion = Qt::AlignLeft;
    // Text, frame and rule colour; a band's fill.
    QColor color = Qt::black;
    bool visible = true;
    QImage imagen;
    Ajuste ajuste = Ajuste::Estirar;
    // Bars stop short of the box's bottom so the receipt caption under them stays clear.
    int altoBarras = 0;

    bool esTexto() const { return tipo == Tipo::Texto || tipo == Tipo::Campo; }
};
