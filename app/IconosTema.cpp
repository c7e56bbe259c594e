#include "IconosTema.h"

#include <QStandardPaths>

namespace {

void prepararTema()
{
    // Without a desktop platform (offscreen, a bare X server) Qt does not look
    // in the system's icon folders at all.
    QStringList rutas = QIcon::themeSearchPaths();
    const QStringList delSistema =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    for (const QString &ruta : delSistema) {
        if (!rutas.contains(ruta))
            rutas << ruta;
    }
    QIcon::setThemeSearchPaths(rutas);
    // The user's own theme comes first when the desktop names one.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(IconosTema::TemaDeSerie);
    else
        QIcon::setFallbackThemeName(IconosTema::TemaDeSerie);
}

} // namespace

QIcon IconosTema::icono(const QString &nombre)
{
    static const bool preparado = (prepararTema(), true);
    Q_UNUSED(preparado);
    return QIcon::fromTheme(nombre);
}
