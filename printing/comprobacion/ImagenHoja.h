#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// The pages of a scan as images: a picture (PNG, JPEG, TIFF, every frame of
// a multi-page TIFF) or a PDF, whose pages are rendered as a 300 dpi scan
// would see them. Errors as in the rest of printing: std::nullopt and a
// Spanish text for the user.
class ImagenHoja
{
public:
    static constexpr int kResolucionPdf = 300;
    // A scanner's PDF of a few sheets holds the dot-cloud page among the
    // first ones; a longer file is not a scan of this form.
    static constexpr int kMaxPaginas = 20;

    static std::optional<QList<QImage>> cargar(const QString &ruta, QString *error);

    static QString textoIlegible(const QString &ruta);

private:
    static std::optional<QList<QImage>> cargarPdf(const QString &ruta, QString *error);
    static std::optional<QList<QImage>> cargarImagen(const QString &ruta, QString *error);
};
