#include "ImpresoraPredeterminada.h"

#include <charconv>
#include <cmath>
#include <cups/cups.h>
#include <cups/ppd.h>
#include <memory>
#include <unistd.h>

namespace pdfvrx32 {

namespace {

struct LiberarDestino
{
    void operator()(cups_dest_t *destino) const { cupsFreeDests(1, destino); }
};

struct LiberarInfo
{
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};

int porPulgada(int valor, bool porCentimetro)
{
    return porCentimetro ? static_cast<int>(std::lround(valor * 2.54)) : valor;
}

// The queue's current default as the scheduler publishes it.
int resolucionIpp(cups_dest_t *destino)
{
    std::unique_ptr<cups_dinfo_t, LiberarInfo> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destino));
    if (!info)
        return 0;
    ipp_attribute_t *atributo =
        cupsFindDestDefault(CUPS_HTTP_DEFAULT, destino, info.get(), "printer-resolution");
    if (!atributo || ippGetValueTag(atributo) != IPP_TAG_RESOLUTION)
        return 0;
    int vertical = 0;
    ipp_res_t unidades = IPP_RES_PER_INCH;
    const int horizontal = ippGetResolution(atributo, 0, &vertical, &unidades);
    return porPulgada(horizontal, unidades == IPP_RES_PER_CM);
}

// Queues driven by a PPD may publish no IPP resolution; their marked
// Resolution choice is the one the driver will print with. The PPD calls are
// deprecated in favour of the IPP ones above, which is why they come second.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
int resolucionPpd(cups_dest_t *destino)
{
    const char *ruta = cupsGetPPD(destino->name);
    if (!ruta)
        return 0;
    int resultado = 0;
    if (ppd_file_t *ppd = ppdOpenFile(ruta)) {
        ppdMarkDefaults(ppd);
        cupsMarkOptions(ppd, destino->num_options, destino->options);
        if (ppd_choice_t *eleccion = ppdFindMarkedChoice(ppd, "Resolution"))
            resultado = ImpresoraPredeterminada::leerResolucion(eleccion->choice);
        ppdClose(ppd);
    }
    unlink(ruta);
    return resultado;
}
#pragma GCC diagnostic pop

} // namespace

int ImpresoraPredeterminada::leerResolucion(std::string_view texto)
{
    int valor = 0;
    const char *fin = texto.data() + texto.size();
    const auto [resto, error] = std::from_chars(texto.data(), fin, valor);
    if (error != std::errc() || valor <= 0)
        return 0;
    std::string_view sufijo(resto, std::size_t(fin - resto));
    if (!sufijo.empty() && sufijo.front() == 'x') {
        // The second figure is the feed direction; the module width runs across.
        const auto pos = sufijo.find_first_not_of("0123456789", 1);
        sufijo = pos == std::string_view::npos ? std::string_view() : sufijo.substr(pos);
    }
    if (sufijo.empty() || sufijo == "dpi")
        return valor;
    if (sufijo == "dpcm" || sufijo == "dpc")
        return porPulgada(valor, true);
    return 0;
}

int ImpresoraPredeterminada::CalidadImpresoraPredeterminada()
{
    // Honours the user's and the system's default, and LPDEST or PRINTER.
    std::unique_ptr<cups_dest_t, LiberarDestino> destino(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!destino)
        return 0;

    // A resolution the user chose for this printer overrides the queue's.
    for (const char *opcion : {"printer-resolution", "Resolution"}) {
        if (const char *valor = cupsGetOption(opcion, destino->num_options, destino->options)) {
            if (const int resolucion = leerResolucion(valor))
                return resolucion;
        }
    }
    if (const int resolucion = resolucionIpp(destino.get()))
        return resolucion;
    return resolucionPpd(destino.get());
}

} // namespace pdfvrx32
