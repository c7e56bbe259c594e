#pragma once

#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class FicheroRegistros;

// The bytes of the two store files: 252-byte headers whose first byte marks
// them active (' ') or deleted ('*'), and 120-byte delivery slots whose
// first five bytes name their owner, all in Windows-1252 and ending in CR LF.
class FormatoAlmacen
{
public:
    static constexpr int kCabecera = DeclarationHeader::kLongitud;
    static constexpr int kEntrega = ExemptDelivery::kLongitud;

    // The bytes without the blanks at either end.
    static QByteArrayView recortado(const char *p, int ancho);
    // A whole header, active or deleted.
    static bool cabeceraEnOrden(const FicheroRegistros &fichero, int numero);
    // A record the reader would take for damaged must never be written.
    static bool legible(const QByteArray &bytes);
    // False when the text holds a character the files cannot keep.
    static bool codificarRegistro(const QString &texto, QByteArray *bytes);
    // A value as a field is compared: trimmed, encoded.
    static QByteArray campo(const QString &valor);
    // A free slot is an empty delivery.
    static QByteArray huecoLibre();

    // A slot's owner as a key: the trimmed field (five bytes at most) and
    // its length, so that a free slot (empty owner) has a key of its own.
    static quint64 claveDueno(QByteArrayView dueno);
    static quint64 duenoDe(const char *hueco);
};
