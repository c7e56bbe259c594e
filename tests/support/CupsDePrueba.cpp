/*
 * Gives one test process a private HOME whose ~/.cups/lpoptions the tests write freely, and can
 * point CUPS at a server socket that does not exist for the life of a SinServidor.
 */
#include "CupsDePrueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cups/cups.h>

namespace {

QTemporaryDir &casa()
{
    // This function-local static is created on the first call and removed at exit, so every call
    // shares one HOME.
    static QTemporaryDir dir;
    return dir;
}

} // namespace

namespace CupsDePrueba {

void preparar()
{
    qputenv("HOME", casa().path().toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    QDir(casa().path()).mkpath(QStringLiteral(".cups"));
    // The process starts with an empty lpoptions.
    opciones({});
}

void opciones(const QByteArray &lineas)
{
    QFile f(casa().path() + QStringLiteral("/.cups/lpoptions"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(lineas);
}

SinServidor::SinServidor()
    : m_previo(qgetenv("CUPS_SERVER"))
{
    qputenv("CUPS_SERVER", "/nonexistent/zedidi-cups.sock");
    // cupsSetServer(nullptr) makes CUPS read CUPS_SERVER again; the destructor repeats this after
    // restoring the variable.
    cupsSetServer(nullptr);
}

SinServidor::~SinServidor()
{
    if (m_previo.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", m_previo);
    cupsSetServer(nullptr);
}

} // namespace CupsDePrueba
