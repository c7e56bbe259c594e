/*
 * Turns bytes into the lines of a uuencode body. Each line takes up to 45 input bytes and opens
 * with a character for its byte count. It then packs each three bytes into four printable
 * characters of six bits each. Empty input gives empty output.
 */
#include "CodificadorUU.h"

#include <algorithm>

namespace {

char caracter(unsigned valor)
{
    // Values 1 to 63 land on '!' to '_'. Only zero is moved to '`'.
    return valor == 0 ? '`' : char(32 + valor);
}

} // namespace

QByteArray CodificadorUU::CodificarUU(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    const qsizetype lineas = (n + kBytesPorLinea - 1) / kBytesPorLinea;
    QByteArray salida;
    salida.reserve(lineas * (2 + kBytesPorLinea / 3 * 4));
    const auto *datos = reinterpret_cast<const unsigned char *>(bytes.constData());

    for (qsizetype inicio = 0; inicio < n; inicio += kBytesPorLinea) {
        const qsizetype enLinea = std::min<qsizetype>(kBytesPorLinea, n - inicio);
        // The count character is never zero. With 46 bytes, the second line starts with char(32 +
        // 1), which is '!'.
        salida.append(char(32 + enLinea));
        for (qsizetype g = 0; g < enLinea; g += 3) {
            // A short last group is completed with zero bytes.
            const unsigned b0 = datos[inicio + g];
            const unsigned b1 = g + 1 < enLinea ? datos[inicio + g + 1] : 0;
            const unsigned b2 = g + 2 < enLinea ? datos[inicio + g + 2] : 0;
            salida.append(caracter(b0 >> 2));
            salida.append(caracter(((b0 & 0x03) << 4) | (b1 >> 4)));
            salida.append(caracter(((b1 & 0x0F) << 2) | (b2 >> 6)));
            salida.append(caracter(b2 & 0x3F));
        }
        salida.append('\n');
    }
    return salida;
}
