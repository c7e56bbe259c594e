#include "LecturaEnSegundoPlano.h"

#include "sheet/csv/LectorCsv.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

LecturaCsv LecturaEnSegundoPlano::leer(const QString &ruta, QWidget *ventana)
{
    constexpr int kPasos = 1000;
    std::atomic<int> hecho{0};
    std::atomic<bool> cancelar{false};
    LecturaCsv lectura;
    std::unique_ptr<QThread> hilo(QThread::create([&] {
        lectura = LectorCsv::leerFichero(ruta, [&](qint64 leidos, qint64 total) {
            hecho = int(leidos * kPasos / std::max<qint64>(1, total));
            return !cancelar;
        });
    }));

    QProgressDialog progreso(QStringLiteral("Leyendo el fichero «%1»…").arg(QFileInfo(ruta).fileName()),
                             QStringLiteral("Cancelar"), 0, kPasos, ventana);
    progreso.setObjectName(QStringLiteral("dlgLecturaCsv"));
    progreso.setWindowTitle(QStringLiteral("Importar entregas"));
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setAutoReset(false);
    progreso.setAutoClose(false);
    // A list of a few hundred rows is read before the bar would be worth showing.
    progreso.setMinimumDuration(400);
    QObject::connect(&progreso, &QProgressDialog::canceled, &progreso, [&cancelar] { cancelar = true; });

    QEventLoop espera;
    bool terminada = false;
    QObject::connect(hilo.get(), &QThread::finished, &espera, [&] {
        terminada = true;
        espera.quit();
    });
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, &progreso, [&] {
        if (!cancelar)
            progreso.setValue(hecho);
    });
    reloj.start(50);
    hilo->start();
    // Until the bar shows, the window takes no clicks or keys: nothing may
    // change the declaration under a reading that is still going on.
    QTimer::singleShot(progreso.minimumDuration(), &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    if (!terminada) {
        progreso.show();
        espera.exec();
    }
    hilo->wait();
    reloj.stop();
    progreso.close();
    return lectura;
}
