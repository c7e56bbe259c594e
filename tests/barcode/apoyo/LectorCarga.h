#pragma once

#include <QByteArray>
#include <QString>

// A reader of dot-cloud payloads written from the format description in
// barcode/README.md alone, as the Administration's readers would be: it is
// the independent check on the packer.
class LectorCarga
{
public:
    // The text packed in the payload, or a null array with the reason in error.
    static QByteArray leer(const QByteArray &carga, QString *error = nullptr);
};
