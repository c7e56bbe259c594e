#pragma once

class QComboBox;
class frmHoja1;

// The four reference lists of the sheet: filled from the tables, completed as
// the user types, the municipalities following the province and the
// administration derived from the municipality.
class ListasHoja
{
public:
    // Connects the lists' handlers to the sheet; called once when it is made.
    static void instalar(frmHoja1 &hoja);

    static void CargarListas(frmHoja1 &hoja);
    static void CargarRelacionMunicipiosAdministraciones(frmHoja1 &hoja);
    static void RecargarMunicipios(frmHoja1 &hoja);
    static void DeducirAdministracion(frmHoja1 &hoja);
    static void Autocompletar(QComboBox *lista);
};
