#pragma once

#include <QImage>

// The two pictures that belong to the layouts and ship with the program,
// drawn here once per run rather than read from files that could go missing.
class ImagenesInforme
{
public:
    static constexpr int kAnchoBorrador = 550;
    static constexpr int kAltoBorrador = 430;
    static constexpr int kAnchoLogotipo = 340;
    static constexpr int kAltoLogotipo = 115;

    // "BORRADOR" in large light-grey capitals from the bottom left to the
    // top right, on a transparent background.
    static QImage Borrador();
    // The logo of the Agencia Tributaria Velmorana, on white.
    static QImage Logotipo();
};
