#pragma once

#include <QByteArray>

// The uuencode body: lines of up to 45 bytes, each a length character, four
// characters per three bytes and a line feed; "`" stands for a zero value so
// that no line carries a blank. No begin or end line.
class CodificadorUU
{
public:
    static constexpr int kBytesPorLinea = 45;

    static QByteArray CodificarUU(const QByteArray &bytes);
};
