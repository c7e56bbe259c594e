#pragma once

#include <QString>

// A reference table as read from its file: what could be taken from it, and
// the message for the user when the file was missing, damaged or cut short
// (empty when it was whole). Whoever shows messages shows it; the tables
// never do.
template <typename T>
struct TablaLeida
{
    T contenido;
    QString error;

    bool completa() const { return error.isEmpty(); }
};
