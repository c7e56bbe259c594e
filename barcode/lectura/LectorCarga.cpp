/*
 * Unpacks a dot-cloud payload: it checks and strips the tag, XORs the rest with a repeating
 * four-byte key, and reads the block header. An "HE0" block is returned as it stands. An "HE3"
 * block carries a control byte, a little-endian length, a symbol count, a table of value and
 * code-length pairs, the code bits, and then the data bits. The data bits are decoded against the
 * table until the length is reached, and the XOR of the text must then match the control byte.
 */
#include "LectorCarga.h"

#include <QMap>

namespace {

const QByteArray kEtiqueta("VRXC01E01");
const unsigned char kClave[4] = {0x7F, 0x37, 0x6D, 0x2F};

// Reads bits least significant first within each byte, starting at byte `inicio`; it keeps a
// reference, so the array must outlive it.
class LectorBits
{
public:
    LectorBits(const QByteArray &bytes, int inicio) : m_bytes(bytes), m_byte(inicio) {}

    bool siguiente(int *bit)
    {
        if (m_byte >= m_bytes.size())
            return false;
        *bit = (static_cast<unsigned char>(m_bytes[m_byte]) >> m_bit) & 1;
        if (++m_bit == 8) {
            m_bit = 0;
            ++m_byte;
        }
        return true;
    }
    // The first byte no bit has been read from; e.g. after three bits of byte 20 it answers 21, so
    // a partly used byte is skipped whole.
    int byteSiguiente() const { return m_bit == 0 ? m_byte : m_byte + 1; }

private:
    const QByteArray &m_bytes;
    int m_byte;
    int m_bit = 0;
};

QByteArray fallo(QString *error, const QString &motivo)
{
    if (error)
        *error = motivo;
    return {};
}

// Little-endian with no bounds check, so callers check the size first; e.g. bytes 0x10, 0x02 with
// largo 2 give 0x0210, that is 528.
quint32 entero(const QByteArray &bytes, int posicion, int largo)
{
    quint32 valor = 0;
    for (int i = largo - 1; i >= 0; --i)
        valor = (valor << 8) | static_cast<unsigned char>(bytes[posicion + i]);
    return valor;
}

} // namespace

QByteArray LectorCarga::leer(const QByteArray &carga, QString *error)
{
    if (!carga.startsWith(kEtiqueta))
        return fallo(error, QStringLiteral("sin etiqueta"));
    QByteArray bloque = carga.mid(kEtiqueta.size());
    for (int i = 0; i < bloque.size(); ++i)
        bloque[i] = char(static_cast<unsigned char>(bloque[i]) ^ kClave[i % 4]);

    if (bloque.startsWith(QByteArray("HE0\r", 4)))
        return bloque.mid(4);
    // Eleven bytes hold the header: tag at 0, control at 4, length at 5 to 8, symbol count at 9
    // and 10.
    if (!bloque.startsWith(QByteArray("HE3\r", 4)) || bloque.size() < 11)
        return fallo(error, QStringLiteral("cabecera desconocida"));

    const char control = bloque[4];
    const quint32 longitud = entero(bloque, 5, 4);
    const int simbolos = int(entero(bloque, 9, 2));
    if (bloque.size() < 11 + 2 * simbolos)
        return fallo(error, QStringLiteral("tabla incompleta"));

    // Codes keyed by their bits as text, which keeps the reader obvious.
    QMap<QByteArray, char> tabla;
    // Code bits begin right after the table of two bytes per symbol.
    LectorBits codigos(bloque, 11 + 2 * simbolos);
    for (int s = 0; s < simbolos; ++s) {
        const char valor = bloque[11 + 2 * s];
        const int largo = static_cast<unsigned char>(bloque[12 + 2 * s]);
        QByteArray bits;
        for (int b = 0; b < largo; ++b) {
            int bit = 0;
            if (!codigos.siguiente(&bit))
                return fallo(error, QStringLiteral("códigos incompletos"));
            bits += char('0' + bit);
        }
        tabla.insert(bits, valor);
    }

    QByteArray texto;
    // Data begins on a whole byte, so the unused bits of the last code byte are skipped.
    LectorBits datos(bloque, codigos.byteSiguiente());
    QByteArray actual;
    // Exactly `longitud` characters are decoded; any bits after them are ignored.
    while (quint32(texto.size()) < longitud) {
        int bit = 0;
        if (!datos.siguiente(&bit))
            return fallo(error, QStringLiteral("datos incompletos"));
        actual += char('0' + bit);
        const auto encontrado = tabla.constFind(actual);
        if (encontrado != tabla.constEnd()) {
            texto += *encontrado;
            actual.clear();
        } else if (actual.size() > 255) {
            return fallo(error, QStringLiteral("código inexistente"));
        }
    }
    // Only HE3 blocks reach this check; HE0 returned earlier without one.
    char comprobado = 0;
    for (const char c : std::as_const(texto))
        comprobado = char(comprobado ^ c);
    if (comprobado != control)
        return fallo(error, QStringLiteral("byte de control erróneo"));
    return texto;
}
