#include "ComprobacionHoja.h"

#include "EnderezadoPagina.h"
#include "LectorCarga.h"
#include "LectorSimbolos.h"

#include "printing/FilasImpresion.h"
#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/PintorInforme.h"
#include "printing/driver/SalidaPdf.h"
#include "sheet/Cp1252.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/TrozosNube.h"

#include <QDate>

namespace {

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

std::optional<ComprobacionHoja::Esperado> ComprobacionHoja::esperado(const QString &recibo,
                                                                     const QString &fechaImpresion,
                                                                     PrintRecord registro,
                                                                     const QList<ExemptDelivery> &entregas,
                                                                     QString *error)
{
    // The document carries the day it was printed, not today.
    const QDate fecha = QDate::fromString(fechaImpresion.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (fecha.isValid())
        registro.FechaGeneracion = fecha.toString(QStringLiteral("ddMMyyyy"));
    FilasImpresion filas;
    if (filas.CargarFilasImpresion(entregas, FilasImpresion::kTodas, error) != FilasImpresion::Carga::Cargada)
        return std::nullopt;
    const QString documento = DocumentoDeclaracion::generar(recibo, registro, filas);
    const QStringList textos = TrozosNube::TrocearDocumento(documento, recibo, registro, error);
    if (textos.isEmpty())
        return std::nullopt;
    Esperado e;
    e.recibo = recibo;
    e.nif = registro.NIF.trimmed();
    for (const QString &texto : textos)
        e.textos << Cp1252::codificar(texto);
    return e;
}

ComprobacionHoja::Resultado ComprobacionHoja::comprobar(const QList<QImage> &paginas, const Esperado &esperado,
                                                        bool enderezar)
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
        for (int k = 0; k < kCajas; ++k)
            mejor.cajas << (k < esperado.textos.size() ? Estado::NoLeida : Estado::Vacia);
    }
    mejor.trozos = int(esperado.textos.size());
    return mejor;
}

ComprobacionHoja::Resultado ComprobacionHoja::comprobarPagina(const QImage &pagina, const Esperado &esperado,
                                                              bool enderezar)
{
    Resultado resultado;
    resultado.inclinacion = enderezar ? EnderezadoPagina::estimarInclinacion(pagina) : 0;
    const QImage recta = EnderezadoPagina::enderezar(pagina, resultado.inclinacion);

    for (int k = 0; k < kCajas; ++k)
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

QList<QByteArray> ComprobacionHoja::leerNubes(const QImage &pagina)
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

QString ComprobacionHoja::textoEstado(Estado estado)
{
    switch (estado) {
    case Estado::Leida:
        return QStringLiteral("leída");
    case Estado::NoLeida:
        return QStringLiteral("no leída");
    case Estado::OtraDeclaracion:
        return QStringLiteral("pertenece a otra declaración");
    case Estado::Distinta:
        return QStringLiteral("no coincide con la declaración de la hoja");
    case Estado::Vacia:
        break;
    }
    return QStringLiteral("vacía");
}

QString ComprobacionHoja::consejo(const Resultado &resultado)
{
    const int leidas = resultado.cuantas(Estado::Leida);
    const int noLeidas = resultado.cuantas(Estado::NoLeida);
    const int otras = resultado.cuantas(Estado::OtraDeclaracion);
    const int distintas = resultado.cuantas(Estado::Distinta);
    if (otras > 0 && leidas == 0 && distintas == 0) {
        return QStringLiteral("La hoja escaneada pertenece a otra declaración (otro número de justificante o "
                              "declarante). Compruebe que ha elegido la hoja de nubes de puntos de esta declaración.");
    }
    if (noLeidas > 0) {
        return QStringLiteral("No se han podido leer %1 de las %2 nubes de puntos de la declaración. La Administración "
                              "podría no poder leerla: vuelva a imprimirla con mejor calidad (más resolución, tinta o "
                              "tóner suficiente, papel limpio y sin arrugas) o preséntela por vía telemática "
                              "(Archivo, Presentación Telemática).")
            .arg(noLeidas)
            .arg(resultado.trozos);
    }
    if (distintas > 0) {
        return QStringLiteral("La hoja es de esta declaración, pero la declaración ha cambiado después de imprimirse. "
                              "Vuelva a imprimirla para que la hoja recoja los datos actuales.");
    }
    if (otras > 0) {
        return QStringLiteral("Hay nubes de puntos de otra declaración en la hoja. Compruebe que ha escaneado la hoja "
                              "correcta.");
    }
    return QStringLiteral("Todas las nubes de puntos se leen correctamente y coinciden con la declaración.");
}
