#pragma once

#include "printrecord/ui/ComprobacionPrevia.h"

#include <QString>

class EstadoImpresoras;
class QWidget;

// "Imprimir": checks the declaration, lets the user choose a printer (or a
// PDF file) and the mode, and prints a draft or the official form; an
// official print gives the declaration a new receipt number, recorded only
// once every page has been handed over.
class ComandoImprimir
{
public:
    ComandoImprimir(ComprobacionPrevia comprobacion, QWidget *ventana, EstadoImpresoras *estado = nullptr);

    void Imprimir();

    // The taxpayer's copy of a submitted declaration: the printer dialog
    // without the draft button, then mode 5. False only when the chosen
    // printer cannot print the form, in which case the portal is not opened.
    bool ImprimirCopiaPresentacion(const QString &recibo);

    static const ComprobacionPrevia::Textos &textos();
    static QString textoAviso(const QString &fecha, const QString &recibo);
    static QString textoNifIncompatible();
    static QString textoResolucion();
    // The pages went out (or the PDF was written, at `rutaPdf`) but the
    // number they carry could not be stored.
    static QString textoJustificanteNoGuardado(const QString &recibo, const QString &rutaPdf = QString());

private:
    // Prints in `modo` to what the dialog chose; failures go to the incident report.
    bool imprimir(int modo, const QString &recibo);
    bool resolucionSuficiente() const;

    ComprobacionPrevia m_comprobacion;
    QWidget *m_ventana;
    EstadoImpresoras &m_estado;
};
