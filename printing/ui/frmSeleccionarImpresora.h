#pragma once

#include "printing/impresoras/ListaImpresoras.h"

#include <QDialog>

class EstadoImpresoras;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The printer dialog of the print command and the presentation: the
// system's printers with the user's default marked and selected, a last item
// "Guardar como PDF…" for saving the pages to a file instead, and the mode.
// What the user chooses is recorded in the program's EstadoImpresoras.
class frmSeleccionarImpresora : public QDialog
{
    Q_OBJECT

public:
    // 0 nothing chosen (cancelled or closed), 1 draft, 2 official.
    enum Modo { kNinguno = 0, kBorrador = 1, kOficial = 2 };

    // Loading lists the printers; with none installed it says so first
    // ("No existe ninguna impresora instalada") and offers only the PDF item.
    explicit frmSeleccionarImpresora(QWidget *parent = nullptr,
                                     EstadoImpresoras *estado = nullptr);

    static inline const QString kClavePdf = QStringLiteral("PDF");

    int ModoImpresion = kNinguno;

    // For this showing only (the presentation's copy is never a draft).
    void ocultarBorrador();
    bool sinImpresoras() const { return m_sinImpresoras; }
    // The suggested PDF file; ElegirFicheroPdf's default unless set.
    void sugerirPdf(const QString &ruta) { m_pdfSugerido = ruta; }

    QListWidget *lvwImpresoras = nullptr;
    QPushButton *cmdBorrador = nullptr;
    QPushButton *cmdOficial = nullptr;
    QPushButton *cmdCancelar = nullptr;

private:
    void elegir(int modo);

    EstadoImpresoras &m_estado;
    QString m_predeterminada;
    QString m_pdfSugerido;
    bool m_sinImpresoras = false;
};
