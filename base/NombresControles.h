#pragma once

#include <QString>

// The names of the sheet's controls, as on the form. They key the error list,
// the validation of a field, the help topics and the load check, and tests
// find the fields by them: written once here, a misspelt name fails to
// compile instead of matching nothing.
namespace NombresControles {

// Header.
inline const QString cmbAdministracion = QStringLiteral("cmbAdministracion");
inline const QString edtCodigoAdministracion = QStringLiteral("edtCodigoAdministracion");
inline const QString edtEjercicio = QStringLiteral("edtEjercicio");
inline const QString chkComplementaria = QStringLiteral("chkComplementaria");
inline const QString chkSustitutiva = QStringLiteral("chkSustitutiva");
inline const QString edtJustifComp = QStringLiteral("edtJustifComp");
inline const QString edtNIF = QStringLiteral("edtNIF");
inline const QString edtNombre = QStringLiteral("edtNombre");
inline const QString cmbSigla = QStringLiteral("cmbSigla");
inline const QString edtViaPublica = QStringLiteral("edtViaPublica");
inline const QString edtNumero = QStringLiteral("edtNumero");
inline const QString edtEscalera = QStringLiteral("edtEscalera");
inline const QString edtPiso = QStringLiteral("edtPiso");
inline const QString edtPuerta = QStringLiteral("edtPuerta");
inline const QString edtTelefono = QStringLiteral("edtTelefono");
inline const QString cmbProvincia = QStringLiteral("cmbProvincia");
inline const QString cmbMunicipio = QStringLiteral("cmbMunicipio");
inline const QString edtCodigoPostal = QStringLiteral("edtCodigoPostal");
inline const QString edtFax = QStringLiteral("edtFax");

// Row slots, one of each per slot, and the traps around them.
inline const QString edLineaAnterior = QStringLiteral("edLineaAnterior");
inline const QString lblIndiceElemento = QStringLiteral("lblIndiceElemento");
inline const QString edtNifAdquiriente = QStringLiteral("edtNifAdquiriente");
inline const QString edtNomAdquiriente = QStringLiteral("edtNomAdquiriente");
inline const QString cmbPosEst = QStringLiteral("cmbPosEst");
inline const QString edtImporte = QStringLiteral("edtImporte");
inline const QString edtLineaSiguiente = QStringLiteral("edtLineaSiguiente");
inline const QString scbListaElementos = QStringLiteral("scbListaElementos");

// Hidden: identity and print state, and the load check's sorted list.
inline const QString edtIdDeclaracion = QStringLiteral("edtIdDeclaracion");
inline const QString edtNumeroJustificante = QStringLiteral("edtNumeroJustificante");
inline const QString edtFechaImpresion = QStringLiteral("edtFechaImpresion");
inline const QString cmbCamposOrdenados = QStringLiteral("cmbCamposOrdenados");

} // namespace NombresControles
