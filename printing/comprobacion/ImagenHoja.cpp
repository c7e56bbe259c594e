/*
 * Opens a scan file as either a Poppler PDF or a QImageReader, chosen by its first bytes, and
 * returns its pages one at a time as 8-bit grey images. abrir must succeed before pagina is
 * called. pagina sends each request to paginaPdf or paginaImagen, depending on which of m_pdf and
 * m_lector is set. abrir resets both first, so the same object can be opened again on another
 * file. cargar uses a local object to load every page, failing on the first page that fails.
 */
#include "ImagenHoja.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <poppler-qt6.h>

#include <algorithm>

namespace {

// A4 and A3, in points.
constexpr double kAnchoA4 = 595.28;
constexpr double kAltoA4 = 841.89;
constexpr double kAltoA3 = 1190.55;

// Returns false so callers can write `return fallo(...)`; a null `error` is allowed.
bool fallo(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
    return false;
}

} // namespace

ImagenHoja::ImagenHoja() = default;
ImagenHoja::~ImagenHoja() = default;

QString ImagenHoja::textoIlegible(const QString &ruta)
{
    return QStringLiteral("No se puede leer el fichero %1: no es una imagen ni un documento PDF válido.\r"
                          "Elija la hoja de nubes de puntos escaneada como imagen (PNG, JPEG o TIFF) o como PDF.")
        .arg(QDir::toNativeSeparators(ruta));
}

QString ImagenHoja::textoDemasiadoGrande(const QString &ruta, const QSize &tamano)
{
    return QStringLiteral("La imagen %1 es demasiado grande (%2 × %3 píxeles) para leerla.\r"
                          "Escanee la hoja de nubes de puntos a 600 ppp como máximo.")
        .arg(QDir::toNativeSeparators(ruta))
        .arg(tamano.width())
        .arg(tamano.height());
}

QString ImagenHoja::textoPaginaIrrepresentable(const QString &ruta, int pagina)
{
    return QStringLiteral("No se puede leer la página %1 del documento %2: el lector de PDF no puede "
                          "representarla.\rEscanee la hoja de nubes de puntos de nuevo o guárdela como imagen "
                          "(PNG, JPEG o TIFF).")
        .arg(pagina)
        .arg(QDir::toNativeSeparators(ruta));
}

double ImagenHoja::resolucionPdf(const QSizeF &puntos)
{
    const double corto = std::min(puntos.width(), puntos.height());
    const double largo = std::max(puntos.width(), puntos.height());
    // Degenerate sizes and pages up to A3 (with one point of slack) render at 300 dpi. Larger
    // pages are scaled so that they come out the pixel size of an A4 page at 300 dpi: 2000 × 2800
    // points give 300 × min(0.2976, 0.3007), about 89 dpi.
    if (corto <= 0 || (corto <= kAltoA4 + 1 && largo <= kAltoA3 + 1))
        return kResolucionPdf;
    return kResolucionPdf * std::min(kAnchoA4 / corto, kAltoA4 / largo);
}

bool ImagenHoja::abrir(const QString &ruta, QString *error)
{
    m_ruta = ruta;
    m_paginas = 0;
    m_pdf.reset();
    m_lector.reset();
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return fallo(error, QStringLiteral("No se puede abrir el fichero %1.").arg(QDir::toNativeSeparators(ruta)));
    // Told by its contents, not its name: scanners and phones name files as they please.
    const bool pdf = fichero.peek(1024).contains("%PDF-");
    fichero.close();

    if (pdf) {
        m_pdf = Poppler::Document::load(ruta);
        if (!m_pdf || m_pdf->numPages() < 1) {
            m_pdf.reset();
            return fallo(error, textoIlegible(ruta));
        }
        if (m_pdf->isLocked()) {
            m_pdf.reset();
            return fallo(error, QStringLiteral("El documento %1 está protegido con contraseña y no se puede leer.")
                                    .arg(QDir::toNativeSeparators(ruta)));
        }
        // Smoothing would grey the modules' edges; a scanner's threshold does not.
        m_pdf->setRenderHint(Poppler::Document::Antialiasing, false);
        m_pdf->setRenderHint(Poppler::Document::TextAntialiasing, true);
        // Pages past kMaxPaginas are never offered to callers.
        m_paginas = std::min(m_pdf->numPages(), kMaxPaginas);
        return true;
    }

    // Global to Qt's readers, and this module's alone uses them.
    QImageReader::setAllocationLimit(kLimiteMegas);
    m_lector = std::make_unique<QImageReader>(ruta);
    // A phone's photograph says in its metadata which way is up.
    m_lector->setAutoTransform(true);
    if (!m_lector->canRead()) {
        m_lector.reset();
        return fallo(error, textoIlegible(ruta));
    }
    // A reader that reports a count of 0 or less is taken as one page.
    m_paginas = std::clamp(m_lector->imageCount(), 1, kMaxPaginas);
    return true;
}

std::optional<QImage> ImagenHoja::pagina(int i, QString *error)
{
    if (m_pdf)
        return paginaPdf(i, error);
    if (m_lector)
        return paginaImagen(i, error);
    fallo(error, textoIlegible(m_ruta));
    return std::nullopt;
}

std::optional<QImage> ImagenHoja::paginaPdf(int i, QString *error)
{
    // Only reached when m_pdf is set; Poppler counts pages from 0.
    const std::unique_ptr<Poppler::Page> pagina = m_pdf->page(i);
    if (!pagina) {
        fallo(error, textoPaginaIrrepresentable(m_ruta, i + 1));
        return std::nullopt;
    }
    const QSizeF puntos = pagina->pageSizeF();
    const double ppp = resolucionPdf(puntos);
    const QImage imagen = pagina->renderToImage(ppp, ppp);
    // Poppler answers a page it cannot render with a null or a 1 × 1 picture.
    const QSize esperado = (puntos * ppp / 72.0).toSize();
    if (imagen.isNull() || imagen.width() < esperado.width() / 2 || imagen.height() < esperado.height() / 2) {
        fallo(error, textoPaginaIrrepresentable(m_ruta, i + 1));
        return std::nullopt;
    }
    QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    // Records the render resolution in the image: 300 dpi is 11811 dots per metre.
    gris.setDotsPerMeterX(int(std::lround(ppp / 0.0254)));
    gris.setDotsPerMeterY(int(std::lround(ppp / 0.0254)));
    return gris;
}

std::optional<QImage> ImagenHoja::paginaImagen(int i, QString *error)
{
    // Page 0 is read from where the reader stands. For a later page whose jump fails, the file is
    // opened again and stepped forwards i times.
    if (i > 0 && !m_lector->jumpToImage(i)) {
        // Some readers move only forwards: the file is opened again.
        m_lector = std::make_unique<QImageReader>(m_ruta);
        m_lector->setAutoTransform(true);
        for (int j = 0; j < i; ++j)
            m_lector->jumpToNextImage();
    }
    const QSize tamano = m_lector->size();
    // The size is checked before decoding, at 4 bytes a pixel, against the same limit in MB; an
    // unknown size skips this test.
    if (tamano.isValid() && double(tamano.width()) * tamano.height() * 4 > double(kLimiteMegas) * 1024 * 1024) {
        fallo(error, textoDemasiadoGrande(m_ruta, tamano));
        return std::nullopt;
    }
    const QImage imagen = m_lector->read();
    if (imagen.isNull()) {
        fallo(error, textoIlegible(m_ruta));
        return std::nullopt;
    }
    return imagen.convertToFormat(QImage::Format_Grayscale8);
}

std::optional<QList<QImage>> ImagenHoja::cargar(const QString &ruta, QString *error)
{
    ImagenHoja hoja;
    if (!hoja.abrir(ruta, error))
        return std::nullopt;
    QList<QImage> paginas;
    // Pages read so far are dropped if a later one fails.
    for (int i = 0; i < hoja.paginas(); ++i) {
        std::optional<QImage> p = hoja.pagina(i, error);
        if (!p)
            return std::nullopt;
        paginas << *p;
    }
    return paginas;
}
