#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The splash shown while the program starts, and the About box.
class frmInicio : public QDialog
{
    Q_OBJECT

public:
    explicit frmInicio(QWidget *parent = nullptr);

    void mostrarAceptar(bool visible);

    QLabel *lblZedidi = nullptr;
    QLabel *lblTitulo = nullptr;
    QLabel *lblVersion = nullptr;
    QPushButton *btnAceptar = nullptr;

protected:
    void paintEvent(QPaintEvent *evento) override;
};
