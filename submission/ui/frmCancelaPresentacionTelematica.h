#pragma once

#include <QDialog>

class QPushButton;

// Shown after the user backed out of the portal hand-off: the submission file
// already exists, and may be deleted here.
class frmCancelaPresentacionTelematica : public QDialog
{
    Q_OBJECT

public:
    explicit frmCancelaPresentacionTelematica(QWidget *parent = nullptr);

    // True when the user chose "&Eliminar Fichero"; the close box keeps the file.
    bool eliminar = false;

    QPushButton *cmdEliminar = nullptr;
    QPushButton *cmdAceptar = nullptr;

    static const QString &textoLabel6();
    static const QString &textoLabel3();
};
