/*
 * Turns the catalogue files into ListaConsulta lists and the municipality-administration pairs
 * into their relation, each with an error message when the file fails. Municipalities go through
 * the cached IndiceMunicipios. The other tables are read as code and text lines, filtered by
 * optional bounds on the code column.
 */
#include "LecturaTablas.h"

#include "base/CarpetaPrograma.h"
#include "reftables/FicheroCsv.h"
#include "reftables/IndiceMunicipios.h"
#include "sheet/Siglas.h"

namespace {

TablaLeida<ListaConsulta> fallo(const QString &tabla)
{
    return {ListaConsulta(), QStringLiteral("Error al cargar la tabla de ") + tabla};
}

bool dentroDeLimites(const QString &codigo, qint32 valor, bool letras, const std::optional<QString> &desde,
                     const std::optional<QString> &hasta)
{
    // With no lower bound every line is kept. Without an upper bound the range is the single value
    // of desde, so ("7", none) keeps only code 7.
    if (!desde)
        return true;
    const QString &superior = hasta ? *hasta : *desde;
    // Street types compare the raw letters as text. Numbers compare the parsed code against the
    // trimmed bounds, and an unparsable bound excludes every line. For example, desde "10" and
    // hasta "20" keep 15 and drop 21.
    if (letras)
        return *desde <= codigo && codigo <= superior;
    bool desdeOk = false;
    bool hastaOk = false;
    const qint32 minimo = desde->trimmed().toInt(&desdeOk, 10);
    const qint32 maximo = superior.trimmed().toInt(&hastaOk, 10);
    return desdeOk && hastaOk && minimo <= valor && valor <= maximo;
}

TablaLeida<ListaConsulta> cargarMunicipios(const QString &tabla, const std::optional<QString> &desde,
                               const std::optional<QString> &hasta)
{
    const IndiceMunicipios &indice = IndiceMunicipios::actual();
    if (!indice.valido())
        return fallo(tabla);
    if (!desde)
        return {indice.todos(), {}};
    // The index is split by single province, so two different provinces give an empty list rather
    // than the failure from fallo.
    if (hasta && *hasta != *desde)
        return {};
    return {indice.deProvincia(*desde), {}};
}

} // namespace

TablaLeida<ListaConsulta> LecturaTablas::leerTabla(const QString &tabla, bool letras,
                                                   const std::optional<QString> &desde,
                                                   const std::optional<QString> &hasta)
{
    // The name is matched ignoring case, so "municipios-tp" also goes to the index.
    if (tabla.toUpper() == QLatin1String("MUNICIPIOS-TP"))
        return cargarMunicipios(tabla, desde, hasta);

    const FicheroCsv::Lectura lectura = FicheroCsv::leer(CarpetaPrograma::enDatos(tabla + QStringLiteral(".txt")));
    if (!lectura.existe || !lectura.completa)
        return fallo(tabla);

    QList<ElementoLista> elementos;
    elementos.reserve(lectura.filas.size());
    for (const QStringList &campos : lectura.filas) {
        // Any malformed line or unreadable code fails the whole table. Lines that only fall
        // outside the bounds are skipped.
        if (campos.size() != 2)
            return fallo(tabla);
        bool ok = false;
        const qint32 codigo = letras ? Siglas::NumeroDeSigla(campos.at(0), &ok) : campos.at(0).toInt(&ok, 10);
        if (!ok)
            return fallo(tabla);
        if (dentroDeLimites(campos.at(0), codigo, letras, desde, hasta))
            elementos.append(ElementoLista{campos.at(1), codigo});
    }
    return {ListaConsulta(elementos), {}};
}

TablaLeida<RelacionMunicipiosAdministraciones> LecturaTablas::leerRelacion()
{
    TablaLeida<RelacionMunicipiosAdministraciones> leida;
    RelacionMunicipiosAdministraciones &relacion = leida.contenido;
    const FicheroCsv::Lectura lectura =
        FicheroCsv::leer(CarpetaPrograma::enDatos(QStringLiteral("Municipios-Administraciones-TP.txt")));
    bool sana = lectura.existe && lectura.completa;
    // A missing or incomplete file leaves sana false, but the lines read are still walked. The
    // loop stops at the first line that lacks two fields, has an empty municipality, or is refused
    // by anadir.
    for (const QStringList &campos : lectura.filas) {
        if (campos.size() != 2 || campos.at(0).isEmpty() || !relacion.anadir(campos.at(0), campos.at(1))) {
            sana = false;
            break;
        }
    }
    if (!sana)
        leida.error = QStringLiteral("Error al cargar la tabla de relación Municipios-Administraciones");
    return leida;
}
