#include "MarcaArranque.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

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
    std::printf("%s\n", MarcaArranque::kMarca);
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
