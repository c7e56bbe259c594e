#pragma once

#include "MapaBits.h"

#include <QImage>

// The library's picture as a QImage, for tests and tools that draw symbols
// without going through a file. Header-only: only targets that link the
// library's inside (pdfvrx32_nucleo) include it.
class ImagenMapa
{
public:
    static QImage desde(const pdfvrx32::MapaBits &mapa)
    {
        QImage imagen(mapa.ancho(), mapa.alto(), QImage::Format_Grayscale8);
        for (int y = 0; y < mapa.alto(); ++y) {
            uchar *fila = imagen.scanLine(y);
            for (int x = 0; x < mapa.ancho(); ++x)
                fila[x] = mapa.negro(x, y) ? 0 : 255;
        }
        return imagen;
    }
};
