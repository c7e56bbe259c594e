#include "LectorHoja.h"

#include "EnderezadoPagina.h"
#include "LectorCarga.h"
#include "LectorSimbolos.h"

#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/PintorInforme.h"
#include "printing/driver/SalidaPdf.h"
#include "submission/TrozosNube.h"

namespace {

using Esperado = ComprobacionHoja::Esperado;
using Estado = ComprobacionHoja::Estado;
using Resultado = ComprobacionHoja::Resultado;

constexpr double kMilimetrosAnchoA4 = 210.0;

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
    if (t.texto.size() <= TrozosNube::kLongitudCabecera || !t.texto.startsWith("4000128738"))
        return std::nullopt;
    bool ok = false;
    t.numero = t.texto.mid(97, 2).toInt(&ok);
    if (!ok || t.numero < 1 || t.numero > ComprobacionHoja::kCajas)
        return std::nullopt;
    t.nif = t.texto.mid(10, 10).trimmed();
    t.recibo = t.texto.mid(80, 13);
    return t;
}

// The boxes of the dot clouds where a page printed by the program puts them,
// at the picture's resolution; a little larger, for a scan that is a little off.
QList<QRect> cajasEnPagina(const QImage &pagina)
{
    const int ppp = qRound(pagina.width() * 25.4 / kMilimetrosAnchoA4);
    const QPoint origen = SalidaPdf::pagina().paintRectPixels(ppp).topLeft();
    const int margen = ppp / 10;
    const DisenoInforme diseno = DisenosImpresion::rptHoja3();
    QList<QRect> cajas;
    for (int k = 1; k <= ComprobacionHoja::kCajas; ++k) {
        const ElementoInforme *elemento = diseno.elemento(QStringLiteral("imgPDF%1").arg(k));
        if (!elemento)
            continue;
        cajas << PintorInforme::enPuntos(elemento->caja, ppp)
                     .translated(origen)
                     .adjusted(-margen, -margen, margen, margen)
                     .intersected(pagina.rect());
    }
    return cajas;
}

} // namespace

Resultado LectorHoja::comprobar(const QList<QImage> &paginas, const Esperado &esperado, bool enderezar)
{
    Resultado mejor;
    int mejorLeidas = -1;
    for (int i = 0; i < paginas.size(); ++i) {
        Resultado r = comprobarPagina(paginas.at(i), esperado, enderezar);
        r.pagina = i;
        const int leidas = r.cuantas(Estado::Leida) + r.cuantas(Estado::OtraDeclaracion) + r.cuantas(Estado::Distinta);
        if (leidas > mejorLeidas) {
            mejorLeidas = leidas;
            mejor = r;
        }
    }
    if (mejorLeidas < 0) {
        for (int k = 0; k < ComprobacionHoja::kCajas; ++k)
            mejor.cajas << (k < esperado.textos.size() ? Estado::NoLeida : Estado::Vacia);
    }
    mejor.trozos = int(esperado.textos.size());
    return mejor;
}

Resultado LectorHoja::comprobarPagina(const QImage &pagina, const Esperado &esperado, bool enderezar)
{
    Resultado resultado;
    resultado.inclinacion = enderezar ? EnderezadoPagina::estimarInclinacion(pagina) : 0;
    const QImage recta = EnderezadoPagina::enderezar(pagina, resultado.inclinacion);

    for (int k = 0; k < ComprobacionHoja::kCajas; ++k)
        resultado.cajas << (k < esperado.textos.size() ? Estado::NoLeida : Estado::Vacia);
    const QByteArray recibo = esperado.recibo.toLatin1();
    const QByteArray nif = esperado.nif.toLatin1();
    for (const QByteArray &carga : leerNubes(recta)) {
        const std::optional<Trozo> t = trozo(carga);
        if (!t)
            continue;
        Estado &caja = resultado.cajas[t->numero - 1];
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

QList<QByteArray> LectorHoja::leerNubes(const QImage &pagina)
{
    // Each box alone first, where the page was printed; then the whole page,
    // for a scan shifted or scaled so that the boxes miss their symbols.
    QList<QByteArray> leidas;
    for (const QRect &caja : cajasEnPagina(pagina)) {
        if (const std::optional<QByteArray> carga = LectorSimbolos::leerPdf417(pagina.copy(caja)))
            leidas << *carga;
    }
    for (const QByteArray &carga : LectorSimbolos::leerTodosPdf417(pagina)) {
        if (!leidas.contains(carga))
            leidas << carga;
    }
    return leidas;
}
