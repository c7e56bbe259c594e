#pragma once

#include <QImage>
#include <QPainter>

namespace BarrasEstiradas {

// A 1-pixel-high bar code made tall enough to scan, with a quiet zone,
// as the printed form places it.
inline QImage estirar(const QImage &barras, int escala = 3, int alto = 60)
{
    const int margen = 10 * escala;
    QImage resultado(barras.width() * escala + 2 * margen, alto, QImage::Format_Grayscale8);
    resultado.fill(Qt::white);
    QPainter pintor(&resultado);
    pintor.drawImage(QRect(margen, 0, barras.width() * escala, alto), barras);
    return resultado;
}

} // namespace BarrasEstiradas
