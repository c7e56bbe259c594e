// Start-up as the user waits for it: whole processes launched one after the
// other, the program from a program folder of its own with the shipped data
// and an empty store, against a bare Qt Widgets main window; each timed from
// launch to the mark both print once their window is on screen and idle.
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

// Milliseconds from launch to the mark, or nothing when the process failed,
// waited for an answer, or never showed its window.
std::optional<double> lanzar(const QString &programa)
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
    proceso.start(programa, {});
    std::optional<double> ms;
    QByteArray salida;
    while (!ms && reloj.elapsed() < kLimiteMs) {
        if (!proceso.waitForReadyRead(int(kLimiteMs - reloj.elapsed())))
            break;
        salida += proceso.readAllStandardOutput();
        if (salida.contains(MarcaArranque::kMarca))
            ms = double(reloj.nsecsElapsed()) / 1e6;
    }
    if (!proceso.waitForFinished(kLimiteMs) || proceso.exitStatus() != QProcess::NormalExit
        || proceso.exitCode() != 0) {
        proceso.kill();
        proceso.waitForFinished();
        return std::nullopt;
    }
    return ms;
}

Medicion::Cifras cifras(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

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

    // One launch of each untimed: the first run after a build reads the
    // libraries from the disk.
    if (!lanzar(minima) || !lanzar(programa)) {
        std::printf("un programa no ha llegado a mostrar su ventana\n");
        return 1;
    }
    std::vector<double> tiemposMinima;
    std::vector<double> tiemposPrograma;
    // Taken in turns, so that a change of load falls on both.
    for (int i = 0; i < kVeces; ++i) {
        const auto m = lanzar(minima);
        const auto p = lanzar(programa);
        if (!m || !p) {
            std::printf("un programa no ha llegado a mostrar su ventana\n");
            return 1;
        }
        tiemposMinima.push_back(*m);
        tiemposPrograma.push_back(*p);
    }
    const Medicion::Cifras deMinima = cifras(tiemposMinima);
    const Medicion::Cifras dePrograma = cifras(tiemposPrograma);
    // The bare window's own goal only says the machine was not too loaded
    // for the figures to mean much.
    Medicion::imprimir("arranque de una ventana minima de Qt Widgets", deMinima, 500);
    Medicion::imprimir("arranque del programa hasta la ventana principal", dePrograma,
                       std::round(deMinima.mediana * 1.5));
    Medicion::imprimirRazon("arranque: programa / ventana minima", dePrograma.mediana / deMinima.mediana, 1.5, true);
    return 0;
}
