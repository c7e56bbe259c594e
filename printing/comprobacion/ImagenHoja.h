#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QImageReader;
namespace Poppler {
class Document;
}

// The pages of a scan as grey images, one at a time: a picture (PNG, JPEG,
// TIFF, every frame of a multi-page TIFF) or a PDF, whose pages are rendered
// as a 300 dpi scan would see them. Only the page asked for is held, so a
// long or large file costs the memory of one page. Errors as in the rest of
// printing: std::nullopt (or false) and a Spanish text for the user.
class ImagenHoja
{
public:
    static constexpr int kResolucionPdf = 300;
    // A scanner's file of a few sheets holds the dot-cloud page among the
    // first ones; pages past these are not looked at.
    static constexpr int kMaxPaginas = 20;
    // The largest picture read, in MB: an A4 sheet scanned at 600 dpi in
    // colour (32 bits a pixel, as Qt holds it), with the few millimetres a
    // scanner's bed adds around it.
    static constexpr int kLimiteMegas = int((216.0 / 25.4 * 600) * (303.0 / 25.4 * 600) * 4 / (1024 * 1024)) + 1;

    ImagenHoja();
    ~ImagenHoja();
    ImagenHoja(const ImagenHoja &) = delete;
    ImagenHoja &operator=(const ImagenHoja &) = delete;

    bool abrir(const QString &ruta, QString *error);
    // Pages to look at: the file's, up to kMaxPaginas.
    int paginas() const { return m_paginas; }
    // Page `i` (from 0), in grey.
    std::optional<QImage> pagina(int i, QString *error);

    // Every page at once, for files known to be small.
    static std::optional<QList<QImage>> cargar(const QString &ruta, QString *error);

    // The resolution that renders a PDF page of `puntos` (1/72 in) as a
    // 300 dpi scan of an A4 sheet would be: 300 dpi up to A3, less beyond,
    // so that a photograph put into a PDF at 72 dpi is not rendered as a
    // poster.
    static double resolucionPdf(const QSizeF &puntos);

    static QString textoIlegible(const QString &ruta);
    static QString textoDemasiadoGrande(const QString &ruta, const QSize &tamano);
    static QString textoPaginaIrrepresentable(const QString &ruta, int pagina);

private:
    std::optional<QImage> paginaPdf(int i, QString *error);
    std::optional<QImage> paginaImagen(int i, QString *error);

    QString m_ruta;
    int m_paginas = 0;
    std::unique_ptr<Poppler::Document> m_pdf;
    std::unique_ptr<QImageReader> m_lector;
};
