#pragma once

#include <QIcon>
#include <QString>

// Toolbar pictures taken from the desktop's icon theme by their freedesktop
// names (document-open, edit-cut, ...), so each button looks like what it
// does on any desktop. Where the desktop names no theme, or its theme lacks a
// name, the theme the set-up installs is used.
class IconosTema
{
public:
    static inline const QString TemaDeSerie = QStringLiteral("Adwaita");

    // The named icon; null when no installed theme holds it.
    static QIcon icono(const QString &nombre);
};
