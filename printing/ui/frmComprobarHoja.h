#pragma once

#include "printing/comprobacion/ComprobacionHoja.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// The result of checking a scanned dot-cloud page: one row per box of the
// page with what was read there, and what the user should do about it.
class frmComprobarHoja : public QDialog
{
    Q_OBJECT

public:
    frmComprobarHoja(const ComprobacionHoja::Revision &resultado, const QString &fichero, const QString &recibo,
                     QWidget *parent = nullptr);

    QLabel *lblFichero = nullptr;
    QLabel *lblResumen = nullptr;
    QTableWidget *tblCajas = nullptr;
    QLabel *lblConsejo = nullptr;
    QPushButton *cmdAceptar = nullptr;
};
