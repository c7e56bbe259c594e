#pragma once

#include "ComprobacionHoja.h"

#include <QString>

#include <optional>

// What the program asks of the scan module (libzedidi738-escaneo.so): read
// a scan and check it against the declaration. The module links the PDF
// renderer and the symbol reader, 17 of the 76 libraries the program would
// otherwise load at every start for a command seldom used; BibliotecaEscaneo
// loads it the first time it is needed. Both sides are built together, with
// the same compiler and Qt, so Qt types cross the calls as they are.
class EscaneoHoja
{
public:
    // The function the module exports, `EscaneoHoja *zedidi738_crear_escaneo_1()`;
    // the caller owns what it returns. The number changes whenever this class
    // does, so a module left over from another build is refused, not called.
    static constexpr const char *kFuncionCrear = "zedidi738_crear_escaneo_1";
    using Crear = EscaneoHoja *(*)();

    virtual ~EscaneoHoja() = default;

    // The pages of the scan at `ruta` (a picture or a PDF), checked against
    // `esperado`; std::nullopt and a Spanish text when the file cannot be read.
    virtual std::optional<ComprobacionHoja::Resultado> comprobar(const QString &ruta,
                                                                 const ComprobacionHoja::Esperado &esperado,
                                                                 QString *error) = 0;
};
