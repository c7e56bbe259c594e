/*
 * Builds the icons of the print dialog. Each public function asks the desktop theme for a named
 * icon and falls back to a 32×32 picture painted here with QPainter on a transparent pixmap. The
 * default-printer icon is put together from two pictures: the printer, with a 14×14 check mark
 * (the theme's or our own) stamped into its bottom-right corner. Each call paints its pixmaps
 * anew, because nothing here keeps them.
 */
#include "IconosImpresion.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Side in pixels of every fallback picture and of the composed default-printer pixmap.
constexpr int kLado = 32;

QPixmap lienzo()
{
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    return p;
}

QPixmap dibujoImpresora()
{
    QPixmap p = lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Coordinates ending in .5 put the 1-pixel outlines on pixel centres, so they stay sharp under
    // antialiasing.
    g.setPen(QPen(QColor(60, 60, 60), 1));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(9.5, 3.5, 13, 10));   // sheet going in
    g.setBrush(QColor(150, 150, 155));
    g.drawRoundedRect(QRectF(3.5, 11.5, 25, 12), 2, 2);
    g.setBrush(QColor(110, 110, 115));
    g.drawRect(QRectF(3.5, 19.5, 25, 4));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(8.5, 21.5, 15, 8));   // sheet coming out
    g.setPen(QColor(120, 120, 120));
    g.drawLine(QPointF(11, 24.5), QPointF(21, 24.5));
    g.drawLine(QPointF(11, 26.5), QPointF(19, 26.5));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(40, 170, 60));
    g.drawEllipse(QRectF(23, 14, 3, 3));    // power light
    return p;
}

QPixmap marcaPredeterminada()
{
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 1));
    g.setBrush(QColor(30, 140, 50));
    g.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    g.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath visto;
    visto.moveTo(3.5, 7);
    visto.lineTo(6, 9.8);
    visto.lineTo(10.5, 4.2);
    g.setBrush(Qt::NoBrush);
    g.drawPath(visto);
    return p;
}

QPixmap dibujoPdf()
{
    QPixmap p = lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath hoja;
    hoja.moveTo(6.5, 1.5);
    hoja.lineTo(20.5, 1.5);
    hoja.lineTo(26.5, 7.5);
    hoja.lineTo(26.5, 30.5);
    hoja.lineTo(6.5, 30.5);
    hoja.closeSubpath();
    g.setPen(QPen(QColor(90, 90, 90), 1));
    g.setBrush(Qt::white);
    g.drawPath(hoja);
    g.drawLine(QPointF(20.5, 1.5), QPointF(20.5, 7.5));
    g.drawLine(QPointF(20.5, 7.5), QPointF(26.5, 7.5));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 30, 30));
    g.drawRect(QRectF(3, 15, 22, 10));
    // A pixel size rather than a point size keeps the label the same size on the 32-pixel canvas
    // whatever the screen's DPI.
    QFont letra(QStringLiteral("Arial"));
    letra.setPixelSize(8);
    letra.setBold(true);
    g.setFont(letra);
    g.setPen(Qt::white);
    g.drawText(QRectF(3, 15, 22, 10), Qt::AlignCenter, QStringLiteral("PDF"));
    return p;
}

// A sheet with lines of writing: the draft.
QPixmap dibujoBorrador()
{
    QPixmap p = lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 90), 1));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(6.5, 2.5, 19, 27));
    g.setPen(QPen(QColor(130, 130, 130), 1, Qt::DashLine));
    // Five dashed lines at y = 8, 12, 16, 20 and 24 (plus half a pixel), all inside the sheet
    // drawn from 2.5 to 29.5.
    for (int y = 8; y <= 24; y += 4)
        g.drawLine(QPointF(9, y + 0.5), QPointF(23, y + 0.5));
    return p;
}

QPixmap dibujoCancelar()
{
    QPixmap p = lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 40, 40));
    g.drawEllipse(QRectF(4, 4, 24, 24));
    g.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(11, 11), QPointF(21, 21));
    g.drawLine(QPointF(21, 11), QPointF(11, 21));
    return p;
}

// QIcon::fromTheme returns the fallback when the theme has no icon of that name or no theme is
// set.
QIcon delTema(const QString &nombre, const QPixmap &propio)
{
    return QIcon::fromTheme(nombre, QIcon(propio));
}

} // namespace

namespace IconosImpresion {

QIcon impresora()
{
    return delTema(QStringLiteral("printer"), dibujoImpresora());
}

QIcon impresoraPredeterminada()
{
    // The theme icon may give no pixmap at 32×32, and then the own drawing is used instead; the
    // mark is painted onto this copy.
    QPixmap p = impresora().pixmap(kLado, kLado);
    if (p.isNull())
        p = dibujoImpresora();
    QPainter g(&p);
    const QIcon emblema = QIcon::fromTheme(QStringLiteral("emblem-default"));
    const QPixmap marca = emblema.isNull() ? marcaPredeterminada() : emblema.pixmap(14, 14);
    // With the 14×14 mark this lands at (18, 18), flush with the bottom-right corner.
    g.drawPixmap(kLado - marca.width(), kLado - marca.height(), marca);
    return QIcon(p);
}

QIcon ficheroPdf()
{
    return delTema(QStringLiteral("application-pdf"), dibujoPdf());
}

QIcon borrador()
{
    return delTema(QStringLiteral("document-print-preview"), dibujoBorrador());
}

QIcon oficial()
{
    // The official mode falls back to the same printer drawing as impresora(), under a different
    // theme name.
    return delTema(QStringLiteral("document-print"), dibujoImpresora());
}

QIcon cancelar()
{
    return delTema(QStringLiteral("process-stop"), dibujoCancelar());
}

} // namespace IconosImpresion
