// A declaration's worth of deliveries (32 766, the most the sheet holds)
// imported from a CSV file through the program as the user does it: the
// file read, the preview with the sheet's checks, Importar, the rows
// appended and checked, up to repose. Then a wrong file of 63 MB of short
// lines picked by mistake: the time until it is refused and the memory the
// process reached meanwhile.

#include "sheet/csv/LectorCsv.h"
#include "sheet/csv/ui/ComandosEntregasCsv.h"
#include "sheet/csv/ui/frmImportarEntregas.h"
#include "tests/support/Medicion.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QFile>
#include <QPushButton>

#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MensajesGuionados mensajes;
    ProgramaDePrueba prog;
    if (!prog.mostrar())
        return 1;

    QByteArray texto = "N.I.F.;Nombre;Posición estadística;Importe\r\n";
    for (int i = 1; i <= VectorEntregas::kMaxFilas; ++i)
        texto += (ProgramaDePrueba::nifPersonal(i) + QStringLiteral(";Cliente número %1, S.L.;2710194300;%2,%3\r\n")
                                                         .arg(i)
                                                         .arg(i * 7 % 100000)
                                                         .arg(i % 100, 2, 10, QLatin1Char('0')))
                     .toUtf8();
    const QString ruta = prog.carpeta.programa() + QStringLiteral("/entregas.csv");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size())
        return 1;
    f.close();

    frmHoja1 &hoja = prog.hoja();
    ComandosEntregasCsv &comandos = prog.montaje->entregasCsv();
    const auto vaciar = [&hoja] {
        hoja.ResetearMemIdEntregaExenta();
        hoja.MostrarglbVecRegistroIdEntregaExentas();
        hoja.servicios().ValidarTrasCambioDeFilas();
        hoja.marcarSinCambios();
    };
    int importadas = 0;
    const Medicion::Cifras c = Medicion::medir(5, vaciar, [&] {
        // Pressed as soon as the preview's own loop runs: the file is read first.
        QTimer pulsar;
        QObject::connect(&pulsar, &QTimer::timeout, &pulsar, [&pulsar] {
            if (auto *vista = qobject_cast<frmImportarEntregas *>(QApplication::activeModalWidget())) {
                pulsar.stop();
                vista->cmdImportar->click();
            }
        });
        pulsar.start(1);
        comandos.importarDesde(ruta);
        importadas = hoja.entregas().iNumElementos() - 1;
    });
    if (importadas != VectorEntregas::kMaxFilas) {
        std::fprintf(stderr, "importadas %d de %d\n", importadas, VectorEntregas::kMaxFilas);
        return 1;
    }
    Medicion::imprimir("importar un CSV de 32.766 entregas (vista previa e Importar)", c, 2000);
    hoja.marcarSinCambios();

    const QString equivocado = prog.carpeta.programa() + QStringLiteral("/equivocado.csv");
    QFile g(equivocado);
    if (!g.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray lineas = QByteArray("1;2\n").repeated(1024 * 1024);
    while (g.size() < 63 * 1024 * 1024)
        g.write(lineas);
    g.close();
    QString error;
    const Medicion::Cifras r = Medicion::medir(3, {}, [&] { error = LectorCsv::leerFichero(equivocado).error; });
    if (error.isEmpty())
        return 1;
    Medicion::imprimir("rechazar un fichero equivocado de 63 MB de líneas cortas", r, 3000);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("MEMORIA\tmáximo del proceso tras importar y rechazar (MB)\t%ld\n", uso.ru_maxrss / 1024);
    return 0;
}
