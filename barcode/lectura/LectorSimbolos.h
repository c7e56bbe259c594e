#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPolygon>

#include <optional>

// Reads printed symbols back with zxing-cpp: the dot clouds of a scanned
// page, and the Code 39 bar code of the receipt number.
class LectorSimbolos
{
public:
    // The bytes of the one PDF417 symbol in the picture, if it reads.
    static std::optional<QByteArray> leerPdf417(const QImage &imagen);
    // The text of the Code 39 symbol in the picture, if it reads.
    static std::optional<QByteArray> leerCode39(const QImage &imagen);
    // The bytes of every PDF417 symbol that reads anywhere in the picture.
    static QList<QByteArray> leerTodosPdf417(const QImage &imagen);

    // A symbol read, and where it lies in the picture.
    struct Simbolo
    {
        QByteArray bytes;
        QPolygon contorno;
    };
    // Every PDF417 symbol that reads in a grey picture (Format_Grayscale8), with its place.
    static QList<Simbolo> leerSituadosPdf417(const QImage &gris);
};
