/*
 * Keeps at most one help window, opened at a topic page from the program folder's Ayuda folder.
 * mostrar checks that the page exists before it creates or reuses the window.
 */
#include "frmAyuda.h"

#include "base/CarpetaPrograma.h"
#include "base/Mensajes.h"
#include "base/Programa.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QPointer<frmAyuda> &unica()
{
    // The window is deleted on close, which leaves this pointer null, so the next call builds a
    // new one.
    static QPointer<frmAyuda> ventana;
    return ventana;
}
} // namespace

frmAyuda::frmAyuda(QWidget *propietario)
    : QWidget(propietario, Qt::Window)
{
    setObjectName(QStringLiteral("frmAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de ") + Programa::TituloAplicacion());
    setAttribute(Qt::WA_DeleteOnClose);
    m_visor = new QTextBrowser(this);
    m_visor->setAccessibleName(QStringLiteral("Ayuda"));
    m_visor->setOpenExternalLinks(false);
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(m_visor);
    resize(760, 620);
}

QString frmAyuda::pagina(int tema)
{
    const QString carpeta = CarpetaPrograma::programa() + QStringLiteral("/Ayuda/");
    // Only topics 401 to 404 have pages of their own: 402 gives ".../Ayuda/402.html", while 0 or
    // 500 give "index.html".
    if (tema >= 401 && tema <= 404)
        return carpeta + QString::number(tema) + QStringLiteral(".html");
    return carpeta + QStringLiteral("index.html");
}

void frmAyuda::abrir(int tema)
{
    const QString ruta = pagina(tema);
    m_visor->setSource(QUrl::fromLocalFile(ruta));
}

frmAyuda *frmAyuda::mostrar(QWidget *propietario, int tema)
{
    if (!QFileInfo::exists(pagina(tema))) {
        Mensajes::mostrar(QStringLiteral("No se encuentra la ayuda del programa en la carpeta ")
                              + CarpetaPrograma::programa() + QStringLiteral("/Ayuda."),
                          Mensajes::Icono::Error);
        return nullptr;
    }
    // The owner counts only when the window is created; a later call reuses the window under its
    // first owner.
    if (!unica())
        unica() = new frmAyuda(propietario);
    unica()->abrir(tema);
    unica()->show();
    unica()->raise();
    unica()->activateWindow();
    return unica();
}
