// The yardsticks for start-up, timed to the same mark as the program. With
// no argument: the least a Qt Widgets program does to put a main window on
// the screen. With "barras": a main window with the first screen's kinds of
// elements — a menu bar of four menus with as many items and shortcuts as
// the program's, a toolbar of as many buttons with icons from the same
// theme, and one label where the sheet would be. Not a test; bench_arranque
// launches it.
#include "app/IconosTema.h"
#include "app/MarcaArranque.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

namespace {

void ponerBarras(QMainWindow &ventana)
{
    const auto menu = [&ventana](const QString &titulo, int elementos, int conAtajo) {
        QMenu *m = ventana.menuBar()->addMenu(titulo);
        for (int i = 0; i < elementos; ++i) {
            QAction *a = m->addAction(QStringLiteral("Elemento &%1").arg(i + 1));
            if (i < conAtajo)
                a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + i)));
        }
    };
    menu(QStringLiteral("&Archivo"), 12, 4);
    menu(QStringLiteral("&Edición"), 3, 3);
    menu(QStringLiteral("&Ver"), 2, 0);
    menu(QStringLiteral("Ay&uda"), 3, 0);

    QToolBar *barra = ventana.addToolBar(QStringLiteral("Barra de herramientas"));
    barra->setMovable(false);
    barra->setIconSize(QSize(16, 16));
    const QStringList iconos = {QStringLiteral("document-new"),   QStringLiteral("document-open"),
                                QStringLiteral("document-save"),  QStringLiteral("edit-delete"),
                                QStringLiteral("document-print"), QStringLiteral("network-transmit"),
                                QStringLiteral("edit-cut"),       QStringLiteral("edit-copy"),
                                QStringLiteral("edit-paste"),     QStringLiteral("dialog-warning"),
                                QStringLiteral("help-contents")};
    for (const QString &icono : iconos) {
        QAction *a = barra->addAction(IconosTema::icono(icono), icono);
        a->setToolTip(icono);
    }
    ventana.setCentralWidget(new QLabel(QStringLiteral("Declaración"), &ventana));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication aplicacion(argc, argv);
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Zedidi 738"));
    if (QCoreApplication::arguments().mid(1) == QStringList{QStringLiteral("barras")})
        ponerBarras(ventana);
    if (const QScreen *pantalla = ventana.screen())
        ventana.setGeometry(pantalla->availableGeometry());
    ventana.showMaximized();
    if (MarcaArranque::pedida())
        MarcaArranque::alQuedarEnReposo(ventana);
    return aplicacion.exec();
}
