#include "frmPrincipal.h"

#include "app/Programa.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"

#include <QCloseEvent>
#include <QScrollArea>

frmPrincipal::frmPrincipal(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(Programa::TituloAplicacion());
    m_area = new QScrollArea(this);
    m_area->setWidgetResizable(false);
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hoja = new frmHoja1;
    m_area->setWidget(m_hoja);
    setCentralWidget(m_area);
}

void frmPrincipal::traerAlFrente()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    show();
    raise();
    activateWindow();
}

void frmPrincipal::closeEvent(QCloseEvent *evento)
{
    // The sheet closes first: the field being left, then unsaved changes.
    if (!m_hoja->servicios().ValidarUltimoCampo() || !m_hoja->ConfirmarGuardarCambios()) {
        evento->ignore();
        return;
    }
    evento->accept();
}
