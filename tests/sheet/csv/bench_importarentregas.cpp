// A declaration's worth of deliveries (32 766, the most the sheet holds)
// imported from a CSV file through the program as the user does it: the
// file read, the preview with the sheet's checks, Importar, the rows
// appended and checked, up to repose.

#include "sheet/csv/ui/ComandosEntregasCsv.h"
#include "sheet/csv/ui/frmImportarEntregas.h"
#include "tests/support/Medicion.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QFile>
#include <QPushButton>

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
        hoja.RegistroModificado = false;
    };
    int importadas = 0;
    const Medicion::Cifras c = Medicion::medir(5, vaciar, [&] {
        // Pressed as soon as the preview's own loop runs.
        QTimer::singleShot(0, [] {
            if (auto *vista = qobject_cast<frmImportarEntregas *>(QApplication::activeModalWidget()))
                vista->cmdImportar->click();
        });
        comandos.importarDesde(ruta);
        importadas = hoja.entregas().iNumElementos() - 1;
    });
    if (importadas != VectorEntregas::kMaxFilas) {
        std::fprintf(stderr, "importadas %d de %d\n", importadas, VectorEntregas::kMaxFilas);
        return 1;
    }
    Medicion::imprimir("importar un CSV de 32.766 entregas (vista previa e Importar)", c, 2000);
    hoja.RegistroModificado = false;
    return 0;
}
