#pragma once

#include "printrecord/ui/ComprobacionPrevia.h"

#include <QString>

class QPrintPreviewDialog;
class QWidget;

// "Vista preliminar": the pages of a draft print of the declaration on the
// sheet, every sheet with its watermark, in Qt's print preview with zoom
// and page navigation. It needs no printer and records nothing: no receipt
// number, no save, no file, no job; the preview offers no way to print
// (printing goes through "Imprimir" and its checks).
class ComandoVistaPreliminar
{
public:
    ComandoVistaPreliminar(ComprobacionPrevia comprobacion, QWidget *ventana);

    void VistaPreliminar();

    static QString tituloVentana();
    // Qt's preview made ours: no way to print or to turn the page, and its
    // page number and zoom named for a screen reader.
    static void prepararDialogo(QPrintPreviewDialog &dialogo);

private:
    ComprobacionPrevia m_comprobacion;
    QWidget *m_ventana;
};
