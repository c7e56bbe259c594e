/*
 * Keeps a file open from abrir to a single escribir, which writes all bytes, closes the file and
 * deletes it unless both steps succeeded; the destructor deletes a file opened but never written.
 */
#include "FicheroImagen.h"

namespace pdfvrx32 {

FicheroImagen::~FicheroImagen()
{
    if (m_fichero) {
        std::fclose(m_fichero);
        if (!m_completo)
            std::remove(m_ruta.c_str());
    }
}

bool FicheroImagen::abrir(const char *ruta)
{
    // A second abrir while a file is open fails, leaving the first file in place.
    if (!ruta || !*ruta || m_fichero)
        return false;
    m_ruta = ruta;
    m_fichero = std::fopen(ruta, "wb");
    return m_fichero != nullptr;
}

bool FicheroImagen::escribir(const std::vector<uint8_t> &bytes)
{
    if (!m_fichero)
        return false;
    const bool escrito = std::fwrite(bytes.data(), 1, bytes.size(), m_fichero) == bytes.size();
    const bool cerrado = std::fclose(m_fichero) == 0;
    m_fichero = nullptr;
    m_completo = escrito && cerrado;
    if (!m_completo)
        std::remove(m_ruta.c_str());
    return m_completo;
}

} // namespace pdfvrx32
