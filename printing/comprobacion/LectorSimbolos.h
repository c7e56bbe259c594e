#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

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
};
