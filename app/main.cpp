/*
 * Creates the Qt application and returns Arranque::ejecutar's result as exit code.
 */
#include "app/Arranque.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    return Arranque::ejecutar(aplicacion);
}
