/*
 * Builds the program's paths from one base folder: the executable's folder, unless fijar has set
 * another. Each path is built by appending to the one before it.
 */
#include "CarpetaPrograma.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// A function-local static, created on first use.
QString &fijada()
{
    static QString carpeta;
    return carpeta;
}
} // namespace

QString CarpetaPrograma::programa()
{
    // An empty setting, including fijar with an empty string, falls back to the executable's
    // folder.
    if (!fijada().isEmpty())
        return fijada();
    return QCoreApplication::applicationDirPath();
}

QString CarpetaPrograma::datos()
{
    return programa() + QStringLiteral("/Datos/");
}

QString CarpetaPrograma::presentaciones()
{
    return datos() + QStringLiteral("Presentaciones/");
}

QString CarpetaPrograma::enDatos(const QString &fichero)
{
    return datos() + fichero;
}

void CarpetaPrograma::fijar(const QString &carpeta)
{
    fijada() = QDir::cleanPath(carpeta);
}
