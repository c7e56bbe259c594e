#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTest>

// A test that checks that something did NOT happen (the focus stays where it
// was) must first let run all that could make it happen; a fixed wait may
// end before that. Posted events and queued calls are delivered in the
// order they were posted, so once a call queued now has run, so has every
// one queued before it. Each further round covers what those posted in turn
// (a validation that queues a focus change, which validates again).
namespace EventosPendientes {

inline bool procesar(int rondas = 3)
{
    for (int ronda = 0; ronda < rondas; ++ronda) {
        // The call is dropped with its receiver if it never arrived.
        QObject testigo;
        bool llegado = false;
        QMetaObject::invokeMethod(&testigo, [&llegado] { llegado = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&llegado] { return llegado; }))
            return false;
    }
    return true;
}

} // namespace EventosPendientes
