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

    QGroupBox *fraImportante = nullptr;
    QLabel *lblCodigoPuntos = nullptr;
    QLabel *lblCorregir = nullptr;
    QGroupBox *fraNoOlvide = nullptr;
    QLabel *lblGuion = nullptr;
    QLabel *lblFirmar = nullptr;
    QPushButton *cmdAceptar = nullptr;
};
