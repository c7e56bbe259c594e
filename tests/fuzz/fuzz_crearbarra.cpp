// CREARBARRA, the Code 39 export of the barcode library. The first byte
// chooses the file (none, a file in a working folder, a file in a missing
// folder); the rest is the text, ended at its first zero byte.
//
// Its contract is checked: 0 with a file written, the position of a
// character without a pattern, or a file error, and no file unless 0.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"

#include "pdfvrx32.h"

#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {
CarpetaFuzz *g_carpeta = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    g_carpeta = new CarpetaFuzz;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    if (tamano < 1)
        return 0;
    const int destino = datos[0] % 3;
    const std::string texto(reinterpret_cast<const char *>(datos + 1), tamano - 1);
    const QString fichero = destino == 2 ? g_carpeta->datos() + QStringLiteral("no-existe/CODBAR.BMP")
                                         : g_carpeta->datos() + QStringLiteral("CODBAR.BMP");
    QFile::remove(fichero);
    const QByteArray ruta = QFile::encodeName(fichero);
    const int16_t r = CREARBARRA(texto.c_str(), destino == 0 ? nullptr : ruta.constData());

    const auto largo = std::strlen(texto.c_str());
    const QString caso = QStringLiteral("CREARBARRA(%1 caracteres, fichero %2) = %3").arg(largo).arg(destino).arg(r);
    FUZZ_COMPROBAR(r >= PDFVRX32_BARRA_FICHERO && size_t(std::max<int>(r, 0)) <= largo, caso);
    FUZZ_COMPROBAR((r == PDFVRX32_BARRA_CORRECTO) == QFileInfo::exists(fichero), caso);
    if (r == PDFVRX32_BARRA_PORTAPAPELES)
        FUZZ_COMPROBAR(destino == 0, caso);
    return 0;
}
