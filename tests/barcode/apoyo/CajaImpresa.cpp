#include "CajaImpresa.h"

#include <QPainter>

QImage CajaImpresa::pintar(const QImage &imagen, Escala escala, bool suavizado, int ppp)
{
    const QSizeF caja(kAnchoTwips * ppp / 1440.0, kAltoTwips * ppp / 1440.0);
    // The neighbouring boxes on the page are at least 225 twips away.
    const int margen = 225 * ppp / 1440;
    QImage pagina(int(caja.width()) + 2 * margen, int(caja.height()) + 2 * margen, QImage::Format_Grayscale8);
    pagina.fill(Qt::white);

    QSizeF destino = caja;
    if (escala == Escala::Ajustar)
        destino = QSizeF(imagen.size()).scaled(caja, Qt::KeepAspectRatio);
    QPainter pintor(&pagina);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, suavizado);
    pintor.drawImage(QRectF(QPointF(margen, margen), destino), imagen);
    return pagina;
}

QSizeF CajaImpresa::fraccionCaja(const QSize &pixeles, int pppImagen)
{
    return {pixeles.width() * 1440.0 / pppImagen / kAnchoTwips, pixeles.height() * 1440.0 / pppImagen / kAltoTwips};
}

QImage CajaImpresa::escanear(const QImage &pagina, int pppPagina, int pppEscaner)
{
    return pagina.scaled(pagina.size() * pppEscaner / pppPagina, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
