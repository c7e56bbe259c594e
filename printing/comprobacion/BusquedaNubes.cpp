#include "BusquedaNubes.h"

#include "ComprobacionHoja.h"
#include "EnderezadoPagina.h"
#include "barcode/lectura/LectorSimbolos.h"
#include "LimpiezaImagen.h"

#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/PintorInforme.h"
#include "printing/driver/SalidaPdf.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMilimetrosAnchoA4 = 210.0;
// A printer's margins move the page this far from where the PDF puts it.
constexpr double kHolguraMilimetros = 10.0;
// "Fit to page" shrinks a page by up to this much; a scan's own scale errs less the other way.
constexpr double kEscalaMinima = 0.94;
constexpr double kEscalaMaxima = 1.02;
// Below this resolution a module is 2 pixels: windows are read enlarged too.
constexpr int kPppAmpliar = 250;
// More whole-page readings than boxes would only repeat themselves.
constexpr int kMaxBarridos = ComprobacionHoja::kCajas + 1;

// Box `caja` of the dot-cloud page, in twips from the printable area's corner.
QRectF cajaTwips(int caja)
{
    static const DisenoInforme diseno = DisenosImpresion::rptHoja3();
    const ElementoInforme *e = diseno.elemento(QStringLiteral("imgPDF%1").arg(caja));
    return e ? QRectF(e->caja) : QRectF();
}

QPointF centro(const QPolygon &p)
{
    QPointF suma;
    for (const QPoint &q : p)
        suma += q;
    return p.isEmpty() ? suma : suma / double(p.size());
}

// The polygon a little larger, so that painting it out takes the symbol's edges too.
QPolygonF ensanchar(const QPolygon &p, double pixeles)
{
    const QPointF c = centro(p);
    QPolygonF mayor;
    for (const QPoint &q : p) {
        const QPointF d = QPointF(q) - c;
        const double largo = std::hypot(d.x(), d.y());
        mayor << (largo > 0 ? QPointF(q) + d * (pixeles / largo) : QPointF(q));
    }
    return mayor;
}

} // namespace

BusquedaNubes::BusquedaNubes(const QImage &recta, const QImage &original, double grados, bool enderezar,
                             CajaDeCarga cajaDeCarga)
    : m_recta(recta.convertToFormat(QImage::Format_Grayscale8))
    , m_original(original)
    , m_grados(grados)
    , m_enderezar(enderezar)
    , m_cajaDeCarga(std::move(cajaDeCarga))
    , m_tapada(m_recta.copy())
    , m_ppp(std::max(1, int(std::lround(m_recta.width() * 25.4 / kMilimetrosAnchoA4))))
{
}

bool BusquedaNubes::leida(int caja) const
{
    return std::any_of(m_halladas.cbegin(), m_halladas.cend(), [caja](const Hallada &h) { return h.caja == caja; });
}

void BusquedaNubes::buscar(const QList<int> &cajas, const std::function<bool()> &cancelado)
{
    const auto parar = [&cancelado] { return cancelado && cancelado(); };
    const auto faltan = [this, &cajas] {
        return std::any_of(cajas.cbegin(), cajas.cend(), [this](int k) { return !leida(k); });
    };
    if (!faltan())
        return;
    barrer(m_tapada);
    if (parar())
        return;
    // Scanner noise can hide every symbol from the whole-page detector; the
    // same page with its specks filtered out often reads whole.
    if (faltan() && m_halladas.isEmpty()) {
        QImage limpia = LimpiezaImagen::mediana(m_tapada);
        barrer(limpia);
    }
    for (const int k : cajas) {
        if (parar())
            return;
        if (!leida(k))
            buscarCaja(k);
    }
}

bool BusquedaNubes::barrer(QImage &imagen)
{
    bool alguna = false;
    for (int vuelta = 0; vuelta < kMaxBarridos; ++vuelta) {
        QList<QPolygon> nuevos;
        for (const LectorSimbolos::Simbolo &s : LectorSimbolos::leerSituadosPdf417(imagen)) {
            if (m_cargas.contains(s.bytes))
                continue;
            anotar(s.bytes, s.contorno, 0);
            nuevos << s.contorno;
        }
        if (nuevos.isEmpty())
            break;
        alguna = true;
        if (&imagen != &m_tapada)
            tapar(imagen, nuevos);
    }
    return alguna;
}

void BusquedaNubes::tapar(QImage &imagen, const QList<QPolygon> &contornos) const
{
    QPainter pintor(&imagen);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(Qt::white);
    for (const QPolygon &p : contornos)
        pintor.drawPolygon(ensanchar(p, m_ppp / 50.0));
}

bool BusquedaNubes::anotar(const QByteArray &carga, const std::optional<QPolygon> &contorno, int caja)
{
    const int suya = m_cajaDeCarga(carga);
    if (!m_cargas.contains(carga)) {
        m_cargas << carga;
        if (suya > 0)
            m_halladas.push_back({suya, contorno ? centro(*contorno) : QPointF(), contorno.has_value()});
        if (contorno)
            tapar(m_tapada, {*contorno});
    }
    return caja == 0 || suya == caja;
}

QRect BusquedaNubes::ventana(int caja) const
{
    const QRectF twips = cajaTwips(caja);
    const double nominal = m_ppp / 1440.0;
    double escala = nominal;
    QPointF origen = SalidaPdf::pagina().paintRectPixels(m_ppp).topLeft();
    double holgura = kHolguraMilimetros * m_ppp / 25.4;

    // Where the found symbols are says where the page landed and how large:
    // each symbol is drawn centred in its box.
    QList<QPointF> enTwips;
    QList<QPointF> enPixeles;
    for (const Hallada &h : m_halladas) {
        if (!h.situada)
            continue;
        enTwips << cajaTwips(h.caja).center();
        enPixeles << h.centro;
    }
    if (!enTwips.isEmpty()) {
        QPointF mediaT;
        QPointF mediaP;
        for (qsizetype i = 0; i < enTwips.size(); ++i) {
            mediaT += enTwips.at(i);
            mediaP += enPixeles.at(i);
        }
        mediaT /= double(enTwips.size());
        mediaP /= double(enTwips.size());
        double cruzado = 0;
        double cuadrado = 0;
        for (qsizetype i = 0; i < enTwips.size(); ++i) {
            const QPointF t = enTwips.at(i) - mediaT;
            const QPointF p = enPixeles.at(i) - mediaP;
            cruzado += t.x() * p.x() + t.y() * p.y();
            cuadrado += t.x() * t.x() + t.y() * t.y();
        }
        // Symbols a box apart or more tell the scale; closer ones would only add their own error.
        if (cuadrado > 1440.0 * 1440.0)
            escala = std::clamp(cruzado / cuadrado, nominal * kEscalaMinima, nominal * kEscalaMaxima);
        origen = mediaP - mediaT * escala;
    } else {
        // Nothing to go by: the page may be anywhere the margins and the
        // scaling put it, more so the farther the box lies from the middle.
        const QPointF medio = QPointF(m_recta.width(), m_recta.height()) / 2;
        const QPointF d = origen + twips.center() * escala - medio;
        holgura += (1 - kEscalaMinima) * std::max(std::abs(d.x()), std::abs(d.y()));
    }
    const QRectF enPagina(origen + twips.topLeft() * escala, twips.size() * escala);
    return enPagina.adjusted(-holgura, -holgura, holgura, holgura).toAlignedRect().intersected(m_recta.rect());
}

bool BusquedaNubes::leerVentana(const QImage &imagen, int caja, std::optional<QTransform> aPagina)
{
    bool suya = false;
    for (const LectorSimbolos::Simbolo &s : LectorSimbolos::leerSituadosPdf417(imagen)) {
        const std::optional<QPolygon> enPagina =
            aPagina ? std::optional<QPolygon>(aPagina->map(s.contorno)) : std::nullopt;
        suya = anotar(s.bytes, enPagina, caja) || suya;
    }
    return suya;
}

bool BusquedaNubes::leerYLimpia(const QImage &ventana, int caja, std::optional<QTransform> aPagina)
{
    return leerVentana(ventana, caja, aPagina) || leerVentana(LimpiezaImagen::mediana(ventana), caja, aPagina);
}

bool BusquedaNubes::leerOriginal(const QRect &donde, int caja)
{
    if (m_grados == 0 || m_original.isNull())
        return false;
    QTransform giro;
    const QPointF medio(m_recta.width() / 2.0, m_recta.height() / 2.0);
    giro.translate(medio.x(), medio.y());
    giro.rotate(m_grados);
    giro.translate(-medio.x(), -medio.y());
    const QRect enOriginal = giro.mapRect(QRectF(donde)).toAlignedRect().intersected(m_original.rect());
    QImage original = m_original.copy(enOriginal).convertToFormat(QImage::Format_Grayscale8);
    if (leerYLimpia(original, caja, std::nullopt))
        return true;
    // Turned on its own, enlarged first where modules are 2 pixels: the
    // turn's smoothing then blurs less than a module.
    if (m_ppp < kPppAmpliar)
        original = original.scaled(original.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage girada = EnderezadoPagina::enderezar(original, EnderezadoPagina::estimarInclinacion(original));
    return leerYLimpia(girada, caja, std::nullopt);
}

bool BusquedaNubes::buscarCaja(int caja)
{
    const QRect donde = ventana(caja);
    if (donde.isEmpty())
        return false;
    const QImage cruda = m_tapada.copy(donde);
    const QTransform en = QTransform::fromTranslate(donde.left(), donde.top());
    if (leerVentana(cruda, caja, en))
        return true;
    // A module of 2 pixels (a 200 dpi scan) loses its edges to the straightening's
    // smoothing; twice as large, the reader finds them again.
    if (m_ppp < kPppAmpliar) {
        const QImage doble = cruda.scaled(cruda.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QTransform deDoble = QTransform::fromScale(0.5, 0.5) * en;
        if (leerYLimpia(doble, caja, deDoble))
            return true;
    }
    const QImage mediana = LimpiezaImagen::mediana(cruda);
    if (leerVentana(mediana, caja, en) || leerVentana(LimpiezaImagen::suavizar(cruda), caja, en))
        return true;
    const int otsu = LimpiezaImagen::nivelOtsu(mediana);
    for (const int nivel : {otsu, (otsu + 255) / 2, otsu / 2}) {
        if (leerVentana(LimpiezaImagen::umbral(mediana, nivel), caja, en))
            return true;
    }
    // The page's turn may not be this window's: a sheet that buckled in the
    // scanner, or a page too empty for a sharp estimate.
    const double local = m_enderezar ? EnderezadoPagina::estimarInclinacion(mediana) : 0;
    if (local != 0) {
        const QImage recta = EnderezadoPagina::enderezar(cruda, local);
        if (leerYLimpia(recta, caja, std::nullopt))
            return true;
    }
    // The page as scanned, in case straightening did more harm than good.
    if (leerOriginal(donde, caja))
        return true;
    // Last, the symbol alone: what is still dark in the window once the
    // symbols read are painted out, with a quiet zone around it.
    const QRect oscuro = LimpiezaImagen::oscuro(mediana);
    if (!oscuro.isEmpty() && oscuro.size() != donde.size()) {
        const int margen = m_ppp * 2 / 25;
        const QRect solo = oscuro.translated(donde.topLeft()).adjusted(-margen, -margen, margen, margen) & donde;
        const QImage recorte = m_tapada.copy(solo);
        if (leerYLimpia(recorte, caja, QTransform::fromTranslate(solo.left(), solo.top())))
            return true;
        if (leerOriginal(solo, caja))
            return true;
    }
    return false;
}
