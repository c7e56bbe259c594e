#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pdfvrx32 {

// An image file opened before its bytes exist, so that "cannot create" and
// "cannot write" stay apart; a file left half written is removed.
class FicheroImagen
{
public:
    FicheroImagen() = default;
    ~FicheroImagen();
    FicheroImagen(const FicheroImagen &) = delete;
    FicheroImagen &operator=(const FicheroImagen &) = delete;

    bool abrir(const char *ruta);
    bool escribir(const std::vector<uint8_t> &bytes);

private:
    std::FILE *m_fichero = nullptr;
    std::string m_ruta;
    bool m_completo = false;
};

} // namespace pdfvrx32
