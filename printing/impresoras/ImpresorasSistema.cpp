#include "ImpresorasSistema.h"

#include <QPrinterInfo>

#include <cups/cups.h>

#include <cmath>
#include <memory>

namespace {

struct LiberarDestino
{
    void operator()(cups_dest_t *destino) const { cupsFreeDests(1, destino); }
};

struct LiberarInfo
{
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};

QSize resolucionIpp(ipp_attribute_t *atributo, int indice)
{
    if (!atributo || ippGetValueTag(atributo) != IPP_TAG_RESOLUTION)
        return {};
    int y = 0;
    ipp_res_t unidades = IPP_RES_PER_INCH;
    const int x = ippGetResolution(atributo, indice, &y, &unidades);
    if (x <= 0 || y <= 0)
        return {};
    if (unidades == IPP_RES_PER_CM)
        return QSize(int(std::lround(x * 2.54)), int(std::lround(y * 2.54)));
    return QSize(x, y);
}

QSize menorAdmitida(ipp_attribute_t *admitidas)
{
    QSize menor;
    for (int i = 0; admitidas && i < ippGetCount(admitidas); ++i) {
        const QSize r = resolucionIpp(admitidas, i);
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
    const qsizetype barra = completo.indexOf('/');
    const QByteArray cola = barra < 0 ? completo : completo.left(barra);
    const QByteArray instancia = barra < 0 ? QByteArray() : completo.mid(barra + 1);
    std::unique_ptr<cups_dest_t, LiberarDestino> destino(cupsGetNamedDest(
        CUPS_HTTP_DEFAULT, cola.constData(), instancia.isEmpty() ? nullptr : instancia.constData()));
    if (!destino)
        return std::nullopt;
    std::unique_ptr<cups_dinfo_t, LiberarInfo> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destino.get()));

    // The user's own options for the printer come first, then the queue's.
    const auto opcion = [&destino](const char *nombreOpcion) -> QByteArray {
        return QByteArray(cupsGetOption(nombreOpcion, destino->num_options, destino->options));
    };
    const auto predeterminado = [&destino, &info](const char *nombreOpcion) -> ipp_attribute_t * {
        return info ? cupsFindDestDefault(CUPS_HTTP_DEFAULT, destino.get(), info.get(), nombreOpcion) : nullptr;
    };

    int calidadIpp = opcion("print-quality").toInt();
    if (calidadIpp == 0) {
        ipp_attribute_t *atributo = predeterminado("print-quality");
        if (atributo && ippGetValueTag(atributo) == IPP_TAG_ENUM)
            calidadIpp = ippGetInteger(atributo, 0);
    }

    QSize resolucion = ResolucionImpresora::leerTexto(opcion("printer-resolution"));
    if (!resolucion.isValid())
        resolucion = ResolucionImpresora::leerTexto(opcion("Resolution"));
    if (!resolucion.isValid())
        resolucion = resolucionIpp(predeterminado("printer-resolution"), 0);

    ResolucionImpresora::Ajustes ajustes;
    if (calidadIpp == IPP_QUALITY_DRAFT)
        ajustes.calidad = ResolucionImpresora::kBorrador;
    else if (resolucion.isValid())
        ajustes.calidad = resolucion.width();
    else if (calidadIpp == IPP_QUALITY_HIGH)
        ajustes.calidad = ResolucionImpresora::kAlta;
    else if (calidadIpp == IPP_QUALITY_NORMAL)
        ajustes.calidad = ResolucionImpresora::kMedia;

    if (!resolucion.isValid() && info)
        resolucion = menorAdmitida(cupsFindDestSupported(CUPS_HTTP_DEFAULT, destino.get(), info.get(),
                                                         "printer-resolution"));
    if (resolucion.isValid()) {
        ajustes.twipsPorPixelX = ResolucionImpresora::twipsPorPixel(resolucion.width());
        ajustes.twipsPorPixelY = ResolucionImpresora::twipsPorPixel(resolucion.height());
    }
    return ajustes;
}
