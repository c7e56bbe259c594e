#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

// What the benchmarks share: each run ends when the event loop has nothing
// left to do (repaints included), and every figure is printed as min, median
// and max of the runs on a line that scripts/bench gathers into its table:
// MEDIDA <tab> what <tab> min <tab> median <tab> max <tab> goal (ms), then,
// when known, the min, median and max of the CPU time the calling thread
// spent in the same runs: steadier than wall time on a loaded machine, and
// blind to work handed to other threads, which the window does not wait for.
namespace Medicion {

inline double cpuHiloMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall and this thread's CPU time from start().
class Cronometro
{
public:
    void start()
    {
        m_cpu = cpuHiloMs();
        m_reloj.start();
    }
    double ms() const { return double(m_reloj.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return cpuHiloMs() - m_cpu; }

private:
    QElapsedTimer m_reloj;
    double m_cpu = 0;
};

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
    // Negative when not measured.
    double cpuMinimo = -1;
    double cpuMediana = -1;
    double cpuMaximo = -1;
};

// Min, median and max of wall times and, when given as many, of CPU times.
inline Cifras cifras(std::vector<double> ms, std::vector<double> cpu = {})
{
    Cifras c;
    if (ms.empty())
        return c;
    std::sort(ms.begin(), ms.end());
    c.minimo = ms.front();
    c.mediana = ms[ms.size() / 2];
    c.maximo = ms.back();
    if (cpu.size() == ms.size()) {
        std::sort(cpu.begin(), cpu.end());
        c.cpuMinimo = cpu.front();
        c.cpuMediana = cpu[cpu.size() / 2];
        c.cpuMaximo = cpu.back();
    }
    return c;
}

// `preparar` runs untimed before each run, `accion` is timed up to repose.
inline Cifras medir(int veces, const std::function<void()> &preparar, const std::function<void()> &accion)
{
    std::vector<double> ms, cpu;
    for (int i = 0; i < veces; ++i) {
        if (preparar)
            preparar();
        hastaReposo();
        Cronometro reloj;
        reloj.start();
        accion();
        hastaReposo();
        ms.push_back(reloj.ms());
        cpu.push_back(reloj.cpuMs());
    }
    return cifras(std::move(ms), std::move(cpu));
}

// With a point for decimals whatever the locale the application took.
inline void imprimir(const char *que, const Cifras &c, double objetivo)
{
    const auto n = [](double v) { return QByteArray::number(v, 'f', 2); };
    std::printf("MEDIDA\t%s\t%s\t%s\t%s\t%s", que, n(c.minimo).constData(), n(c.mediana).constData(),
                n(c.maximo).constData(), QByteArray::number(objetivo).constData());
    if (c.cpuMediana >= 0)
        std::printf("\t%s\t%s\t%s", n(c.cpuMinimo).constData(), n(c.cpuMediana).constData(),
                    n(c.cpuMaximo).constData());
    std::printf("\n");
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
