// Not a test: official prints of a declaration that fills every dot cloud,
// and presentations with a printed copy, one after another in one program,
// to shake out what a job leaves behind when it ends. Run by hand, best in
// a sanitizer build with core dumps on:
//   estres_impresion [impresiones] [presentaciones]
#include "base/Comandos.h"
#include "printing/ui/frmImprimiendo.h"
#include "submission/portal/PortalWeb.h"
#include "tests/support/ColaPdf.h"
#include "tests/support/CupsDePrueba.h"
#include "tests/support/GuionImpresion.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QFile>

#include <cstdio>

namespace {

long residenteKb()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linea : estado.readAll().split('\n')) {
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    CupsDePrueba::preparar();
    QApplication aplicacion(argc, argv);
    const int impresiones = argc > 1 ? std::atoi(argv[1]) : 20;
    const int presentaciones = argc > 2 ? std::atoi(argv[2]) : 50;
    PortalWeb::fijarNavegador([](const QUrl &) { return true; });
    const QString kCola = QStringLiteral("Zedidi_PDF");
    int fallos = 0;

    {
        ProgramaDePrueba p;
        if (!p.mostrar())
            return 2;
        MensajesGuionados mensajes;
        p.rellenarCorrecta(QStringLiteral("12345678Z"), 180);
        if (!p.guardar())
            return 2;
        // With ZEDIDI_CAPTURAS=<folder>, the first print's progress window is
        // saved as a picture, to be looked at.
        const QString capturas = qEnvironmentVariable("ZEDIDI_CAPTURAS");
        QTimer captura;
        captura.setInterval(5);
        QObject::connect(&captura, &QTimer::timeout, [&] {
            if (auto *dialogo = qobject_cast<frmImprimiendo *>(QApplication::activeModalWidget())) {
                dialogo->grab().save(capturas + QStringLiteral("/imprimiendo.png"));
                captura.stop();
            }
        });
        if (!capturas.isEmpty())
            captura.start();
        for (int i = 1; i <= impresiones; ++i) {
            ColaPdf cola(kCola);
            GuionImpresion guion;
            guion.imprimir(kCola);
            // "Already printed: go on?"
            mensajes.responder(Mensajes::Respuesta::Si);
            p.principal().ejecutar(Comandos::Imprimir);
            const int trabajos = int(cola.esperar(21, 300).size());
            const bool bien = guion.atencion && trabajos == 21;
            fallos += bien ? 0 : 1;
            std::printf("impresión %d: %s, %d páginas, %ld kB\n", i, bien ? "bien" : "MAL", trabajos, residenteKb());
            std::fflush(stdout);
            mensajes.olvidar();
        }

        p.hoja().NuevaDeclaracion();
        p.rellenarCorrecta(ProgramaDePrueba::nifPersonal(7), 12);
        p.guardar();
        for (int i = 1; i <= presentaciones; ++i) {
            ColaPdf cola(kCola);
            GuionImpresion guion;
            guion.presentar(kCola);
            mensajes.responder(Mensajes::Respuesta::Si);
            p.principal().ejecutar(Comandos::Telematica);
            const int trabajos = int(cola.esperar(2, 120).size());
            const bool bien = guion.presentada && trabajos == 2;
            fallos += bien ? 0 : 1;
            std::printf("presentación %d: %s, %d páginas, %ld kB\n", i, bien ? "bien" : "MAL", trabajos,
                        residenteKb());
            std::fflush(stdout);
            mensajes.olvidar();
        }
    }
    std::printf("%d fallos\n", fallos);
    return fallos == 0 ? 0 : 1;
}
