#pragma once

#include <QImage>
#include <QPainter>

// The page turned by `grados` about its centre, as a sheet fed askew into a
// scanner: what the check of a printed page has to straighten.
inline QImage girarPagina(const QImage &pagina, double grados)
{
    QImage girada(pagina.size(), QImage::Format_Grayscale8);
    girada.fill(Qt::white);
    QPainter pintor(&girada);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.translate(pagina.width() / 2.0, pagina.height() / 2.0);
    pintor.rotate(grados);
    pintor.translate(-pagina.width() / 2.0, -pagina.height() / 2.0);
    pintor.drawImage(0, 0, pagina);
    return girada;
}
