#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Tells the user where the submission file was written and what the portal
// will ask for. The two flags stay readable after the dialog has closed.
class frmPresentacionTelematica : public QDialog
{
    Q_OBJECT

public:
    // `direccionPublica` is the portal's public address shown as a link.
    frmPresentacionTelematica(const QString &nombreFichero, const QString &rutaFichero,
                              const QString &direccionPublica, QWidget *parent = nullptr);

    // Left through "C&ancelar", Esc or the window's close box.
    bool cancelado = false;
    bool imprime = false;

    QLineEdit *edtNombreFichero = nullptr;
    QLineEdit *edtRutaFichero = nullptr;
    QLabel *imgPresTel = nullptr;
    QLabel *lblPresTel = nullptr;
    QCheckBox *chkImprimir = nullptr;
    QPushButton *cmbContinuar = nullptr;
    QPushButton *cmbCancelar = nullptr;

    // Texts of the explanation, with their runs of blanks.
    static const QString &textoLabel0();
    static const QString &textoLabel3();
    static const QString &textoLabel5();
    static const QString &textoLabel6();
    static const QString &textoLabel7();
    static const QString &textoLabel9();

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString m_direccionPublica;
};
