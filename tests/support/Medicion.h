#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// What the benchmarks share: each run ends when the event loop has nothing
// left to do (repaints included), and every figure is printed as min, median
// and max of the runs on a line that scripts/bench gathers into its table:
// MEDIDA <tab> what <tab> min <tab> median <tab> max <tab> goal (ms).
namespace Medicion {

inline void hastaReposo()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

struct Cifras
{
    double minimo = 0;
    double mediana = 0;
    double maximo = 0;
};

// `preparar` runs untimed before each run, `accion` is timed up to repose.
inline Cifras medir(int veces, const std::function<void()> &preparar, const std::function<void()> &accion)
{
    std::vector<double> ms;
    for (int i = 0; i < veces; ++i) {
        if (preparar)
            preparar();
        hastaReposo();
        QElapsedTimer reloj;
        reloj.start();
        accion();
        hastaReposo();
        ms.push_back(double(reloj.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

// With a point for decimals whatever the locale the application took.
inline void imprimir(const char *que, const Cifras &c, double objetivo)
{
    const auto n = [](double v) { return QByteArray::number(v, 'f', 2); };
    std::printf("MEDIDA\t%s\t%s\t%s\t%s\t%s\n", que, n(c.minimo).constData(), n(c.mediana).constData(),
                n(c.maximo).constData(), QByteArray::number(objetivo).constData());
    std::fflush(stdout);
}

// A goal stated as a ratio between two measured medians (ours against a
// reference measured in the same run): RAZON <tab> what <tab> ratio <tab>
// goal <tab> "max" when the ratio must not exceed the goal, "min" when it
// must reach it.
inline void imprimirRazon(const char *que, double razon, double objetivo, bool comoMaximo)
{
    std::printf("RAZON\t%s\t%s\t%s\t%s\n", que, QByteArray::number(razon, 'f', 2).constData(),
                QByteArray::number(objetivo).constData(), comoMaximo ? "max" : "min");
    std::fflush(stdout);
}

} // namespace Medicion
