#pragma once

#include <QByteArray>
#include <QString>

// A reader of dot-cloud payloads written from the format description in
// barcode/README.md alone, as the Administration's readers would be. The
// check of a printed page unpacks with it, and the packer's tests use it as
// their independent check.
class LectorCarga
{
public:
    // The text packed in the payload, or a null array with the reason in error.
    static QByteArray leer(const QByteArray &carga, QString *error = nullptr);
};
