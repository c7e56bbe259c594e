#pragma once

#include "printing/impresoras/ResolucionImpresora.h"

#include <QList>
#include <QString>

#include <optional>

// What the print system says about its printers. The list and the default
// come through Qt, which is also what prints, so a listed name is one a job
// can be sent to; the settings Qt does not expose come from CUPS itself.
class ImpresorasSistema
{
public:
    // Every printer in the system's order; std::nullopt for one whose
    // properties cannot be read.
    static QList<std::optional<QString>> enOrden();
    // The user's default printer (their own choice, LPDEST or PRINTER, else
    // the system's); empty when there is none.
    static QString predeterminada();
    static bool hayImpresoras();
    // Whether a job can still be sent to this name.
    static bool existe(const QString &nombre);

    // The printer's quality setting and pixel density as the rule of
    // ResolucionImpresora needs them; std::nullopt when the print system does
    // not know the printer.
    //
    // QPrinter cannot answer this: it reports 1200 dpi on any PDF queue
    // whatever its setting. The resolution the job will be rendered at is
    // the user's own option for the printer, else the queue's default
    // (printer-resolution-default, which for a PPD queue is its
    // DefaultResolution). IPP's print-quality draft is the symbolic draft
    // setting; IPP has no "low". Without any resolution setting the lowest
    // resolution the printer supports stands for its pixel density, the one
    // that could be used.
    static std::optional<ResolucionImpresora::Ajustes> ajustes(const QString &nombre);
};
