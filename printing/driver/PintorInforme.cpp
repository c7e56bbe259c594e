#include "PintorInforme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using E = ElementoInforme;

// Drawn in layers, so that a band never covers a text or a rule whatever
// the order of the layout's rows; the watermark lies over the bands and
// under the lines and texts.
// A translucent picture (the watermark) goes under everything, already laid
// on white paper: a page without transparency reaches the printer as text
// and lines, where print filters would otherwise turn the whole area under
// it into one picture.
enum class Capa { Transparentes, Fondos, Imagenes, Trazos, Textos, Simbolos };

Capa capaDe(const E &e)
{
    switch (e.tipo) {
    case E::Tipo::Banda:
        return Capa::Fondos;
    case E::Tipo::Imagen:
        if (e.ajuste == E::Ajuste::Modulos || e.ajuste == E::Ajuste::Barras)
            return Capa::Simbolos;
        return e.imagen.hasAlphaChannel() ? Capa::Transparentes : Capa::Imagenes;
    case E::Tipo::Marco:
    case E::Tipo::Regla:
        return Capa::Trazos;
    case E::Tipo::Texto:
    case E::Tipo::Campo:
        break;
    }
    return Capa::Textos;
}

// Down to a multiple of `paso`, so that a picture's pixels fall on the same
// grid of dots as the page's own origin.
int alinear(int valor, int paso)
{
    if (paso <= 1)
        return valor;
    const int resto = valor % paso;
    return resto < 0 ? valor - resto - paso : valor - resto;
}

double anchoTexto(const QFont &letra, const QString &texto, QPaintDevice *dispositivo)
{
    return QFontMetricsF(letra, dispositivo).horizontalAdvance(texto);
}

// Smaller first, down to the legible minimum, then narrower: a name is
// read whole at 6 points, while letters squeezed to half their width are
// hard to tell apart. Widths follow size and stretch only roughly (hinting),
// so each guess is measured and nudged down until it fits.
void ajustarALinea(QFont &letra, const QString &texto, int anchoCaja, QPaintDevice *dispositivo)
{
    double ancho = anchoTexto(letra, texto, dispositivo);
    if (ancho <= anchoCaja)
        return;
    const double puntos = letra.pointSizeF();
    const double minimo = std::min(puntos, PintorInforme::kPuntosMinimos);
    double tamano = std::max(minimo, puntos * anchoCaja / ancho);
    for (;;) {
        letra.setPointSizeF(tamano);
        ancho = anchoTexto(letra, texto, dispositivo);
        if (ancho <= anchoCaja || tamano <= minimo)
            break;
        tamano = std::max(minimo, tamano - 0.1);
    }
    if (ancho <= anchoCaja)
        return;
    int estrechamiento = std::max(PintorInforme::kEstrechamientoMaximo, int(std::floor(100.0 * anchoCaja / ancho)));
    for (;;) {
        letra.setStretch(estrechamiento);
        if (estrechamiento <= PintorInforme::kEstrechamientoMaximo
            || anchoTexto(letra, texto, dispositivo) <= anchoCaja)
            break;
        --estrechamiento;
    }
}

void pintarTexto(QPainter &pintor, const E &e, int ppp)
{
    // Fixed-width fields arrive blank-filled; the blanks must not push a
    // centred or right-aligned value aside.
    qsizetype fin = e.texto.size();
    while (fin > 0 && e.texto.at(fin - 1).isSpace())
        --fin;
    const QString texto = e.texto.left(fin);
    if (texto.isEmpty())
        return;
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(e.letra.puntos);
    letra.setBold(e.letra.negrita);
    letra.setItalic(e.letra.cursiva);
    const QRect caja = PintorInforme::enPuntos(e.caja, ppp);
    const QFontMetricsF medida(letra, pintor.device());
    int banderas = int(e.alineacion | Qt::AlignTop);
    if (caja.height() >= 2 * medida.lineSpacing()) {
        banderas |= Qt::TextWordWrap;
    } else {
        // A box of one line keeps its text on that line: a longer value is
        // made to fit rather than wrapped out of sight.
        ajustarALinea(letra, texto, caja.width(), pintor.device());
    }
    pintor.setFont(letra);
    pintor.setPen(e.color);
    pintor.drawText(caja, banderas, texto);
}

// Black and white at one bit a pixel, black first: the form in which a PDF
// keeps a picture exactly. Any other picture is stored there as a JPEG,
// whose blur around every edge a reader of bars and dots does not need.
QImage blancoYNegro(const QImage &imagen)
{
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    QImage bits(gris.size(), QImage::Format_Mono);
    bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const int ancho = gris.width();
    for (int y = 0; y < gris.height(); ++y) {
        const uchar *origen = gris.constScanLine(y);
        uchar *destino = bits.scanLine(y);
        std::fill_n(destino, bits.bytesPerLine(), uchar(0));
        for (int x = 0; x < ancho; ++x) {
            if (origen[x] >= 128)
                destino[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return bits;
}

void pintarImagen(QPainter &pintor, const E &e, int ppp)
{
    if (e.imagen.isNull())
        return;
    const bool simbolo = e.ajuste == E::Ajuste::Modulos || e.ajuste == E::Ajuste::Barras;
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, !simbolo);
    if (simbolo) {
        pintor.drawImage(PintorInforme::destinoImagen(e, ppp), blancoYNegro(e.imagen));
    } else if (e.imagen.hasAlphaChannel()) {
        QImage sobrePapel(e.imagen.size(), QImage::Format_RGB32);
        sobrePapel.fill(Qt::white);
        QPainter(&sobrePapel).drawImage(0, 0, e.imagen);
        pintor.drawImage(PintorInforme::destinoImagen(e, ppp), sobrePapel);
    } else {
        pintor.drawImage(PintorInforme::destinoImagen(e, ppp), e.imagen);
    }
}

} // namespace

int PintorInforme::enPuntos(int twips, int ppp)
{
    return int(std::lround(double(twips) * ppp / 1440.0));
}

QRect PintorInforme::enPuntos(const QRect &twips, int ppp)
{
    // Both edges rounded, so that neighbouring boxes stay neighbours.
    const int izquierda = enPuntos(twips.x(), ppp);
    const int arriba = enPuntos(twips.y(), ppp);
    return QRect(izquierda, arriba, enPuntos(twips.x() + twips.width(), ppp) - izquierda,
                 enPuntos(twips.y() + twips.height(), ppp) - arriba);
}

int PintorInforme::resolucionImagen(const QImage &imagen)
{
    return int(std::lround(imagen.dotsPerMeterX() * 0.0254));
}

QRect PintorInforme::destinoImagen(const ElementoInforme &e, int ppp)
{
    const QRect caja = enPuntos(e.caja, ppp);
    const QSize propio = e.imagen.size();
    switch (e.ajuste) {
    case E::Ajuste::Estirar:
        break;
    case E::Ajuste::Proporcional: {
        const QSize tamano = propio.scaled(caja.size(), Qt::KeepAspectRatio);
        return QRect(caja.x() + (caja.width() - tamano.width()) / 2, caja.y() + (caja.height() - tamano.height()) / 2,
                     tamano.width(), tamano.height());
    }
    case E::Ajuste::Modulos: {
        const int pppImagen = resolucionImagen(e.imagen);
        int factor = 1;
        QSize tamano = propio;
        if (pppImagen > 0 && ppp >= pppImagen) {
            factor = ppp / pppImagen;
            tamano = propio * factor;
        } else if (pppImagen > ppp) {
            tamano = QSize(int(std::lround(double(propio.width()) * ppp / pppImagen)),
                           int(std::lround(double(propio.height()) * ppp / pppImagen)));
        }
        return QRect(alinear(caja.x() + (caja.width() - tamano.width()) / 2, factor),
                     alinear(caja.y() + (caja.height() - tamano.height()) / 2, factor), tamano.width(),
                     tamano.height());
    }
    case E::Ajuste::Barras: {
        const int factor = std::max(1, caja.width() / (propio.width() + 2 * kZonaBlancaBarras));
        const int ancho = propio.width() * factor;
        const int alto = e.altoBarras > 0 ? enPuntos(e.altoBarras, ppp) : caja.height();
        return QRect(alinear(caja.x() + (caja.width() - ancho) / 2, factor), caja.y(), ancho, alto);
    }
    }
    return caja;
}

void PintorInforme::pintar(QPainter &pintor, const DisenoInforme &diseno)
{
    const int ppp = pintor.device()->logicalDpiX();
    pintor.save();
    pintor.setRenderHint(QPainter::TextAntialiasing);
    QPen trazo(Qt::black, std::max(1, enPuntos(kGrosorTrazo, ppp)));
    trazo.setJoinStyle(Qt::MiterJoin);

    for (const Capa capa : {Capa::Transparentes, Capa::Fondos, Capa::Imagenes, Capa::Trazos, Capa::Textos, Capa::Simbolos}) {
        for (const E &e : diseno.elementos()) {
            if (!e.visible || capaDe(e) != capa)
                continue;
            const QRect caja = enPuntos(e.caja, ppp);
            switch (e.tipo) {
            case E::Tipo::Banda:
                pintor.fillRect(caja, e.color);
                break;
            case E::Tipo::Marco:
                trazo.setColor(e.color);
                pintor.setPen(trazo);
                pintor.setBrush(Qt::NoBrush);
                pintor.drawRect(caja);
                break;
            case E::Tipo::Regla:
                // A rule with a thickness of its own is a bar.
                if (e.caja.width() > 0 && e.caja.height() > 0) {
                    pintor.fillRect(caja, e.color);
                    break;
                }
                trazo.setColor(e.color);
                pintor.setPen(trazo);
                pintor.drawLine(caja.topLeft(), QPoint(caja.x() + caja.width(), caja.y() + caja.height()));
                break;
            case E::Tipo::Imagen:
                pintarImagen(pintor, e, ppp);
                break;
            case E::Tipo::Texto:
            case E::Tipo::Campo:
                pintarTexto(pintor, e, ppp);
                break;
            }
        }
    }
    pintor.restore();
}

QImage PintorInforme::imagen(const DisenoInforme &diseno, int ppp)
{
    QImage pagina(enPuntos(DisenoInforme::kAnchoPagina, ppp), enPuntos(diseno.altoSeccion(), ppp),
                  QImage::Format_RGB32);
    const int porMetro = int(std::lround(ppp / 0.0254));
    pagina.setDotsPerMeterX(porMetro);
    pagina.setDotsPerMeterY(porMetro);
    pagina.fill(Qt::white);
    QPainter pintor(&pagina);
    pintar(pintor, diseno);
    return pagina;
}
