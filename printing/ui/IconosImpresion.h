#pragma once

#include <QIcon>

// The pictures of the printer dialog: the desktop theme's where it has them,
// our own drawings where it does not (or when there is no theme at all).
namespace IconosImpresion {

QIcon impresora();
// The printer picture with a mark that tells the user's default printer.
QIcon impresoraPredeterminada();
QIcon ficheroPdf();

QIcon borrador();
QIcon oficial();
QIcon cancelar();

} // namespace IconosImpresion
