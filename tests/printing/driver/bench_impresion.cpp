// Time our code spends composing an official print of 32 rows whose
// document fills the 14 dot clouds, written as a PDF, beside the time the
// zint command-line program takes to make the same 14 symbols. Prints its
// figures; not a test.
#include "CargaNube.h"
#include "DeclaracionesGrandes.h"
#include "SimboloPdf417.h"
#include "apoyo/BibliotecaPrueba.h"

#include "base/Reloj.h"
#include "printrecord/FilasImpresion.h"
#include "printing/driver/ImpresorDeclaracion.h"
#include "printing/driver/SalidaPdf.h"
#include "sheet/Cp1252.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/TrozosNube.h"
#include "submission/bridge/PuenteImagenes.h"
#include "tests/printrecord/DeclaracionDePrueba.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>

namespace D = DeclaracionDePrueba;

namespace {

// Number of timed rounds; with seven sorted times the median is the fourth, at index 7 / 2 = 3.
constexpr int kVueltas = 7;
const QString kRecibo = QStringLiteral("7380212345676");

// Takes the list by value and sorts that copy. It reports the first as minimum, the element at
// size / 2 as median and the last as maximum, in milliseconds with one decimal. It is called only
// with kVueltas entries.
QString cifras(QList<double> tiempos)
{
    std::sort(tiempos.begin(), tiempos.end());
    return QStringLiteral("min %1  mediana %2  max %3 ms")
        .arg(tiempos.first(), 0, 'f', 1)
        .arg(tiempos.at(tiempos.size() / 2), 0, 'f', 1)
        .arg(tiempos.last(), 0, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication aplicacion(argc, argv);
    QTextStream salida(stdout);
    // zint is looked up on the executable search path. Without it, or without the barcode library,
    // there is nothing to compare, so the program ends with 1.
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    if (zint.isEmpty() || !BibliotecaPrueba().cargada()) {
        salida << "falta el programa zint o la biblioteca de códigos de barras\n";
        return 1;
    }
    // The clock is pinned to the test declaration's moment before anything is composed, as in the
    // tests.
    Reloj::fijar(D::kMomento);
    CarpetaDePrueba carpeta;
    const PrintRecord registro = D::registroImpresion();
    // Rows are chosen so the document splits into exactly 14 dot-cloud chunks. An empty list means
    // no such set of 32 rows could be formed.
    const QList<ExemptDelivery> entregas = DeclaracionesGrandes::filasConTrozos(32, 14, registro, kRecibo);
    if (entregas.isEmpty()) {
        salida << "no se ha podido formar una declaración de 32 filas y 14 nubes\n";
        return 1;
    }
    // No web address is given. Work files go to the test folder and the library comes from the
    // test library folder.
    const ImpresorDeclaracion::Datos datos{registro, entregas, QString(), carpeta.programa(),
                                           BibliotecaPrueba::carpeta()};
    const QString pdf = QDir(carpeta.programa()).filePath(QStringLiteral("impresion.pdf"));

    // The same 14 symbols for zint: the payloads the library packs, at the
    // correction levels it settles on (as bench_barcode gives them).
    FilasImpresion filas;
    // Any failure while preparing the zint inputs ends the program with 1 and prints no message.
    if (filas.CargarFilasImpresion(entregas, FilasImpresion::kTodas) != FilasImpresion::Carga::Cargada)
        return 1;
    const QStringList textos = TrozosNube::TrocearDocumento(DocumentoDeclaracion::generar(kRecibo, registro, filas),
                                                            kRecibo, registro);
    QStringList ficheros;
    QList<int> niveles;
    for (qsizetype k = 0; k < textos.size(); ++k) {
        const QByteArray texto = Cp1252::codificar(textos.at(k));
        const auto carga = pdfvrx32::CargaNube::PrepararCarga(texto.constData());
        pdfvrx32::SimboloPdf417 simbolo;
        if (simbolo.codificar(carga, PuenteImagenes::kColumnasNube) != pdfvrx32::SimboloPdf417::Codificacion::Correcto)
            return 1;
        // The correction level each symbol settled on is kept per chunk and passed to zint below
        // as --secure, so both sides build symbols at the same level.
        niveles << simbolo.nivelCorreccion();
        // Payloads are written as carga1.bin to carga14.bin (k + 1) and later read by zint in
        // binary mode.
        QFile fichero(QDir(carpeta.programa()).filePath(QStringLiteral("carga%1.bin").arg(k + 1)));
        if (!fichero.open(QIODevice::WriteOnly))
            return 1;
        fichero.write(reinterpret_cast<const char *>(carga.data()), qint64(carga.size()));
        ficheros << fichero.fileName();
    }

    QList<double> nuestro;
    QList<double> suyo;
    int paginas = 0;
    // Each round times our print first, then the 14 zint runs. The page count is overwritten each
    // round.
    for (int v = 0; v < kVueltas; ++v) {
        QElapsedTimer reloj;
        reloj.start();
        {
            SalidaPdf salidaPdf(pdf);
            ImpresorDeclaracion impresor(datos, salidaPdf);
            QString error;
            if (!impresor.ImprimirDeclaracion(EjemplarImpresion::Oficial, kRecibo, nullptr, &error)) {
                salida << error << Qt::endl;
                return 1;
            }
            paginas = salidaPdf.paginas();
        }
        // Nanoseconds divided by 1e6 give milliseconds with a fraction.
        nuestro << reloj.nsecsElapsed() / 1e6;

        // 14 columns, 3-pixel modules, rows 4 pixels high, 2-module quiet zones, as BMP.
        reloj.restart();
        // restart() zeroed the timer, so suyo covers only the 14 zint processes. They run one
        // after another, each waited for before the next starts.
        for (qsizetype k = 0; k < ficheros.size(); ++k) {
            QProcess proceso;
            // zint's console output is thrown away so it does not mix with the figures.
            proceso.setStandardOutputFile(QProcess::nullDevice());
            proceso.setStandardErrorFile(QProcess::nullDevice());
            // Every run writes the same zint.bmp, overwriting the last one. The columns come from
            // PuenteImagenes and the level from our own symbol.
            proceso.start(zint, {QStringLiteral("--barcode=55"), QStringLiteral("--binary"),
                                 QStringLiteral("--cols=%1").arg(PuenteImagenes::kColumnasNube),
                                 QStringLiteral("--secure=%1").arg(niveles.at(k)), QStringLiteral("--scale=1.5"),
                                 QStringLiteral("--heightperrow"),
                                 QStringLiteral("--height=1.3333"), QStringLiteral("--quietzones"),
                                 QStringLiteral("--filetype=BMP"), QStringLiteral("--input=") + ficheros.at(k),
                                 QStringLiteral("--output=")
                                     + QDir(carpeta.programa()).filePath(QStringLiteral("zint.bmp"))});
            // waitForFinished uses Qt's default 30-second limit. A time-out or a nonzero exit code
            // ends the benchmark.
            if (!proceso.waitForFinished() || proceso.exitCode() != 0) {
                salida << "zint ha fallado\n";
                return 1;
            }
        }
        suyo << reloj.nsecsElapsed() / 1e6;
    }

    // The page count shown is the one from the last round.
    salida << "Impresión oficial de 32 filas con 14 nubes de puntos (" << paginas << " páginas, " << kVueltas
           << " vueltas)\n"
           << "  nuestro código, hasta el PDF:   " << cifras(nuestro) << "\n"
           << "  14 ejecuciones de zint:         " << cifras(suyo) << Qt::endl;
    return 0;
}
