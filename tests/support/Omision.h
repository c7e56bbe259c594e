#pragma once

#include <QByteArray>
#include <QtTest>

// A test that cannot check what it is for on this machine (a tool, a print
// queue or a file system feature missing) says why and stops: a skip on a
// developer's machine, a failure under CI=true, so that a green CI run means
// every check ran. What a test needs goes into scripts/packages.txt.
// Write QSKIP_FUERA_DE_CI instead of QSKIP; tst_sin_qskip rejects a bare one.
namespace Omision {

inline bool enIntegracionContinua()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

} // namespace Omision

#define QSKIP_FUERA_DE_CI(motivo)                                                                                    \
    do {                                                                                                             \
        if (Omision::enIntegracionContinua())                                                                        \
            QFAIL((QByteArrayLiteral("CI=true does not allow a skip: ") + QByteArray(motivo)).constData());         \
        QSKIP(motivo);                                                                                               \
    } while (false)
