/*
 * Answers questions about the system's printers. Names and the default printer come from Qt's
 * printer list, while a printer's quality and resolution are read from CUPS through the library
 * BibliotecaCups loads. ajustes looks up the named destination and takes quality and resolution
 * from the user's options, then from the queue's defaults. For the dot size it falls back on the
 * smallest supported resolution.
 */
#include "ImpresorasSistema.h"

#include "printing/impresoras/BibliotecaCups.h"

#include <QPrinterInfo>

#include <cmath>
#include <memory>

namespace {

// Deleters for unique_ptr, so that the destination and its info are freed through the loaded
// library on every return path.
struct LiberarDestino
{
    const BibliotecaCups *cups;
    void operator()(cups_dest_t *destino) const { cups->cupsFreeDests(1, destino); }
};

struct LiberarInfo
{
    const BibliotecaCups *cups;
    void operator()(cups_dinfo_t *info) const { cups->cupsFreeDestInfo(info); }
};

// An attribute that is missing or is not a resolution gives an invalid size. Values per centimetre
// become values per inch; for example, 118 dots per cm gives lround(299.72) = 300.
QSize resolucionIpp(const BibliotecaCups &cups, ipp_attribute_t *atributo, int indice)
{
    if (!atributo || cups.ippGetValueTag(atributo) != IPP_TAG_RESOLUTION)
        return {};
    int y = 0;
    ipp_res_t unidades = IPP_RES_PER_INCH;
    const int x = cups.ippGetResolution(atributo, indice, &y, &unidades);
    if (x <= 0 || y <= 0)
        return {};
    if (unidades == IPP_RES_PER_CM)
        return QSize(int(std::lround(x * 2.54)), int(std::lround(y * 2.54)));
    return QSize(x, y);
}

// Picks the resolution with the fewest dots per square inch and skips invalid entries. An empty or
// missing list gives an invalid size.
QSize menorAdmitida(const BibliotecaCups &cups, ipp_attribute_t *admitidas)
{
    QSize menor;
    for (int i = 0; admitidas && i < cups.ippGetCount(admitidas); ++i) {
        const QSize r = resolucionIpp(cups, admitidas, i);
        if (r.isValid() && (!menor.isValid() || r.width() * r.height() < menor.width() * menor.height()))
            menor = r;
    }
    return menor;
}

} // namespace

QList<std::optional<QString>> ImpresorasSistema::enOrden()
{
    QList<std::optional<QString>> impresoras;
    const QStringList nombres = QPrinterInfo::availablePrinterNames();
    for (const QString &nombre : nombres) {
        // A name with no printer info keeps its place as nullopt, so positions still match Qt's
        // list.
        if (QPrinterInfo::printerInfo(nombre).isNull())
            impresoras.append(std::nullopt);
        else
            impresoras.append(nombre);
    }
    return impresoras;
}

QString ImpresorasSistema::predeterminada()
{
    return QPrinterInfo::defaultPrinterName();
}

bool ImpresorasSistema::hayImpresoras()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool ImpresorasSistema::existe(const QString &nombre)
{
    return !nombre.isEmpty() && QPrinterInfo::availablePrinterNames().contains(nombre)
        && !QPrinterInfo::printerInfo(nombre).isNull();
}

std::optional<ResolucionImpresora::Ajustes> ImpresorasSistema::ajustes(const QString &nombre)
{
    // Qt names an instance of a queue "queue/instance".
    const QByteArray completo = nombre.toLocal8Bit();
    // For example, "Oficina/borrador" splits into queue "Oficina" and instance "borrador". A name
    // without a slash is the whole queue, and the instance is then passed to CUPS as null.
    const qsizetype barra = completo.indexOf('/');
    const QByteArray cola = barra < 0 ? completo : completo.left(barra);
    const QByteArray instancia = barra < 0 ? QByteArray() : completo.mid(barra + 1);
    // Without the print system's library no printer can be asked.
    const BibliotecaCups *const cups = BibliotecaCups::cargar();
    if (!cups)
        return std::nullopt;
    std::unique_ptr<cups_dest_t, LiberarDestino> destino(
        cups->cupsGetNamedDest(CUPS_HTTP_DEFAULT, cola.constData(), instancia.isEmpty() ? nullptr : instancia.constData()),
        LiberarDestino{cups});
    if (!destino)
        return std::nullopt;
    std::unique_ptr<cups_dinfo_t, LiberarInfo> info(cups->cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destino.get()),
                                                    LiberarInfo{cups});

    // The user's own options for the printer come first, then the queue's.
    const auto opcion = [cups, &destino](const char *nombreOpcion) -> QByteArray {
        return QByteArray(cups->cupsGetOption(nombreOpcion, destino->num_options, destino->options));
    };
    const auto predeterminado = [cups, &destino, &info](const char *nombreOpcion) -> ipp_attribute_t * {
        return info ? cups->cupsFindDestDefault(CUPS_HTTP_DEFAULT, destino.get(), info.get(), nombreOpcion) : nullptr;
    };

    // A missing option reads as empty text, and toInt gives 0. That sends the search on to the
    // queue's default, which is used only when it is an enum.
    int calidadIpp = opcion("print-quality").toInt();
    if (calidadIpp == 0) {
        ipp_attribute_t *atributo = predeterminado("print-quality");
        if (atributo && cups->ippGetValueTag(atributo) == IPP_TAG_ENUM)
            calidadIpp = cups->ippGetInteger(atributo, 0);
    }

    QSize resolucion = ResolucionImpresora::leerTexto(opcion("printer-resolution"));
    if (!resolucion.isValid())
        resolucion = ResolucionImpresora::leerTexto(opcion("Resolution"));
    if (!resolucion.isValid())
        resolucion = resolucionIpp(*cups, predeterminado("printer-resolution"), 0);

    ResolucionImpresora::Ajustes ajustes;
    // Draft quality wins over any resolution. Otherwise a known resolution's horizontal value
    // becomes the quality, and only without one does the IPP quality pick kAlta or kMedia.
    if (calidadIpp == IPP_QUALITY_DRAFT)
        ajustes.calidad = ResolucionImpresora::kBorrador;
    else if (resolucion.isValid())
        ajustes.calidad = resolucion.width();
    else if (calidadIpp == IPP_QUALITY_HIGH)
        ajustes.calidad = ResolucionImpresora::kAlta;
    else if (calidadIpp == IPP_QUALITY_NORMAL)
        ajustes.calidad = ResolucionImpresora::kMedia;

    // The smallest supported resolution comes after the quality was chosen, so it sets only the
    // twips per pixel.
    if (!resolucion.isValid() && info)
        resolucion = menorAdmitida(*cups, cups->cupsFindDestSupported(CUPS_HTTP_DEFAULT, destino.get(), info.get(),
                                                                       "printer-resolution"));
    if (resolucion.isValid()) {
        ajustes.twipsPorPixelX = ResolucionImpresora::twipsPorPixel(resolucion.width());
        ajustes.twipsPorPixelY = ResolucionImpresora::twipsPorPixel(resolucion.height());
    }
    return ajustes;
}
