#include "IconosErrores.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kLado = 16;

QPixmap lienzo()
{
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    return p;
}

QPixmap marcaSinErrores()
{
    QPixmap p = lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(20, 110, 40), 1));
    g.setBrush(QColor(60, 170, 80));
    g.drawEllipse(QRectF(1, 1, 14, 14));
    g.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    return p;
}

QPixmap marcaError()
{
    QPixmap p = lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(140, 10, 10), 1));
    g.setBrush(QColor(215, 40, 40));
    g.drawEllipse(QRectF(1, 1, 14, 14));
    g.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(5, 5), QPointF(11, 11));
    g.drawLine(QPointF(11, 5), QPointF(5, 11));
    return p;
}

QPixmap marcaAviso()
{
    QPixmap p = lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangulo;
    triangulo.moveTo(8, 1);
    triangulo.lineTo(15, 14.5);
    triangulo.lineTo(1, 14.5);
    triangulo.closeSubpath();
    g.setPen(QPen(QColor(150, 110, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(QColor(250, 200, 40));
    g.drawPath(triangulo);
    g.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
    g.drawPoint(QPointF(8, 12.3));
    return p;
}

} // namespace

QIcon IconosErrores::icono(int imagen)
{
    // Drawn once: the list asks for one on every entry it files.
    static const QIcon iconos[] = {QIcon(marcaSinErrores()), QIcon(marcaError()), QIcon(marcaAviso())};
    if (imagen < kSinErrores || imagen > kAviso)
        return QIcon();
    return iconos[imagen - 1];
}
