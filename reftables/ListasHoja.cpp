/*
 * Ties the sheet's four reference combos together through one ListasHoja object, a child of the
 * sheet found by its object name. The constructor attaches a ListaReferencia to each combo and
 * wires their signals. Picks mark the sheet modified, entering the province records its index,
 * clearing the province empties the municipalities, and an administration change copies its code.
 * The static entry points reach the object through de() to fill the lists, reload municipalities
 * and derive the administration.
 */
#include "ListasHoja.h"

#include "base/NombresControles.h"
#include "reftables/ListaReferencia.h"
#include "reftables/PosicionesHoja.h"
#include "reftables/TablasReferencia.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"

#include <QComboBox>

namespace {

// An entry index no province has: the next province check reloads the
// municipalities whatever province is chosen then.
constexpr int kRecargarMunicipios = -2;

// Writes each item's numeric data in decimal and compares it with `codigo`, so an item holding 7
// matches "7" but not "07".
int indiceDeCodigo(const QComboBox *lista, const QString &codigo)
{
    for (int i = 0; i < lista->count(); ++i) {
        if (QString::number(lista->itemData(i).toInt()) == codigo)
            return i;
    }
    return -1;
}

} // namespace

ListasHoja::ListasHoja(frmHoja1 &hoja)
    : QObject(&hoja)
    , m_hoja(hoja)
    , m_administracion(new ListaReferencia(hoja.listaReferencia(NombresControles::cmbAdministracion)))
    , m_sigla(new ListaReferencia(hoja.listaReferencia(NombresControles::cmbSigla)))
    , m_provincia(new ListaReferencia(hoja.listaReferencia(NombresControles::cmbProvincia)))
    , m_municipio(new ListaReferencia(hoja.listaReferencia(NombresControles::cmbMunicipio)))
{
    // de() finds the instance by this name; without it each call would build another object with
    // its own handlers.
    setObjectName(QStringLiteral("ListasHoja"));
    for (ListaReferencia *lista : {m_administracion, m_sigla, m_provincia, m_municipio}) {
        connect(lista, &ListaReferencia::elegido, this, [this] { m_hoja.marcarModificado(); });
        connect(lista, &ListaReferencia::entrada, this, [this, lista](bool desplegada) {
            if (lista == m_provincia)
                alEntrarEnProvincia();
            // The sheet brings a field into view when it gets the focus; a
            // list dropped down with the mouse is brought here.
            if (desplegada)
                m_hoja.MostrarControl(lista->lista());
        });
    }
    connect(m_administracion, &ListaReferencia::textoCambiado, this, &ListasHoja::alCambiarAdministracion);
    connect(m_provincia, &ListaReferencia::textoCambiado, this, &ListasHoja::alCambiarProvincia);
    connect(&hoja, &frmHoja1::cargarListas, this, [this] { CargarListas(m_hoja); });
    connect(&hoja, &frmHoja1::cargarRelaciones, this, [this] { CargarRelacionMunicipiosAdministraciones(m_hoja); });
    new PosicionesHoja(hoja);
}

ListasHoja &ListasHoja::de(frmHoja1 &hoja)
{
    if (auto *propia = hoja.findChild<ListasHoja *>(QStringLiteral("ListasHoja"), Qt::FindDirectChildrenOnly))
        return *propia;
    // Created on first use as a child of the sheet, so later calls return this same object.
    return *new ListasHoja(hoja);
}

void ListasHoja::instalar(frmHoja1 &hoja)
{
    de(hoja);
}

void ListasHoja::CargarListas(frmHoja1 &hoja)
{
    ListasHoja &listas = de(hoja);
    listas.m_administracion->rellenar(TablasReferencia::CargarTabla(QStringLiteral("Administraciones")));
    listas.m_sigla->rellenar(TablasReferencia::CargarTabla(QStringLiteral("Siglas"), true));
    listas.m_provincia->rellenar(TablasReferencia::CargarTabla(QStringLiteral("Provincias")));
    // Municipalities wait for a province. Clearing the remembered province makes
    // alEntrarEnProvincia record kRecargarMunicipios, so the next province check reloads.
    listas.m_municipio->vaciar();
    listas.m_provinciaDeMunicipios.clear();
}

void ListasHoja::CargarRelacionMunicipiosAdministraciones(frmHoja1 &hoja)
{
    de(hoja).m_relacion = TablasReferencia::CargarRelacionMunicipiosAdministraciones();
}

const RelacionMunicipiosAdministraciones &ListasHoja::relacion(frmHoja1 &hoja)
{
    return de(hoja).m_relacion;
}

void ListasHoja::RecargarMunicipios(frmHoja1 &hoja)
{
    ListasHoja &listas = de(hoja);
    const QString provincia = hoja.codigoElegido(NombresControles::cmbProvincia);
    if (provincia.isEmpty())
        listas.m_municipio->vaciar();
    else
        listas.m_municipio->rellenar(TablasReferencia::municipiosDeProvincia(provincia));
    // Recorded even when empty, so alEntrarEnProvincia can tell whether the list belongs to the
    // province now chosen.
    listas.m_provinciaDeMunicipios = provincia;
}

void ListasHoja::DeducirAdministracion(frmHoja1 &hoja)
{
    ListasHoja &listas = de(hoja);
    // While a new declaration is in progress nothing is derived, and the administration stays
    // editable.
    if (hoja.nuevaEnCurso()) {
        listas.bloquearAdministracion(false);
        return;
    }
    const auto codigo = listas.m_relacion.administracionDe(hoja.codigoElegido(NombresControles::cmbMunicipio));
    const int indice = codigo ? indiceDeCodigo(listas.m_administracion->lista(), *codigo) : -1;
    // An office the list does not hold could not be shown: locking would
    // leave the field empty with no way to fill it.
    if (indice < 0) {
        listas.bloquearAdministracion(false);
        return;
    }
    listas.bloquearAdministracion(true);
    const QString actual = hoja.codigoElegido(NombresControles::cmbAdministracion);
    // Codes compare as numbers, so "05" and "5" count as the same office. The current item is then
    // not picked again, which would emit elegido and mark the sheet modified.
    if (actual.isEmpty() || actual.toLongLong() != codigo->toLongLong())
        listas.m_administracion->elegir(indice);
    bool cancelar = false;
    // The cancel flag is not looked at afterwards.
    hoja.servicios().ValidarCampos(NombresControles::cmbAdministracion, -1, cancelar);
}

void ListasHoja::Autocompletar(frmHoja1 &hoja, const QString &lista)
{
    if (QComboBox *propia = hoja.listaReferencia(lista))
        ListaReferencia::Autocompletar(propia);
}

bool ListasHoja::TeclaEnLista(QComboBox *lista, int tecla, int longitudMaxima)
{
    ListaReferencia *propia = ListaReferencia::de(lista);
    return propia && propia->TeclaEnLista(tecla, longitudMaxima);
}

bool ListasHoja::AdministracionBloqueada(frmHoja1 &hoja)
{
    return de(hoja).m_administracion->bloqueada();
}

void ListasHoja::bloquearAdministracion(bool bloqueada)
{
    m_administracion->bloquear(bloqueada);
    // The background is painted from the same flag, so the field looks editable exactly when it
    // is.
    frmHoja1::pintarFondo(m_administracion->lista(), !bloqueada);
}

void ListasHoja::alCambiarAdministracion()
{
    m_hoja.fijarTexto(NombresControles::edtCodigoAdministracion,
                      frmHoja1::CodigoSeleccionado(m_administracion->lista(), false));
}

void ListasHoja::alCambiarProvincia()
{
    const QComboBox *provincia = m_provincia->lista();
    const int indice = provincia->currentIndex();
    // Any index other than the one remembered on entry drops the chosen municipality.
    // kRecargarMunicipios matches no index, so it always drops it.
    if (indice != m_hoja.indiceProvinciaAlEntrar())
        m_municipio->deseleccionar();
    // A province cleared (Esc, a new declaration) takes its municipalities
    // with it, and whatever province comes next must bring its own.
    if (indice < 0 && provincia->currentText().isEmpty()
        && (m_municipio->lista()->count() > 0 || !m_provinciaDeMunicipios.isEmpty())) {
        m_municipio->vaciar();
        m_provinciaDeMunicipios.clear();
        m_hoja.recordarProvinciaAlEntrar(kRecargarMunicipios);
    }
}

void ListasHoja::alEntrarEnProvincia()
{
    // The remembered index only tells whether the province changed; when the
    // municipalities already belong to another province it must not match.
    const QComboBox *provincia = m_provincia->lista();
    const bool alDia = frmHoja1::CodigoSeleccionado(provincia, false) == m_provinciaDeMunicipios;
    m_hoja.recordarProvinciaAlEntrar(alDia ? provincia->currentIndex() : kRecargarMunicipios);
}
