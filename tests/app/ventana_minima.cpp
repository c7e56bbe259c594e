// The yardstick for start-up: the least a Qt Widgets program does to put a
// main window on the screen, shown the way the program shows its own and
// timed to the same mark. Not a test; bench_arranque launches it.
#include "app/MarcaArranque.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication aplicacion(argc, argv);
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Zedidi 738"));
    if (const QScreen *pantalla = ventana.screen())
        ventana.setGeometry(pantalla->availableGeometry());
    ventana.showMaximized();
    if (MarcaArranque::pedida())
        MarcaArranque::alQuedarEnReposo(ventana);
    return aplicacion.exec();
}
