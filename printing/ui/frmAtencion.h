#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// The reminder shown after an official print: check the dot cloud on the
// paper, correct in the program and not on paper, and sign.
class frmAtencion : public QDialog
{
    Q_OBJECT

public:
    explicit frmAtencion(QWidget *parent = nullptr);

    // The official form went to a PDF file at `ruta`: its dot clouds read
    // only when the file is printed at actual size on a fine enough printer.
    void avisarPdf(const QString &ruta);
    static QString textoPdf(const QString &ruta);

    QGroupBox *fraImportante = nullptr;
    QLabel *lblCodigoPuntos = nullptr;
    QLabel *lblCorregir = nullptr;
    QGroupBox *fraNoOlvide = nullptr;
    QLabel *lblGuion = nullptr;
    QLabel *lblFirmar = nullptr;
    QPushButton *cmdAceptar = nullptr;
    QGroupBox *fraPdf = nullptr;
    QLabel *lblPdf = nullptr;
};
