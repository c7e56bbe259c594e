#pragma once

#include <QCollatorSortKey>
#include <QString>

// The order in which the reference lists and the position picker show their
// texts: Spanish alphabetical order ignoring case, so Ñ follows N.
class OrdenAlfabetico
{
public:
    static int comparar(const QString &a, const QString &b);
    // For sorting many texts: each key is computed once instead of per comparison.
    static QCollatorSortKey clave(const QString &texto);
};
