#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// Reads our images back with a real decoder (zxing-cpp).
class LectorSimbolos
{
public:
    // The bytes of the one PDF417 symbol in the picture, if it reads.
    static std::optional<QByteArray> leerPdf417(const QImage &imagen);
    // The text of the Code 39 symbol in the picture, if it reads.
    static std::optional<QByteArray> leerCode39(const QImage &imagen);

    // A 1-pixel-high bar code made tall enough to scan, with a quiet zone,
    // as the printed form places it.
    static QImage estirarBarras(const QImage &barras, int escala = 3, int alto = 60);
};
