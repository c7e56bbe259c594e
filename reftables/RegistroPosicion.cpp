/*
 * Parses one fixed-length record of the statistical-position tables. It checks length, line
 * ending, digits in the code and both dates, and only then decodes the text fields from
 * Windows-1252.
 */
#include "RegistroPosicion.h"

#include "sheet/Cp1252.h"

namespace {
// Empty text counts as not digits, so a blank code is rejected.
bool soloDigitos(QByteArrayView texto)
{
    if (texto.isEmpty())
        return false;
    for (char c : texto) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}
} // namespace

std::optional<RegistroPosicion> RegistroPosicion::leer(QByteArrayView bytes, int longitud)
{
    if (bytes.size() != longitud || !bytes.endsWith("\r\n"))
        return std::nullopt;
    RegistroPosicion registro;
    // Layout: code at bytes 0–9, from-date at 10–17, to-date at 18–25, offer flag at 28;
    // description records add 75 bytes of text at 29–103 before CR LF.
    const QByteArrayView codigo = bytes.first(10);
    const QByteArrayView recortado = codigo.trimmed();
    if (!soloDigitos(recortado))
        return std::nullopt;
    const auto desde = leerFecha(bytes.sliced(10, 8));
    const auto hasta = leerFecha(bytes.sliced(18, 8));
    if (!desde || !hasta)
        return std::nullopt;
    registro.codigo = Cp1252::decodificar(codigo.toByteArray());
    registro.codigoRecortado = Cp1252::decodificar(recortado.toByteArray());
    registro.desde = *desde;
    registro.hasta = *hasta;
    registro.ofrecida = bytes.at(28) == 'S';
    if (longitud == kLongitudDescripcion)
        registro.descripcion = Cp1252::decodificar(bytes.sliced(29, 75).toByteArray());
    return registro;
}

std::optional<qint32> RegistroPosicion::leerFecha(QByteArrayView texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    // More than 9 digits is refused, which keeps the value within qint32.
    if (texto.size() > 9 || !soloDigitos(texto))
        return std::nullopt;
    return qint32(texto.toByteArray().toInt());
}
