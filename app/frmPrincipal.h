#pragma once

#include <QMainWindow>

class frmHoja1;
class QScrollArea;

// The program's one top-level window, holding the sheet.
class frmPrincipal : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmPrincipal(QWidget *parent = nullptr);

    frmHoja1 *hoja() const { return m_hoja; }
    // Brings the window to the front, restored if it was minimised.
    void traerAlFrente();

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    frmHoja1 *m_hoja = nullptr;
    QScrollArea *m_area = nullptr;
};
