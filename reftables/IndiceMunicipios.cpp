/*
 * Keeps the municipality index in function statics so every caller shares one copy. actual()
 * checks the path and the file fingerprint on each call and calls leer() only when they differ.
 * leer() accepts every line or returns an empty, invalid index.
 */
#include "IndiceMunicipios.h"

#include "base/CarpetaPrograma.h"
#include "reftables/FicheroCsv.h"
#include "base/HuellaFichero.h"

const IndiceMunicipios &IndiceMunicipios::actual()
{
    static QString ruta;
    static HuellaFichero huella;
    static IndiceMunicipios indice;
    static bool leido = false;

    const QString rutaAhora = CarpetaPrograma::enDatos(QStringLiteral("Municipios-TP.txt"));
    const HuellaFichero huellaAhora = HuellaFichero::de(rutaAhora);
    // Rereads on the first call, when the data folder path changes, or when mismaVersion reports
    // another version. The same static is reassigned, so a reference taken earlier shows the new
    // content.
    if (!leido || rutaAhora != ruta || !huellaAhora.mismaVersion(huella)) {
        indice = leer(rutaAhora);
        ruta = rutaAhora;
        huella = huellaAhora;
        leido = true;
    }
    return indice;
}

ListaConsulta IndiceMunicipios::deProvincia(const QString &provincia) const
{
    return m_porProvincia.value(provincia);
}

ListaConsulta IndiceMunicipios::todos() const
{
    return ListaConsulta(m_todos);
}

IndiceMunicipios IndiceMunicipios::leer(const QString &ruta)
{
    IndiceMunicipios indice;
    const FicheroCsv::Lectura lectura = FicheroCsv::leer(ruta);
    if (!lectura.existe || !lectura.completa)
        return indice;

    // The province column stays as the text key and is parsed only to check that it is a number.
    // The line "28,79,Madrid" files {Madrid, 79} under "28", and "028" would be a separate key.
    QHash<QString, QList<ElementoLista>> porProvincia;
    QList<ElementoLista> todos;
    todos.reserve(lectura.filas.size());
    for (const QStringList &campos : lectura.filas) {
        // Any unsound line returns the still-empty index, so a partly bad file never gives a
        // partial list.
        if (campos.size() != 3)
            return indice;
        bool provinciaOk = false;
        bool municipioOk = false;
        campos.at(0).toInt(&provinciaOk, 10);
        const qint32 municipio = campos.at(1).toInt(&municipioOk, 10);
        if (!provinciaOk || !municipioOk)
            return indice;
        const ElementoLista elemento{campos.at(2), municipio};
        porProvincia[campos.at(0)].append(elemento);
        todos.append(elemento);
    }
    indice.m_todos = todos;
    for (auto it = porProvincia.cbegin(); it != porProvincia.cend(); ++it)
        indice.m_porProvincia.insert(it.key(), ListaConsulta(it.value()));
    indice.m_valido = true;
    return indice;
}
