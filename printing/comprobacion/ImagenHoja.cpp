#include "ImagenHoja.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <poppler-qt6.h>

namespace {

bool fallo(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
    return false;
}

} // namespace

QString ImagenHoja::textoIlegible(const QString &ruta)
{
    return QStringLiteral("No se puede leer el fichero %1: no es una imagen ni un documento PDF válido.\r"
                          "Elija la hoja de nubes de puntos escaneada como imagen (PNG, JPEG o TIFF) o como PDF.")
        .arg(QDir::toNativeSeparators(ruta));
}

std::optional<QList<QImage>> ImagenHoja::cargar(const QString &ruta, QString *error)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        fallo(error, QStringLiteral("No se puede abrir el fichero %1.").arg(QDir::toNativeSeparators(ruta)));
        return std::nullopt;
    }
    // Told by its contents, not its name: scanners and phones name files as they please.
    const bool pdf = fichero.peek(1024).contains("%PDF-");
    fichero.close();
    return pdf ? cargarPdf(ruta, error) : cargarImagen(ruta, error);
}

std::optional<QList<QImage>> ImagenHoja::cargarPdf(const QString &ruta, QString *error)
{
    const std::unique_ptr<Poppler::Document> documento = Poppler::Document::load(ruta);
    if (!documento || documento->numPages() < 1) {
        fallo(error, textoIlegible(ruta));
        return std::nullopt;
    }
    if (documento->isLocked()) {
        fallo(error, QStringLiteral("El documento %1 está protegido con contraseña y no se puede leer.")
                         .arg(QDir::toNativeSeparators(ruta)));
        return std::nullopt;
    }
    // Smoothing would grey the modules' edges; a scanner's threshold does not.
    documento->setRenderHint(Poppler::Document::Antialiasing, false);
    documento->setRenderHint(Poppler::Document::TextAntialiasing, true);
    QList<QImage> paginas;
    for (int i = 0; i < std::min(documento->numPages(), kMaxPaginas); ++i) {
        const std::unique_ptr<Poppler::Page> pagina = documento->page(i);
        QImage imagen = pagina ? pagina->renderToImage(kResolucionPdf, kResolucionPdf) : QImage();
        if (imagen.isNull()) {
            fallo(error, textoIlegible(ruta));
            return std::nullopt;
        }
        paginas << imagen;
    }
    return paginas;
}

std::optional<QList<QImage>> ImagenHoja::cargarImagen(const QString &ruta, QString *error)
{
    QImageReader lector(ruta);
    // A phone's photograph says in its metadata which way is up.
    lector.setAutoTransform(true);
    QList<QImage> paginas;
    while (paginas.size() < kMaxPaginas) {
        QImage imagen = lector.read();
        if (imagen.isNull())
            break;
        paginas << imagen;
        if (!lector.jumpToNextImage())
            break;
    }
    if (paginas.isEmpty()) {
        fallo(error, textoIlegible(ruta));
        return std::nullopt;
    }
    return paginas;
}
