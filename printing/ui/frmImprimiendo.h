#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// Shown while the pages of a print go out. It is modal to the whole
// program: until the receipt number is recorded, nothing may change the
// declaration being printed, and the user sees why the window does not answer.
class frmImprimiendo : public QDialog
{
    Q_OBJECT

public:
    enum class Destino { Impresora, FicheroPdf };

    explicit frmImprimiendo(Destino destino, QWidget *parent = nullptr);
    ~frmImprimiendo() override;

    // Page `pagina` of `total` is being sent.
    void avanzar(int pagina, int total);

    static QString textoPagina(Destino destino, int pagina, int total);

    QLabel *lblTitulo = nullptr;
    QLabel *lblPagina = nullptr;
    QProgressBar *barAvance = nullptr;

public Q_SLOTS:
    // A print cannot be taken back half-way: Esc and the close button do nothing.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    Destino m_destino;
};
