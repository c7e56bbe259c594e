/*
 * Keeps one pinned moment in a function-local static. While that moment is valid, every read
 * returns it, and soltar clears it so the real clock answers again.
 */
#include "Reloj.h"

namespace {
QDateTime &fijado()
{
    static QDateTime momento;
    return momento;
}
} // namespace

QDateTime Reloj::ahora()
{
    return fijado().isValid() ? fijado() : QDateTime::currentDateTime();
}

QDate Reloj::hoy()
{
    return ahora().date();
}

void Reloj::fijar(const QDateTime &momento)
{
    fijado() = momento;
}

void Reloj::soltar()
{
    fijado() = QDateTime();
}
