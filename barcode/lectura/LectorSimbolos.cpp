/*
 * Reads symbols with zxing-cpp. Each picture is first turned into 8-bit grey, and zxing gets a
 * view over those rows, using the row stride so padded rows line up. Every search is restricted to
 * one format and uses try-harder. Single reads return the first valid result or nothing. The list
 * reads keep every valid result and drop the rest, together with its corner polygon when asked.
 */
#include "LectorSimbolos.h"

#include <ZXing/ReadBarcode.h>

namespace {

ZXing::DecodeHints pistas(ZXing::BarcodeFormat formato)
{
    ZXing::DecodeHints resultado;
    resultado.setFormats(formato);
    resultado.setTryHarder(true);
    return resultado;
}

// The raw decoded bytes of the symbol, with no text conversion.
QByteArray bytes(const ZXing::Result &resultado)
{
    const ZXing::ByteArray &datos = resultado.bytes();
    return QByteArray(reinterpret_cast<const char *>(datos.data()), qsizetype(datos.size()));
}

// The view only borrows the grey image's pixels, so `lectura` runs here, while `gris` is still
// alive.
template<typename Lectura>
auto leerGris(const QImage &imagen, Lectura lectura)
{
    // An image that is already Grayscale8 comes back unconverted, so leerSituadosPdf417's grey
    // input costs no second conversion.
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView vista(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                                 int(gris.bytesPerLine()));
    return lectura(vista);
}

std::optional<QByteArray> leerUno(const QImage &imagen, ZXing::BarcodeFormat formato)
{
    return leerGris(imagen, [formato](const ZXing::ImageView &vista) -> std::optional<QByteArray> {
        const ZXing::Result resultado = ZXing::ReadBarcode(vista, pistas(formato));
        // An unread symbol gives nullopt rather than an empty array, so an empty payload stays
        // distinguishable.
        if (!resultado.isValid())
            return std::nullopt;
        return bytes(resultado);
    });
}

} // namespace

std::optional<QByteArray> LectorSimbolos::leerPdf417(const QImage &imagen)
{
    return leerUno(imagen, ZXing::BarcodeFormat::PDF417);
}

std::optional<QByteArray> LectorSimbolos::leerCode39(const QImage &imagen)
{
    return leerUno(imagen, ZXing::BarcodeFormat::Code39);
}

QList<QByteArray> LectorSimbolos::leerTodosPdf417(const QImage &imagen)
{
    return leerGris(imagen, [](const ZXing::ImageView &vista) {
        QList<QByteArray> leidos;
        for (const ZXing::Result &r : ZXing::ReadBarcodes(vista, pistas(ZXing::BarcodeFormat::PDF417))) {
            if (r.isValid())
                leidos << bytes(r);
        }
        return leidos;
    });
}

QList<LectorSimbolos::Simbolo> LectorSimbolos::leerSituadosPdf417(const QImage &gris)
{
    return leerGris(gris, [](const ZXing::ImageView &vista) {
        QList<Simbolo> leidos;
        for (const ZXing::Result &r : ZXing::ReadBarcodes(vista, pistas(ZXing::BarcodeFormat::PDF417))) {
            if (!r.isValid())
                continue;
            QPolygon contorno;
            // The corners zxing reports, in pixels of the picture, become the outline.
            for (const ZXing::PointI &p : r.position())
                contorno << QPoint(p.x, p.y);
            leidos.push_back({bytes(r), contorno});
        }
        return leidos;
    });
}
