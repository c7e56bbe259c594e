#pragma once

#include <QList>
#include <QString>

#include <optional>

// The items of the printer list: one per printer that could be read, keyed
// "K" followed by its position among all the system's printers, so a printer
// left out does not shift the keys of the others.
class ListaImpresoras
{
public:
    struct Elemento
    {
        QString clave;
        QString nombre;
        bool predeterminada = false;
    };

    // sistema: every printer in the system's order, std::nullopt for one
    // whose properties could not be read. The item whose name is exactly
    // predeterminada (case counts) is marked.
    static QList<Elemento> construir(const QList<std::optional<QString>> &sistema, const QString &predeterminada);
};
