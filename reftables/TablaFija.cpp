/*
 * Loads a fixed-record table from the data folder into memory and reloads it only when the path or
 * the file's fingerprint changes. Reading stops at the first damaged record and keeps those before
 * it.
 */
#include "TablaFija.h"

#include "base/CarpetaPrograma.h"

#include <QFile>

TablaFija::TablaFija(QString fichero, int longitud, bool ordenada)
    : m_fichero(std::move(fichero)), m_longitud(longitud), m_ordenada(ordenada)
{
}

void TablaFija::actualizar()
{
    const QString ruta = CarpetaPrograma::enDatos(m_fichero);
    const HuellaFichero huella = HuellaFichero::de(ruta);
    // The first call always reads, because m_leida starts false.
    if (m_leida && ruta == m_ruta && huella.mismaVersion(m_huella))
        return;
    m_ruta = ruta;
    m_huella = huella;
    m_leida = true;
    leer();
}

void TablaFija::leer()
{
    // The reading number grows even when the file is missing or cannot be opened; those outcomes
    // leave an empty table that is not complete.
    ++m_lectura;
    m_registros.clear();
    m_completa = false;
    if (!m_huella.existe)
        return;
    QFile fichero(m_ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = fichero.readAll();
    fichero.close();

    m_registros.reserve(bytes.size() / m_longitud);
    // Example: 810 bytes with 404-byte records give slices of 404, 404 and 2; the last slice fails
    // the length check and reading stops with two records.
    for (qsizetype desde = 0; desde < bytes.size(); desde += m_longitud) {
        // A short last record is damage too: the file was cut or edited by hand.
        const auto registro = RegistroPosicion::leer(QByteArrayView(bytes).sliced(desde, qMin<qsizetype>(m_longitud, bytes.size() - desde)), m_longitud);
        if (!registro)
            return;
        if (m_ordenada && !m_registros.isEmpty() && registro->codigoRecortado < m_registros.last().codigoRecortado)
            return;
        m_registros.append(*registro);
    }
    m_completa = true;
}
