#include "ArranqueFuzz.h"

#include "PresentadorFuzz.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt keeps a reference to these for the application's whole life.
int g_argc = 1;
char g_nombre[] = "zedidi-fuzz";
char *g_argv[] = {g_nombre, nullptr};

void silencio(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    // Warnings are expected by the thousand on damaged files; only a fatal
    // one is worth stopping for, and it ends the run as a finding.
    if (tipo == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(texto));
        std::abort();
    }
}

} // namespace

// Leaks of the system's libraries, not ours, that LeakSanitizer would
// otherwise report as the first finding of every target with windows.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

PresentadorFuzz &ArranqueFuzz::iniciar(Aplicacion aplicacion)
{
    setenv("LC_ALL", "es_ES.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Nothing may wait on a print system: there is none.
    setenv("CUPS_SERVER", "/nonexistent/zedidi-fuzz.sock", 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    qInstallMessageHandler(silencio);
    if (aplicacion == Aplicacion::Ventanas)
        new QApplication(g_argc, g_argv);
    else
        new QCoreApplication(g_argc, g_argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    return PresentadorFuzz::instalar();
}

void ArranqueFuzz::incumplido(const char *promesa, const QString &detalle)
{
    std::fprintf(stderr, "\n*** Promesa incumplida: %s\n%s\n", promesa, qPrintable(detalle));
    std::fflush(stderr);
    std::abort();
}
