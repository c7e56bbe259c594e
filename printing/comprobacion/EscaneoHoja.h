#pragma once

#include "ComprobacionHoja.h"

#include <QString>

#include <functional>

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
    // The function the module exports, `EscaneoHoja *zedidi738_crear_escaneo_2()`;
    // the caller owns what it returns. The number changes whenever this class
    // does, so a module left over from another build is refused, not called.
    static constexpr const char *kFuncionCrear = "zedidi738_crear_escaneo_2";
    using Crear = EscaneoHoja *(*)();

    // What a reading running off the window's thread tells and asks; both
    // are called on the reading's thread and may be left empty.
    struct Avance
    {
        // Before each page is read: the page (from 1) and the pages to read.
        std::function<void(int pagina, int paginas)> pagina;
        // Asked between steps; true stops the reading.
        std::function<bool()> cancelado;
    };

    virtual ~EscaneoHoja() = default;

    // The pages of the scan at `ruta` (a picture or a PDF), checked against
    // `esperado`, one page at a time; std::nullopt and a Spanish text when
    // the file cannot be read, std::nullopt and an empty text when cancelled.
    virtual std::optional<ComprobacionHoja::Revision> comprobar(const QString &ruta,
                                                                 const ComprobacionHoja::Esperado &esperado,
                                                                 QString *error, const Avance &avance = {}) = 0;
};
