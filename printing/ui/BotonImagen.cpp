/*
 * Paints a push button with its icon centred above its caption. It draws the style's bevel first,
 * then lays out the icon and text by hand inside the style's contents rectangle.
 */
#include "BotonImagen.h"

#include <QStyleOptionButton>
#include <QStylePainter>

BotonImagen::BotonImagen(const QIcon &icono, const QString &texto, QWidget *parent)
    : QPushButton(icono, texto, parent)
{
    setIconSize(QSize(24, 24));
}

void BotonImagen::paintEvent(QPaintEvent *)
{
    QStylePainter pintor(this);
    QStyleOptionButton opcion;
    initStyleOption(&opcion);
    pintor.drawControl(QStyle::CE_PushButtonBevel, opcion);

    const QRect dentro = style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, this);
    const QFontMetrics medidas(font());
    const int altoTexto = medidas.height();
    const QSize tamIcono = icon().isNull() ? QSize(0, 0) : iconSize();
    // Without an icon there is no gap, and the text alone is centred.
    const int separacion = tamIcono.isEmpty() ? 0 : 2;
    // The icon, the 2-pixel gap and one text line are centred as a block: in a 50-pixel-high
    // contents rectangle, a 24-pixel icon and a 14-pixel line start the icon 5 pixels down.
    const int arriba = dentro.top() + (dentro.height() - tamIcono.height() - separacion - altoTexto) / 2;
    const bool activo = isEnabled();
    if (!tamIcono.isEmpty()) {
        const QPixmap imagen = icon().pixmap(tamIcono, devicePixelRatio(), activo ? QIcon::Normal : QIcon::Disabled);
        pintor.drawPixmap(dentro.left() + (dentro.width() - tamIcono.width()) / 2, arriba, imagen);
    }
    const QRect zonaTexto(dentro.left(), arriba + tamIcono.height() + separacion, dentro.width(), altoTexto);
    pintor.drawItemText(zonaTexto, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, palette(), activo, text(),
                        QPalette::ButtonText);
}
