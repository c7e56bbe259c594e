/*
 * Checks scanned pages against the chunks a declaration should carry. comprobarPagina converts
 * each page to grey, estimates its skew and undoes it, and lets BusquedaNubes find and read the
 * symbols. Each payload's header gives a box number, and the box's state comes from comparing the
 * payload with the expected text. comprobar and comprobarFichero run comprobarPagina over the
 * pages and keep the page with the most boxes read (leidas). comprobarFichero also reads pages one
 * at a time through ImagenHoja, reports progress and stops when cancelled.
 */
#include "LectorHoja.h"

#include "BusquedaNubes.h"
#include "EnderezadoPagina.h"
#include "ImagenHoja.h"
#include "barcode/lectura/LectorCarga.h"
#include "submission/TrozosNube.h"

namespace {

using Esperado = ComprobacionHoja::Esperado;
using Estado = ComprobacionHoja::Estado;
using Revision = ComprobacionHoja::Revision;

// What a dot cloud's chunk header says about where it belongs.
struct Trozo
{
    int numero = 0;
    QByteArray recibo;
    QByteArray nif;
    QByteArray texto;
};

std::optional<Trozo> trozo(const QByteArray &carga)
{
    Trozo t;
    t.texto = LectorCarga::leer(carga);
    // A payload no longer than the header, or without that prefix, is not a chunk of this form.
    if (t.texto.size() <= TrozosNube::kLongitudCabecera || !t.texto.startsWith("4000128738"))
        return std::nullopt;
    bool ok = false;
    // Two digits at offset 97 name the box; numbers outside 1..kCajas are rejected, so numero − 1
    // always indexes cajas.
    t.numero = t.texto.mid(97, 2).toInt(&ok);
    if (!ok || t.numero < 1 || t.numero > ComprobacionHoja::kCajas)
        return std::nullopt;
    // The NIF is trimmed, as esperado trims the expected one; the receipt's 13 bytes are compared
    // untrimmed.
    t.nif = t.texto.mid(10, 10).trimmed();
    t.recibo = t.texto.mid(80, 13);
    return t;
}

} // namespace

Revision LectorHoja::sinLeer(const Esperado &esperado)
{
    Revision r;
    for (int k = 0; k < ComprobacionHoja::kCajas; ++k)
        r.cajas << (k < esperado.textos.size() ? Estado::NoLeida : Estado::Vacia);
    r.trozos = int(esperado.textos.size());
    return r;
}

int LectorHoja::leidas(const Revision &r)
{
    return r.cuantas(Estado::Leida) + r.cuantas(Estado::OtraDeclaracion) + r.cuantas(Estado::Distinta);
}

Revision LectorHoja::comprobar(const QList<QImage> &paginas, const Esperado &esperado, bool enderezar)
{
    Revision mejor = sinLeer(esperado);
    // Starting at −1 keeps the first page even when nothing reads on it, so its index is set.
    int mejorLeidas = -1;
    for (int i = 0; i < paginas.size(); ++i) {
        Revision r = comprobarPagina(paginas.at(i), esperado, enderezar);
        r.pagina = i;
        // Strict comparison keeps the earliest page on ties.
        if (leidas(r) > mejorLeidas) {
            mejorLeidas = leidas(r);
            mejor = r;
        }
    }
    return mejor;
}

std::optional<Revision> LectorHoja::comprobarFichero(const QString &ruta, const Esperado &esperado, QString *error,
                                                     const EscaneoHoja::Avance &avance)
{
    const auto cancelado = [&avance] { return avance.cancelado && avance.cancelado(); };
    ImagenHoja hoja;
    if (!hoja.abrir(ruta, error))
        return std::nullopt;
    Revision mejor = sinLeer(esperado);
    int mejorLeidas = -1;
    for (int i = 0; i < hoja.paginas(); ++i) {
        if (cancelado())
            break;
        if (avance.pagina)
            avance.pagina(i + 1, hoja.paginas());
        const std::optional<QImage> imagen = hoja.pagina(i, error);
        if (!imagen)
            return std::nullopt;
        Revision r = comprobarPagina(*imagen, esperado, true, cancelado);
        r.pagina = i;
        if (leidas(r) > mejorLeidas) {
            mejorLeidas = leidas(r);
            mejor = r;
        }
        // Stops once every expected chunk reads; with no chunks expected, this holds after the
        // first page.
        if (mejor.cuantas(Estado::Leida) == mejor.trozos)
            break;
    }
    // A cancel seen after the loop returns nothing with an empty error, even if the last page had
    // already been read.
    if (cancelado()) {
        if (error)
            error->clear();
        return std::nullopt;
    }
    return mejor;
}

Revision LectorHoja::comprobarPagina(const QImage &pagina, const Esperado &esperado, bool enderezar,
                                      const std::function<bool()> &cancelado)
{
    Revision resultado = sinLeer(esperado);
    const QImage gris = pagina.convertToFormat(QImage::Format_Grayscale8);
    // Without straightening the angle is 0, and enderezar then returns the grey page unchanged.
    resultado.inclinacion = enderezar ? EnderezadoPagina::estimarInclinacion(gris) : 0;
    const QImage recta = EnderezadoPagina::enderezar(gris, resultado.inclinacion);

    const auto cajaDeCarga = [](const QByteArray &carga) {
        const std::optional<Trozo> t = trozo(carga);
        return t ? t->numero : 0;
    };
    // The page as scanned is passed only when straightening.
    BusquedaNubes busqueda(recta, enderezar ? gris : QImage(), resultado.inclinacion, enderezar, cajaDeCarga);
    // Every box is looked for: a page of another print may fill more of them.
    QList<int> cajas;
    for (int k = 1; k <= ComprobacionHoja::kCajas; ++k) {
        if (k <= esperado.textos.size())
            cajas << k;
    }
    busqueda.buscar(cajas, cancelado);

    // Latin-1 bytes, to compare with the header fields.
    const QByteArray recibo = esperado.recibo.toLatin1();
    const QByteArray nif = esperado.nif.toLatin1();
    for (const QByteArray &carga : busqueda.cargas()) {
        const std::optional<Trozo> t = trozo(carga);
        if (!t)
            continue;
        Estado &caja = resultado.cajas[t->numero - 1];
        // A payload matching the expected text always sets Leida, and a Leida box is never
        // overwritten. Otherwise the same receipt and NIF give Distinta and anything else gives
        // OtraDeclaracion. A later payload overrides an earlier non-Leida state, so box 3 reading
        // a foreign chunk and then its own ends Leida.
        if (t->numero <= esperado.textos.size() && t->texto == esperado.textos.at(t->numero - 1))
            caja = Estado::Leida;
        else if (caja == Estado::Leida)
            continue;
        else if (t->recibo == recibo && t->nif == nif)
            caja = Estado::Distinta;
        else
            caja = Estado::OtraDeclaracion;
    }
    return resultado;
}
