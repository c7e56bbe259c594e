#include "MarcaArranque.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

// Posted events can post more (layouts, repaints): keep at it until a pass
// finds the window exposed and nothing was waiting.
void comprobar(const QPointer<QWidget> &ventana, int pasadas)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const QWindow *w = ventana ? ventana->windowHandle() : nullptr;
    if (ventana && (!w || !w->isExposed()) && pasadas < 1000) {
        QTimer::singleShot(1, [ventana, pasadas] { comprobar(ventana, pasadas + 1); });
        return;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The CPU time of the window's thread since the process began, beside
    // the mark: steadier than the wall time on a loaded machine. In whole
    // microseconds, free of the locale's decimal comma.
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    std::printf("%s %lld\n", MarcaArranque::kMarca, static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace

bool MarcaArranque::pedida()
{
    return qEnvironmentVariableIsSet(kVariable);
}

void MarcaArranque::alQuedarEnReposo(QWidget &ventana)
{
    QTimer::singleShot(0, [ventana = QPointer<QWidget>(&ventana)] { comprobar(ventana, 0); });
}
