#pragma once

#include <QString>

// The printers the program remembers for the rest of the run, and the
// services the print command, the print driver and the presentation use on
// them. One instance serves the program (programa()); tests make their own.
//
// Jobs are sent to the chosen printer by name, so the user's default printer
// is never changed: another program printing while ours runs still finds
// the user's own default, and nothing is left switched if ours is killed in
// the middle of a job. "Making a printer the default" is therefore only
// making it the program's current printer.
//
// Errors: the services answer false; the one message they show themselves
// goes through Mensajes.
class EstadoImpresoras
{
public:
    static EstadoImpresoras &programa();

    // Device name of the printer chosen in the dialog; empty until a printer
    // is chosen, and when the last choice was a PDF file.
    const QString &ImpresoraElegida() const { return m_elegida; }
    // The user's default printer as the dialog found it when a choice was
    // made; empty when none of the listed printers was the default.
    const QString &ImpresoraPredeterminadaAnterior() const { return m_predeterminadaAnterior; }
    // The PDF file chosen instead of a printer; empty when a printer was chosen.
    const QString &RutaPdf() const { return m_rutaPdf; }
    bool salidaPdf() const { return !m_rutaPdf.isEmpty(); }

    // The printer jobs go to: the one last made current, else the user's
    // default; empty when there is neither.
    QString impresoraActual() const;

    // What the printer dialog records when the user chooses.
    void elegirImpresora(const QString &nombre, const QString &predeterminadaAlCargar);
    void elegirPdf(const QString &ruta, const QString &predeterminadaAlCargar);

    // Makes the named printer the program's current printer (see above). A
    // name the print system no longer knows changes nothing and answers false.
    bool EstablecerImpresoraPredeterminada(const QString &nombre);

    // Whether the current output prints at 300 dots per inch or more. A PDF
    // file has no device resolution and always passes. With no printer
    // installed it says so ("No existe ninguna impresora instalada").
    bool ComprobarResolucionImpresora() const;

private:
    QString m_elegida;
    QString m_predeterminadaAnterior;
    QString m_rutaPdf;
    QString m_actual;
};
