// Start-up as the user waits for it: whole processes launched one after the
// other, the program from a program folder of its own with the shipped data
// and an empty store, against a main window with a menu bar, a toolbar and a
// label (the first screen's kinds of elements) and against a bare one; each
// timed from launch to the mark all print once their window is on screen and
// idle, with the CPU time of the window's thread the mark reports.
// Not a test: it prints the lines scripts/bench puts in its table.
#include "app/MarcaArranque.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/Medicion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kVeces = 9;
constexpr int kLimiteMs = 30000;

struct Lanzamiento
{
    double ms = 0;
    double cpuMs = 0;
};

// Milliseconds from launch to the mark and of the window thread's CPU, or
// nothing when the process failed, waited for an answer, or never showed its
// window.
std::optional<Lanzamiento> lanzar(const QString &programa, const QStringList &argumentos = {})
{
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(MarcaArranque::kVariable), QStringLiteral("1"));
    // A Spanish user's settings: others stop start-up at a question.
    entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("es_ES.UTF-8"));
    if (!entorno.contains(QStringLiteral("QT_QPA_PLATFORM")))
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::SeparateChannels);
    proceso.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer reloj;
    reloj.start();
    proceso.start(programa, argumentos);
    std::optional<Lanzamiento> ms;
    QByteArray salida;
    while (!ms && reloj.elapsed() < kLimiteMs) {
        if (!proceso.waitForReadyRead(int(kLimiteMs - reloj.elapsed())))
            break;
        salida += proceso.readAllStandardOutput();
        if (salida.contains(MarcaArranque::kMarca))
            ms = Lanzamiento{double(reloj.nsecsElapsed()) / 1e6, 0};
    }
    if (ms) {
        // The CPU figure follows the mark on its line.
        proceso.waitForFinished(kLimiteMs);
        salida += proceso.readAllStandardOutput();
        const qsizetype desde = salida.indexOf(MarcaArranque::kMarca) + qsizetype(qstrlen(MarcaArranque::kMarca));
        const qsizetype fin = salida.indexOf('\n', desde);
        ms->cpuMs = salida.mid(desde, fin < 0 ? -1 : fin - desde).trimmed().toLongLong() / 1000.0;
    }
    if ((proceso.state() != QProcess::NotRunning && !proceso.waitForFinished(kLimiteMs)) || proceso.exitStatus() != QProcess::NormalExit
        || proceso.exitCode() != 0) {
        proceso.kill();
        proceso.waitForFinished();
        return std::nullopt;
    }
    return ms;
}

struct Tiempos
{
    std::vector<double> ms, cpu;
    void anotar(const Lanzamiento &l)
    {
        ms.push_back(l.ms);
        cpu.push_back(l.cpuMs);
    }
    Medicion::Cifras cifras() const { return Medicion::cifras(ms, cpu); }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    // A folder of its own: no store left by someone else, no instance of
    // the build folder's program to hand over to.
    CarpetaDePrueba carpeta;
    const QString programa = carpeta.programa() + QStringLiteral("/zedidi738");
    if (!carpeta.valida() || !QFile::copy(QStringLiteral(ZEDIDI_PROGRAMA), programa)) {
        std::printf("no se pudo preparar la carpeta del programa\n");
        return 1;
    }
    const QString minima = QStringLiteral(ZEDIDI_VENTANA_MINIMA);
    const QStringList conBarras = {QStringLiteral("barras")};

    // One launch of each untimed: the first run after a build reads the
    // libraries from the disk.
    if (!lanzar(minima) || !lanzar(minima, conBarras) || !lanzar(programa)) {
        std::printf("un programa no ha llegado a mostrar su ventana\n");
        return 1;
    }
    Tiempos vacia, barras, delPrograma;
    // Taken in turns, so that a change of load falls on all three.
    for (int i = 0; i < kVeces; ++i) {
        const auto v = lanzar(minima);
        const auto b = lanzar(minima, conBarras);
        const auto p = lanzar(programa);
        if (!v || !b || !p) {
            std::printf("un programa no ha llegado a mostrar su ventana\n");
            return 1;
        }
        vacia.anotar(*v);
        barras.anotar(*b);
        delPrograma.anotar(*p);
    }
    const Medicion::Cifras deVacia = vacia.cifras();
    const Medicion::Cifras deBarras = barras.cifras();
    const Medicion::Cifras dePrograma = delPrograma.cifras();
    // The yardsticks' own goal only says the machine was not too loaded for
    // the figures to mean much.
    Medicion::imprimir("arranque de una ventana vacía de Qt Widgets", deVacia, 500);
    Medicion::imprimir("arranque de una ventana con menús, barra y etiqueta", deBarras, 500);
    Medicion::imprimir("arranque del programa hasta la ventana principal", dePrograma,
                       std::round(deBarras.mediana * 1.25));
    Medicion::imprimirRazon("arranque: programa / ventana con menús y barra", dePrograma.mediana / deBarras.mediana,
                            1.25, true);
    Medicion::imprimirRazon("arranque, CPU: programa / ventana con menús y barra",
                            dePrograma.cpuMediana / deBarras.cpuMediana, 1.25, true);
    Medicion::imprimirRazon("arranque: programa / ventana vacía (sin objetivo)", dePrograma.mediana / deVacia.mediana,
                            0, true);
    return 0;
}
