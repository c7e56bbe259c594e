/*
 * Reads the picker's fields straight from header bytes. Each field remembers the bytes it last
 * decoded, so an equal value in the next header returns the same QString without decoding it
 * again.
 */
#include "LectorListado.h"

#include "sheet/Cp1252.h"

#include <array>

LectorListado::Campo::Campo(const char *nombre, int ancho, bool recortar)
    : m_posicion(DeclarationHeader::posicion(nombre))
    , m_ancho(ancho)
    , m_recortar(recortar)
{
}

const QString &LectorListado::Campo::leer(const char *registro)
{
    QByteArrayView bytes(registro + m_posicion, m_ancho);
    if (m_recortar)
        bytes = sinBlancos(bytes);
    // m_ultimo points into the previous header's bytes, so those bytes must outlive the next call;
    // an empty field becomes a null QString.
    if (!m_hay || bytes != m_ultimo) {
        m_ultimo = bytes;
        m_valor = bytes.isEmpty() ? QString() : Cp1252::decodificar(bytes);
        m_hay = true;
    }
    return m_valor;
}

QByteArrayView LectorListado::Campo::sinBlancos(QByteArrayView b)
{
    // A 256-entry table, built once, of the bytes whose Windows-1252 character counts as space, so
    // trimming bytes matches trimming decoded text.
    static const auto blanco = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[size_t(c)] = Cp1252::caracterDe(static_cast<unsigned char>(c)).isSpace();
        return t;
    }();
    qsizetype desde = 0;
    qsizetype hasta = b.size();
    while (desde < hasta && blanco[static_cast<unsigned char>(b[desde])])
        ++desde;
    while (hasta > desde && blanco[static_cast<unsigned char>(b[hasta - 1])])
        --hasta;
    return b.sliced(desde, hasta - desde);
}

DeclaracionGuardada LectorListado::leer(int numero, const char *p)
{
    DeclaracionGuardada d{numero, {}};
    DeclarationHeader &h = d.cabecera;
    h.NIF = m_nif.leer(p);
    h.Nombre = m_nombre.leer(p);
    h.Ejercicio = m_ejercicio.leer(p);
    h.Complementaria = m_complementaria.leer(p);
    h.Sustitutiva = m_sustitutiva.leer(p);
    h.NumeroJustificante = m_justificante.leer(p);
    h.FechaImpresion = m_fecha.leer(p);
    return d;
}
