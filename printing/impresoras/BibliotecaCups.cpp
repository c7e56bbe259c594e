/*
 * Loads the print system's library at run time, once per run, and fills one table of function
 * pointers from it. The table is handed out only when every symbol resolved, so callers may use
 * any pointer in it without checking.
 */
#include "BibliotecaCups.h"

#include <QLibrary>

namespace {

template <typename Funcion>
bool resolver(QLibrary &biblioteca, Funcion &destino, const char *nombre)
{
    // A symbol missing from the library resolves to null, which turns into false here and stops
    // the chain of lookups.
    destino = reinterpret_cast<Funcion>(biblioteca.resolve(nombre));
    return destino != nullptr;
}

} // namespace

const BibliotecaCups *BibliotecaCups::cargar()
{
    // The lambda runs only on the first call. Its result, the table or null, is returned on every
    // later call, so a failed load is never retried.
    static const BibliotecaCups *const cargada = []() -> const BibliotecaCups * {
        // Kept loaded for the rest of the run, as a linked library would be.
        static QLibrary biblioteca(QStringLiteral("cups"), 2);
        if (!biblioteca.load())
            return nullptr;
        static BibliotecaCups b;
        const bool completa = resolver(biblioteca, b.cupsGetNamedDest, "cupsGetNamedDest")
                              && resolver(biblioteca, b.cupsFreeDests, "cupsFreeDests")
                              && resolver(biblioteca, b.cupsCopyDestInfo, "cupsCopyDestInfo")
                              && resolver(biblioteca, b.cupsFreeDestInfo, "cupsFreeDestInfo")
                              && resolver(biblioteca, b.cupsGetOption, "cupsGetOption")
                              && resolver(biblioteca, b.cupsFindDestDefault, "cupsFindDestDefault")
                              && resolver(biblioteca, b.cupsFindDestSupported, "cupsFindDestSupported")
                              && resolver(biblioteca, b.ippGetValueTag, "ippGetValueTag")
                              && resolver(biblioteca, b.ippGetResolution, "ippGetResolution")
                              && resolver(biblioteca, b.ippGetInteger, "ippGetInteger")
                              && resolver(biblioteca, b.ippGetCount, "ippGetCount");
        return completa ? &b : nullptr;
    }();
    return cargada;
}
