#include "IconosErrores.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kLado = 16;

// A clear square drawn with smooth edges; the painter is done before the
// picture is handed over.
template <typename Trazo>
QPixmap dibujar(Trazo trazar)
{
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    trazar(g);
    g.end();
    return p;
}

// The round badge under the no-errors and error marks.
void disco(QPainter &g, const QColor &borde, const QColor &relleno)
{
    g.setPen(QPen(borde, 1));
    g.setBrush(relleno);
    g.drawEllipse(QRectF(1, 1, 14, 14));
}

QPixmap marcaSinErrores()
{
    return dibujar([](QPainter &g) {
        disco(g, QColor(20, 110, 40), QColor(60, 170, 80));
        g.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    });
}

QPixmap marcaError()
{
    return dibujar([](QPainter &g) {
        disco(g, QColor(140, 10, 10), QColor(215, 40, 40));
        g.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(5, 5), QPointF(11, 11));
        g.drawLine(QPointF(11, 5), QPointF(5, 11));
    });
}

QPixmap marcaAviso()
{
    return dibujar([](QPainter &g) {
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
    });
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
