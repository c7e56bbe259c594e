#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file picked by mistake, just under the size the reader accepts: 63 MiB
// of two-column lines, millions of rows where a declaration takes thousands.
inline bool escribirFicheroEquivocado(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray lineas = QByteArray("1;2\n").repeated(1024 * 1024);
    while (f.size() < 63 * 1024 * 1024) {
        if (f.write(lineas) != lineas.size())
            return false;
    }
    return true;
}
