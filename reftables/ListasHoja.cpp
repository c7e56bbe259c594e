#include "ListasHoja.h"

#include "sheet/frmHoja1.h"

void ListasHoja::instalar(frmHoja1 &)
{
}

void ListasHoja::CargarListas(frmHoja1 &)
{
}

void ListasHoja::CargarRelacionMunicipiosAdministraciones(frmHoja1 &)
{
}

void ListasHoja::RecargarMunicipios(frmHoja1 &)
{
}

void ListasHoja::DeducirAdministracion(frmHoja1 &)
{
}

void ListasHoja::Autocompletar(QComboBox *)
{
}
