#pragma once

#include <QDateTime>

// Today's date and time for everything that depends on it (the year warning,
// receipt numbers, file names), so tests can set the day.
class Reloj
{
public:
    static QDateTime ahora();
    static QDate hoy();
    static void fijar(const QDateTime &momento);
    static void soltar();
};
