#pragma once

#include "printing/comprobacion/ComprobacionHoja.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QTransform>

#include <optional>

// Prints and scans as a taxpayer's printer and scanner would: a declaration's
// official copy through the print driver to the 300 dpi PDF queue (whose page
// lands offset by its margins, as a printer's does), its dot-cloud page
// rasterised with pdftoppm and degraded the way a scanner pipeline degrades
// a page; and an independent judge of each box: zxing-cpp on the symbol
// cropped alone, as it is or after ImageMagick's -deskew.
namespace EscaneoSimulado {

struct Condicion
{
    int ppp = 300;
    double grados = 0;
    double escala = 1;
    // Standard deviations: of the grey levels, and of the blur in pixels.
    double ruido = 0;
    double desenfoque = 0;
    // 0: lossless.
    int calidadJpeg = 0;
    bool unBit = false;
    // Saved in 24-bit colour, as scanners deliver a page by default.
    bool color = false;
    // png, jpg, tif or pdf.
    QString formato = QStringLiteral("png");

    QString nombre() const;
};

struct Impresa
{
    // The dot-cloud page as the queue wrote it.
    QString pdf;
    ComprobacionHoja::Esperado esperado;
};

// A declaration of `trozos` chunks (rows drawn with `semilla`) printed to
// the Zedidi_PDF queue; only its dot-cloud page goes to the queue. The PDF
// is copied into `carpeta`.
std::optional<Impresa> imprimir(int trozos, unsigned semilla, const QString &carpeta, QString *error);

struct Escaneada
{
    QImage pagina;
    // Where each box's symbol lies on the page, by box (from 0).
    QList<QRect> simbolos;
};

// The page rasterised at the condition's resolution (once per PDF and
// resolution: kept for the next condition) and degraded.
Escaneada escanear(const QString &pdf, const Condicion &condicion, const QString &carpeta);

// The page saved as the condition's file format (and JPEG quality); the path.
QString guardar(const Escaneada &escaneada, const Condicion &condicion, const QString &carpeta, const QString &nombre);

struct LecturaSola
{
    bool cruda = false;
    bool enderezada = false;
    bool alguna() const { return cruda || enderezada; }
};

// Whether the symbol of box `caja` (from 0) reads alone and carries `texto`:
// as it is, and after -deskew (tried only when it does not read as it is,
// unless `siempre`).
LecturaSola leeSolo(const Escaneada &escaneada, int caja, const QByteArray &texto, const QString &carpeta,
                    bool siempre = false);

} // namespace EscaneoSimulado
