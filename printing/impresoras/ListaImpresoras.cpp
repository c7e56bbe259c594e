/*
 * Builds the printer list's items from the system's list, skipping entries that could not be read.
 */
#include "ListaImpresoras.h"

QList<ListaImpresoras::Elemento> ListaImpresoras::construir(const QList<std::optional<QString>> &sistema,
                                                            const QString &predeterminada)
{
    QList<Elemento> elementos;
    for (qsizetype j = 0; j < sistema.size(); ++j) {
        if (!sistema.at(j))
            continue;
        const QString &nombre = *sistema.at(j);
        // Keys count from 1 over all entries, so with the second entry unreadable the third
        // printer is still "K3"; an empty default marks no item.
        elementos.append({QStringLiteral("K%1").arg(j + 1), nombre,
                          !predeterminada.isEmpty() && nombre == predeterminada});
    }
    return elementos;
}
