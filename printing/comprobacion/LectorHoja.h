#pragma once

#include "ComprobacionHoja.h"
#include "EscaneoHoja.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <functional>
#include <optional>

// Reads the pages of a scan of the dot-cloud page: each page is
// straightened, its dot clouds are found wherever they lie (BusquedaNubes)
// and unpacked, and each box of the page gets a state. Built into the scan
// module (ModuloEscaneo.cpp), so the program does not load the symbol reader
// before it is needed.
class LectorHoja
{
public:
    // The result of the page where most dot clouds read. `enderezar` false
    // reads the pages as they are (to show what straightening is for).
    static ComprobacionHoja::Revision comprobar(const QList<QImage> &paginas,
                                                 const ComprobacionHoja::Esperado &esperado, bool enderezar = true);

    // The file's pages, read one at a time; the first page where every box
    // reads ends the search. Errors and cancelling as EscaneoHoja::comprobar.
    static std::optional<ComprobacionHoja::Revision> comprobarFichero(const QString &ruta,
                                                                       const ComprobacionHoja::Esperado &esperado,
                                                                       QString *error,
                                                                       const EscaneoHoja::Avance &avance = {});
    // One page; the scan module reads a file's pages one at a time with it.
    static ComprobacionHoja::Revision comprobarPagina(const QImage &pagina, const ComprobacionHoja::Esperado &esperado,
                                                       bool enderezar = true,
                                                       const std::function<bool()> &cancelado = {});
    // Every box of the declaration unread, the others empty.
    static ComprobacionHoja::Revision sinLeer(const ComprobacionHoja::Esperado &esperado);
    // Boxes where something of this form reads, whatever it carries.
    static int leidas(const ComprobacionHoja::Revision &resultado);
};
