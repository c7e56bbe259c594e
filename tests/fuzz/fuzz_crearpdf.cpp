// CREARPDF, the dot-cloud export of the barcode library. The first four
// bytes choose the columns, the printer resolution, the output kind and the
// file (none, a file in a working folder, a file in a missing folder); the
// rest is the text, ended at its first zero byte as a caller's string is.
//
// Its contract is checked: a known result code, both sizes set on success
// and 0 on every failure, and a file only when the image was made.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"

#include "pdfvrx32.h"

#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

CarpetaFuzz *g_carpeta = nullptr;

// Printer resolutions around the 300 dpi floor, what printers report, and
// the ends of the range; 0 asks the print system, which here cannot answer.
// (The picture does not grow past 600 dpi: higher ones are halved.)
constexpr int16_t kResoluciones[] = {0, 1, 299, 300, 360, 400, 600, 720, 1200, 2400, 599, 9600, 32767, -1, -32768};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    g_carpeta = new CarpetaFuzz;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    if (tamano < 4)
        return 0;
    const auto columnas = int16_t(datos[0] % 34 - 1);
    const int16_t resolucion = kResoluciones[datos[1] % std::size(kResoluciones)];
    const auto tipo = int16_t(datos[2] % 6);
    const int destino = datos[3] % 4;
    const std::string texto(reinterpret_cast<const char *>(datos + 4), tamano - 4);

    const QString fichero = destino == 3 ? g_carpeta->datos() + QStringLiteral("no-existe/PDF.BMP")
                                         : g_carpeta->datos() + QStringLiteral("PDF.BMP");
    QFile::remove(fichero);
    const QByteArray ruta = QFile::encodeName(fichero);
    int16_t alto = -1;
    int16_t ancho = -1;
    const int16_t r = CREARPDF(texto.c_str(), columnas, resolucion, tipo, destino == 0 ? nullptr : ruta.constData(),
                               &alto, &ancho);

    const QString caso = QStringLiteral("CREARPDF(%1 bytes, %2 columnas, %3 ppp, tipo %4) = %5, %6 x %7")
                             .arg(texto.size()).arg(columnas).arg(resolucion).arg(tipo).arg(r).arg(alto).arg(ancho);
    FUZZ_COMPROBAR(r >= PDFVRX32_PDF_CORRECTO && r <= PDFVRX32_PDF_DETALLES, caso);
    if (r == PDFVRX32_PDF_CORRECTO) {
        FUZZ_COMPROBAR(alto > 0 && ancho > 0, caso);
        FUZZ_COMPROBAR(destino != 0 && QFileInfo(fichero).size() > 0, caso);
    } else {
        FUZZ_COMPROBAR(alto == 0 && ancho == 0, caso);
        FUZZ_COMPROBAR(!QFileInfo::exists(fichero), caso);
    }
    return 0;
}
