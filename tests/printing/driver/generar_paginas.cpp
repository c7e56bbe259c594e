// Makes the reference pages under tests/printing/paginas again, at 100 dpi,
// after a layout changed on purpose (tst_paginas_referencia fails until
// then); look at them before committing them. Arguments, both optional:
// another folder, another resolution.
//     cmake --build build --target generar_paginas
//     build/tests/printing/driver/generar_paginas
#include "PaginasReferencia.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The settings tst_paginas_referencia runs under: the same fonts and
    // render path whatever the desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "es_ES.UTF-8");
    QGuiApplication aplicacion(argc, argv);
    QTextStream salida(stdout);
    const QString destino = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(PAGINAS);
    const int resolucion = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;

    QString error;
    const QStringList paginas = PaginasReferencia::generar(destino, resolucion, &error);
    if (paginas.isEmpty()) {
        salida << error << Qt::endl;
        return 1;
    }
    // A palette of 64 colours keeps the files small enough for the
    // repository; the comparison allows for it.
    for (const QString &png : paginas) {
        QProcess::execute(QStringLiteral("convert"), {png, QStringLiteral("-dither"), QStringLiteral("None"),
                                                      QStringLiteral("-colors"), QStringLiteral("64"),
                                                      QStringLiteral("PNG8:") + png});
        salida << png << Qt::endl;
    }
    return 0;
}
