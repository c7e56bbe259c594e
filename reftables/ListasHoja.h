#pragma once

#include "reftables/RelacionMunicipiosAdministraciones.h"

#include <QObject>
#include <QString>

class ListaReferencia;
class QComboBox;
class frmHoja1;

// The four reference lists of the sheet: filled from the tables, completed as
// the user types, the municipalities following the province and the
// administration derived from the municipality. One per sheet, made by
// instalar() (or by the first call that needs it).
class ListasHoja : public QObject
{
    Q_OBJECT

public:
    // Connects the lists' handlers and the position picker to the sheet;
    // called once, before the sheet is loaded. Calling it again does nothing.
    static void instalar(frmHoja1 &hoja);

    static void CargarListas(frmHoja1 &hoja);
    static void CargarRelacionMunicipiosAdministraciones(frmHoja1 &hoja);
    // For the province check only, when the province differs from the one
    // the field was entered with.
    static void RecargarMunicipios(frmHoja1 &hoja);
    // For the province, municipality and whole-declaration checks, after the
    // municipality check; ends with the administration check when it locks.
    static void DeducirAdministracion(frmHoja1 &hoja);
    // The sheet's list of that name (base/NombresControles.h).
    static void Autocompletar(frmHoja1 &hoja, const QString &lista);
    // One keystroke for a list; true when the key must be dropped. The
    // sheet's lists pass 0 (no length limit).
    static bool TeclaEnLista(QComboBox *lista, int tecla, int longitudMaxima);

    // The administration was derived from the municipality and cannot be changed.
    static bool AdministracionBloqueada(frmHoja1 &hoja);
    static const RelacionMunicipiosAdministraciones &relacion(frmHoja1 &hoja);

private:
    explicit ListasHoja(frmHoja1 &hoja);
    static ListasHoja &de(frmHoja1 &hoja);

    void alCambiarAdministracion();
    void alCambiarProvincia();
    void alEntrarEnProvincia();
    void bloquearAdministracion(bool bloqueada);

    frmHoja1 &m_hoja;
    ListaReferencia *m_administracion;
    ListaReferencia *m_sigla;
    ListaReferencia *m_provincia;
    ListaReferencia *m_municipio;
    RelacionMunicipiosAdministraciones m_relacion;
    // The province whose municipalities the list holds; empty for none.
    QString m_provinciaDeMunicipios;
};
