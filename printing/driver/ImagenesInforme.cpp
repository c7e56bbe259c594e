/*
 * Draws the two pictures that ship with the program, using QPainter on in-memory images: a
 * transparent watermark with one diagonal word, and the emblem-and-name logo on white.
 * letraAjustada sizes each caption by measuring it at 100 pixels and scaling to the target box.
 * Each public getter draws its picture on its first call and keeps it in a function-local static,
 * so later calls return that same image.
 */
#include "ImagenesInforme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

const QColor kGrisMarca(200, 200, 200);
const QColor kAzulAgencia(0, 84, 140);
const QColor kAzulMar(120, 185, 220);

// An Arial whose text `texto` is `ancho` pixels wide, at most `alto` pixels high.
QFont letraAjustada(const QString &texto, double ancho, double alto, bool negrita)
{
    QFont letra(QStringLiteral("Arial"));
    letra.setBold(negrita);
    letra.setPixelSize(100);
    const QFontMetricsF medida(letra);
    // The smaller of the two ratios wins, so the text fits both ways: a caption 400 px wide and 70
    // px cap height at size 100, fitted to 200 by 70, gives min(0.5, 1.0), so 50 px.
    const double escala = std::min(ancho / medida.horizontalAdvance(texto), alto / medida.capHeight());
    // Flooring keeps the result inside the box, and the floor of 1 keeps a tiny box from producing
    // a zero pixel size.
    letra.setPixelSize(std::max(1, int(std::floor(100 * escala))));
    return letra;
}

QImage dibujarBorrador()
{
    QImage imagen(ImagenesInforme::kAnchoBorrador, ImagenesInforme::kAltoBorrador,
                  QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);

    const double ancho = imagen.width();
    const double alto = imagen.height();
    // With 550 by 430 the diagonal is about 698 px, so the word is fitted to about 600 px, leaving
    // room at the corners.
    const double diagonal = std::hypot(ancho, alto);
    const QString palabra = QStringLiteral("BORRADOR");
    const QFont letra = letraAjustada(palabra, diagonal * 0.86, alto * 0.3, true);
    const QFontMetricsF medida(letra);

    pintor.translate(ancho / 2, alto / 2);
    // Qt's y axis points down, so the negative angle tilts the text upward to run from the bottom
    // left corner to the top right one.
    pintor.rotate(-std::atan2(alto, ancho) * 180 / std::numbers::pi);
    QPainterPath trazo;
    // A path's origin is the text baseline: half the advance to the left and half the cap height
    // down centres the capitals on the image centre.
    trazo.addText(-medida.horizontalAdvance(palabra) / 2, medida.capHeight() / 2, letra, palabra);
    pintor.fillPath(trazo, kGrisMarca);
    return imagen;
}

QImage dibujarLogotipo()
{
    QImage imagen(ImagenesInforme::kAnchoLogotipo, ImagenesInforme::kAltoLogotipo, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);

    // The emblem: three islands on the sea under a sun, in a ring.
    const QRectF anillo(8, 10, 95, 95);
    pintor.setPen(QPen(kAzulAgencia, 5));
    pintor.setBrush(Qt::white);
    pintor.drawEllipse(anillo);
    // The clip is scoped by save and restore so that only the emblem's interior is clipped and the
    // name drawn afterwards is not.
    pintor.save();
    QPainterPath interior;
    interior.addEllipse(anillo.adjusted(4, 4, -4, -4));
    pintor.setClipPath(interior);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(kAzulMar);
    // The rectangle reaches past the ring on purpose; the circular clip trims it to the sea inside
    // the emblem.
    pintor.drawRect(QRectF(anillo.left(), anillo.center().y() + 8, anillo.width(), anillo.height()));
    pintor.setBrush(QColor(240, 170, 40));
    pintor.drawEllipse(QPointF(anillo.center().x() + 18, anillo.center().y() - 18), 12, 12);
    pintor.setBrush(kAzulAgencia);
    const double base = anillo.center().y() + 9;
    for (const auto &[x, ancho, alto] : {std::tuple{30.0, 26.0, 22.0}, {55.0, 20.0, 14.0}, {76.0, 16.0, 10.0}}) {
        QPainterPath isla;
        isla.moveTo(x - ancho / 2, base);
        // A quadratic curve reaches half its control point's height, so a control at 2 × alto
        // gives each island a peak exactly alto above the base.
        isla.quadTo(x, base - 2 * alto, x + ancho / 2, base);
        isla.closeSubpath();
        pintor.drawPath(isla);
    }
    pintor.setPen(QPen(Qt::white, 2.5));
    pintor.setBrush(Qt::NoBrush);
    for (double y : {base + 12, base + 22}) {
        QPainterPath ola;
        ola.moveTo(anillo.left(), y);
        // Each 16-pixel step is one wave: a crest over its first half and a trough over its
        // second.
        for (double x = anillo.left(); x < anillo.right(); x += 16) {
            ola.quadTo(x + 4, y - 4, x + 8, y);
            ola.quadTo(x + 12, y + 4, x + 16, y);
        }
        pintor.drawPath(ola);
    }
    pintor.restore();

    // The name beside it, filling the rest of the width.
    const double izquierda = anillo.right() + 14;
    // With the ring's right edge at 103, the name starts at 117 and gets 340 − 117 − 6 = 217
    // pixels.
    const double ancho = imagen.width() - izquierda - 6;
    pintor.setPen(kAzulAgencia);
    const QFont agencia = letraAjustada(QStringLiteral("Agencia Tributaria"), ancho, 20, false);
    pintor.setFont(agencia);
    pintor.drawText(QPointF(izquierda, 50), QStringLiteral("Agencia Tributaria"));
    const QFont velmorana = letraAjustada(QStringLiteral("VELMORANA"), ancho, 26, true);
    pintor.setFont(velmorana);
    pintor.drawText(QPointF(izquierda, 84), QStringLiteral("VELMORANA"));
    pintor.fillRect(QRectF(izquierda, 93, ancho, 3), kAzulMar);
    return imagen;
}

} // namespace

QImage ImagenesInforme::Borrador()
{
    // The static is initialised once, even when first reached from several threads, and the
    // returned QImage shares its pixel data with it.
    static const QImage imagen = dibujarBorrador();
    return imagen;
}

QImage ImagenesInforme::Logotipo()
{
    static const QImage imagen = dibujarLogotipo();
    return imagen;
}
