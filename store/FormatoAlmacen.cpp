/*
 * Helpers for the store's fixed-width bytes: trimming a field, checking a header's mark, refusing
 * records that hold control bytes, and turning a slot's owner field into a numeric key.
 */
#include "FormatoAlmacen.h"

#include "sheet/Cp1252.h"
#include "store/FicheroRegistros.h"

QByteArrayView FormatoAlmacen::recortado(const char *p, int ancho)
{
    int desde = 0;
    while (desde < ancho && p[desde] == ' ')
        ++desde;
    while (ancho > desde && p[ancho - 1] == ' ')
        --ancho;
    return QByteArrayView(p + desde, ancho - desde);
}

bool FormatoAlmacen::cabeceraEnOrden(const FicheroRegistros &fichero, int numero)
{
    if (fichero.estado(numero) != FicheroRegistros::Estado::Valido)
        return false;
    const char marca = fichero.datos(numero)[0];
    return marca == ' ' || marca == '*';
}

bool FormatoAlmacen::legible(const QByteArray &bytes)
{
    // Stops two bytes short of the end, so the closing CR LF is not taken for control bytes; a
    // record of two bytes or fewer always passes.
    for (qsizetype i = 0; i + 2 < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes.at(i)) < 0x20)
            return false;
    }
    return true;
}

bool FormatoAlmacen::codificarRegistro(const QString &texto, QByteArray *bytes)
{
    bool ok = false;
    *bytes = Cp1252::codificar(texto, &ok);
    return ok && legible(*bytes);
}

QByteArray FormatoAlmacen::campo(const QString &valor)
{
    return Cp1252::codificar(valor.trimmed());
}

QByteArray FormatoAlmacen::huecoLibre()
{
    return Cp1252::codificar(ExemptDelivery().texto());
}

quint64 FormatoAlmacen::claveDueno(QByteArrayView dueno)
{
    // Starting from the length keeps an empty owner apart from any real one; for example "AB"
    // gives 2, then 0x241, then 0x24142.
    quint64 clave = quint64(dueno.size());
    for (const char c : dueno)
        clave = (clave << 8) | static_cast<unsigned char>(c);
    return clave;
}

quint64 FormatoAlmacen::duenoDe(const char *hueco)
{
    return claveDueno(recortado(hueco, ExemptDelivery::kAnchoId));
}
