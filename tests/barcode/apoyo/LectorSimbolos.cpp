/*
 * Decodes PDF417 and Code 39 symbols in QImages with zxing-cpp, limiting the decoder to one format
 * per call. It also widens a one-pixel bar row into a strip tall enough to scan.
 */
#include "LectorSimbolos.h"

#include <QPainter>
#include <ZXing/ReadBarcode.h>

namespace {

std::optional<QByteArray> leer(const QImage &imagen, ZXing::BarcodeFormat formato)
{
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    // Eight-bit grey is passed as luminance, and bytesPerLine is passed too because QImage may pad
    // scan lines beyond the width.
    const ZXing::ImageView vista(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                                 int(gris.bytesPerLine()));
    ZXing::DecodeHints pistas;
    pistas.setFormats(formato);
    // Makes zxing spend more time searching the image before giving up.
    pistas.setTryHarder(true);
    const ZXing::Result resultado = ZXing::ReadBarcode(vista, pistas);
    if (!resultado.isValid())
        return std::nullopt;
    const ZXing::ByteArray &bytes = resultado.bytes();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace

std::optional<QByteArray> LectorSimbolos::leerPdf417(const QImage &imagen)
{
    return leer(imagen, ZXing::BarcodeFormat::PDF417);
}

std::optional<QByteArray> LectorSimbolos::leerCode39(const QImage &imagen)
{
    return leer(imagen, ZXing::BarcodeFormat::Code39);
}

QImage LectorSimbolos::estirarBarras(const QImage &barras, int escala, int alto)
{
    // Quiet zone of ten modules on each side, 30 pixels at the default scale of 3.
    const int margen = 10 * escala;
    QImage resultado(barras.width() * escala + 2 * margen, alto, QImage::Format_Grayscale8);
    resultado.fill(Qt::white);
    QPainter pintor(&resultado);
    // Each module becomes escala pixels wide and the single row is stretched to alto pixels.
    pintor.drawImage(QRect(margen, 0, barras.width() * escala, alto), barras);
    return resultado;
}
