/*
 * Simulates the printed page around an image box, with 1440 twips to the inch. pintar draws a
 * picture into a white page that has a margin round the box. escanear resamples that page to a
 * scanner's resolution, and girar turns it. caja and fraccionCaja convert between the box's twips
 * and pixels.
 */
#include "CajaImpresa.h"

#include <QPainter>
#include <QTransform>

QImage CajaImpresa::pintar(const QImage &imagen, Escala escala, bool suavizado, int ppp)
{
    // At 300 dpi the box is 4575 × 300 / 1440 = 953.125 by 1320 × 300 / 1440 = 275 pixels, and the
    // page size below truncates the width to 953.
    const QSizeF caja(kAnchoTwips * ppp / 1440.0, kAltoTwips * ppp / 1440.0);
    // The neighbouring boxes on the page are at least 225 twips away.
    const int margen = 225 * ppp / 1440;
    QImage pagina(int(caja.width()) + 2 * margen, int(caja.height()) + 2 * margen, QImage::Format_Grayscale8);
    pagina.fill(Qt::white);

    QRectF destino(QPointF(margen, margen), caja);
    if (escala == Escala::Ajustar) {
        // Ajustar keeps the top-left corner at the margin, so a picture narrower than the box's
        // proportions sits at the left, not centred; Estirar leaves the whole box as destino.
        destino.setSize(QSizeF(imagen.size()).scaled(caja, Qt::KeepAspectRatio));
    } else if (escala == Escala::Centrar) {
        // Whole pixels, so that no module is split across two page pixels.
        const QPoint esquina(margen + int(caja.width() - imagen.width()) / 2,
                             margen + int(caja.height() - imagen.height()) / 2);
        destino = QRectF(esquina, QSizeF(imagen.size()));
    }
    QPainter pintor(&pagina);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, suavizado);
    pintor.drawImage(destino, imagen);
    return pagina;
}

QSizeF CajaImpresa::fraccionCaja(const QSize &pixeles, int pppImagen)
{
    return {pixeles.width() * 1440.0 / pppImagen / kAnchoTwips, pixeles.height() * 1440.0 / pppImagen / kAltoTwips};
}

QSize CajaImpresa::caja(int ppp)
{
    return {kAnchoTwips * ppp / 1440, kAltoTwips * ppp / 1440};
}

QImage CajaImpresa::escanear(const QImage &pagina, int pppPagina, int pppEscaner)
{
    // QSize / int rounds each side: a 1045 × 367 page at 300 dpi read at 200 dpi becomes 697 ×
    // 245.
    return pagina.scaled(pagina.size() * pppEscaner / pppPagina, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage CajaImpresa::girar(const QImage &pagina, double grados)
{
    // The result keeps the page's size, so corners turned outside are lost and uncovered corners
    // stay white.
    QImage girada(pagina.size(), QImage::Format_Grayscale8);
    girada.fill(Qt::white);
    QPainter pintor(&girada);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QPointF centro(pagina.width() / 2.0, pagina.height() / 2.0);
    pintor.translate(centro);
    pintor.rotate(grados);
    pintor.translate(-centro);
    pintor.drawImage(QPointF(0, 0), pagina);
    return girada;
}
