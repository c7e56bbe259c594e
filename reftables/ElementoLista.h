#pragma once

#include <QString>

// One item of a lookup list: what the user reads and the code the
// declaration stores.
struct ElementoLista
{
    QString texto;
    qint32 codigo = 0;

    friend bool operator==(const ElementoLista &, const ElementoLista &) = default;
};
