#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Every file the program reads or writes is Windows-1252; this is the one
// place that converts between it and the program's Unicode text.
class Cp1252
{
public:
    // Characters that Windows-1252 cannot hold become '?' and make `ok` false,
    // so a caller can refuse to write them instead of losing them silently.
    static QByteArray codificar(const QString &texto, bool *ok = nullptr);
    // A fixed-width field written at `destino`: the first `ancho`
    // characters of `valor`, blank-padded, as codificar() would give them
    // (a character without a byte becomes '?' and the answer is false).
    static bool codificarCampo(QStringView valor, int ancho, char *destino);
    static QString decodificar(QByteArrayView bytes);

    static bool representable(QChar c);
    // The byte of a representable character; 0 when it has none.
    static unsigned char byteDe(QChar c);
    static QChar caracterDe(unsigned char byte);
};
