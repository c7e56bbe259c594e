#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPolygon>
#include <QPointF>
#include <QRect>
#include <QTransform>

#include <functional>
#include <optional>

// Finds the dot clouds of a straightened page wherever the printer and the
// scanner put them. A printer's page lands some millimetres off the PDF's
// (its margins), "fit to page" shrinks it, and zxing-cpp's whole-page
// detector finds only some of several PDF417 symbols on one page, though
// each reads at once on its own. So the page is read whole, each symbol read
// is painted out and the page read again until nothing new reads; the rest
// are looked for around the places the found ones imply, with clean-ups a
// scan may need (LimpiezaImagen), stopping at the first that reads.
class BusquedaNubes
{
public:
    // Tells the box (1 to kCajas) a payload belongs in; 0 for none.
    using CajaDeCarga = std::function<int(const QByteArray &carga)>;

    // `recta` is the straightened page, `original` the page as scanned and
    // `grados` the turn between them (EnderezadoPagina). `enderezar` false
    // leaves every window as it is, as the page was.
    BusquedaNubes(const QImage &recta, const QImage &original, double grados, bool enderezar,
                  CajaDeCarga cajaDeCarga);

    // Looks for every box in `cajas` (from 1) that has not read yet, until `cancelado` says stop.
    void buscar(const QList<int> &cajas, const std::function<bool()> &cancelado = {});

    // Every payload that read, in the order found.
    QList<QByteArray> cargas() const { return m_cargas; }
    bool leida(int caja) const;

private:
    struct Hallada
    {
        int caja = 0;
        QPointF centro;
        // False when it read only on a turned copy of its window: its place is not known.
        bool situada = false;
    };

    // Reads `imagen` whole, again and again, painting out each symbol read; true if any read.
    bool barrer(QImage &imagen);
    // Tries the clean-ups on the window where box `caja` should lie.
    bool buscarCaja(int caja);
    // `aPagina` puts the window's pixels on the page; none for a turned copy.
    bool leerVentana(const QImage &ventana, int caja, std::optional<QTransform> aPagina);
    // The part of the page as scanned under `donde`, a rectangle of the straightened page.
    bool leerOriginal(const QRect &donde, int caja);
    // The window as it is, then with its specks filtered out.
    bool leerYLimpia(const QImage &ventana, int caja, std::optional<QTransform> aPagina);
    // Records what read, with its outline on the page if known; true if it
    // belongs in box `caja` (0: any box).
    bool anotar(const QByteArray &carga, const std::optional<QPolygon> &contorno, int caja);
    void tapar(QImage &imagen, const QList<QPolygon> &contornos) const;
    QRect ventana(int caja) const;

    QImage m_recta;
    QImage m_original;
    double m_grados;
    bool m_enderezar;
    CajaDeCarga m_cajaDeCarga;
    // The straightened page with every symbol read painted out.
    QImage m_tapada;
    // The page's resolution, from its width as an A4 sheet.
    int m_ppp;
    QList<QByteArray> m_cargas;
    QList<Hallada> m_halladas;
};
