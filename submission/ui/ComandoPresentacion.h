#pragma once

#include "printrecord/ui/ComprobacionPrevia.h"
#include "submission/FicheroGenerado.h"

#include <QString>

#include <functional>

class QWidget;

// "Presentación Telemática": checks the declaration, gives it a receipt
// number of kind 5, writes the submission file, records the number, explains
// where the file is, prints a copy if asked and hands the file's path to the
// portal in the browser.
class ComandoPresentacion
{
public:
    // Prints the submission copy of receipt `recibo`; false when the portal
    // must not be opened afterwards (the printer cannot print the form).
    using ImprimirCopia = std::function<bool(const QString &recibo)>;

    ComandoPresentacion(ComprobacionPrevia comprobacion, QWidget *ventana, ImprimirCopia imprimirCopia);

    void Presentar();

    static QString textoAviso(const QString &fecha, const QString &recibo);
    static const ComprobacionPrevia::Textos &textos();
    // The last line of Config.txt with "#1" and "#2" replaced; false when
    // the file cannot be read.
    static bool DireccionPresentacion(const QString &rutaFichero, QString *direccion);
    // The file was written but the number it carries could not be stored.
    static QString textoJustificanteNoGuardado(const QString &recibo, const QString &rutaFichero);
    // The file was deleted but the store still holds its number.
    static QString textoBorradoNoGuardado(const QString &recibo);
    // Why no file was written: zlib's own failure in its box first, then
    // the general message.
    static void avisarFallo(const FicheroGenerado &generado);

    // The last file written; empty before the first.
    const FicheroGenerado &ultimoFichero() const { return m_ultimo; }

private:
    // The cancel dialog: true when the user chose to delete the file.
    void alCancelar(const QString &idDeclaracion) const;
    void abrirPortal() const;

    ComprobacionPrevia m_comprobacion;
    QWidget *m_ventana;
    ImprimirCopia m_imprimirCopia;
    FicheroGenerado m_ultimo;
};
