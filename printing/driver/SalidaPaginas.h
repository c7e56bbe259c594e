#pragma once

#include <QString>

class DisenoInforme;

// Where the print driver sends its pages. Each page is a job of its own,
// named by its title; the driver calls terminar() once after the last page
// of a successful print, and never after a failure: an output dropped
// without terminar() keeps nothing it was given (a PDF file is not written),
// while pages already sent to a printer stay printed.
class SalidaPaginas
{
public:
    virtual ~SalidaPaginas() = default;

    // False, with a Spanish reason in `error`, when the page could not be handed over.
    virtual bool imprimirPagina(const DisenoInforme &diseno, const QString &tituloTrabajo, QString *error) = 0;
    virtual bool terminar(QString *error) = 0;
};
