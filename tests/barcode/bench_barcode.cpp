// Time to make the 14 dot clouds of a full page (14 texts of 1300 characters)
// with the library, against the zint command-line program making the same
// symbols from the same payloads. Prints its figures; not a test.
//
// Wall time is what a user waits for and what the MEDIDA and RAZON lines
// give (scripts/bench gathers them); on a shared machine it moves with the
// load, so processor time (ours, and that of the zint processes) follows.
//
//   bench_barcode            the comparison
//   bench_barcode perfil N   only the library, N pages of each kind of name,
//                            to run under perf or valgrind --tool=callgrind
#include "CargaNube.h"
#include "PuenteImagenes.h"
#include "SimboloPdf417.h"
#include "apoyo/BibliotecaPrueba.h"
#include "apoyo/TextosNube.h"
#include "tests/support/Medicion.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <sys/resource.h>
#include <time.h>

namespace {

constexpr int kRepeticiones = 9;

double cpuPropia()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double cpuHijos()
{
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(uso.ru_utime) + ms(uso.ru_stime);
}

QString cifras(QList<double> tiempos)
{
    std::sort(tiempos.begin(), tiempos.end());
    return QStringLiteral("%1 / %2 / %3")
        .arg(tiempos.first(), 0, 'f', 1)
        .arg(tiempos[tiempos.size() / 2], 0, 'f', 1)
        .arg(tiempos.last(), 0, 'f', 1);
}

double mediana(QList<double> tiempos)
{
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

bool medir(QTextStream &salida, const BibliotecaPrueba &biblioteca, const QString &zint, const QTemporaryDir &carpeta,
           const QList<QByteArray> &textos, const QString &titulo, const char *queNuestra, const char *queZint,
           const char *queRazon)
{
    QStringList cargas;
    QList<int> niveles;
    for (qsizetype k = 0; k < textos.size(); ++k) {
        const auto carga = pdfvrx32::CargaNube::PrepararCarga(textos[k].constData());
        // zint gets the correction level the library settled on for each payload.
        pdfvrx32::SimboloPdf417 simbolo;
        if (simbolo.codificar(carga, PuenteImagenes::kColumnasNube) != pdfvrx32::SimboloPdf417::Codificacion::Correcto)
            return false;
        niveles << simbolo.nivelCorreccion();
        QFile fichero(carpeta.filePath(QStringLiteral("carga%1.bin").arg(k)));
        if (!fichero.open(QIODevice::WriteOnly))
            return false;
        fichero.write(reinterpret_cast<const char *>(carga.data()), qint64(carga.size()));
        cargas << fichero.fileName();
    }

    bool bien = true;
    const QByteArray ruta = QFile::encodeName(carpeta.filePath(QStringLiteral("PDF.BMP")));
    double cpu = 0;
    QList<double> cpuBiblio;
    const Medicion::Cifras biblio = Medicion::medir(
        kRepeticiones, [&cpu] { cpu = cpuPropia(); },
        [&] {
            for (const QByteArray &texto : textos) {
                int16_t alto = 0;
                int16_t ancho = 0;
                if (biblioteca.crearPdf()(texto.constData(), PuenteImagenes::kColumnasNube,
                                          PuenteImagenes::kResolucionNube, 4, ruta.constData(), &alto, &ancho) != 0)
                    bien = false;
                // The page builder deletes each picture once loaded; writing over
                // the same file instead would make the file system flush it.
                QFile::remove(QFile::decodeName(ruta));
            }
            cpuBiblio << cpuPropia() - cpu;
        });

    // The same symbols: 14 columns, the same levels, 3-pixel modules, rows
    // 4/3 of a module, quiet zones, written as BMP.
    const QString salidaZint = carpeta.filePath(QStringLiteral("zint.bmp"));
    QList<double> cpuPrograma;
    const Medicion::Cifras programa = Medicion::medir(
        kRepeticiones, [&cpu] { cpu = cpuHijos(); },
        [&] {
            for (qsizetype k = 0; k < cargas.size(); ++k) {
                QProcess proceso;
                proceso.setStandardOutputFile(QProcess::nullDevice());
                proceso.setStandardErrorFile(QProcess::nullDevice());
                proceso.start(zint, {QStringLiteral("--barcode=55"), QStringLiteral("--binary"),
                                     QStringLiteral("--cols=%1").arg(PuenteImagenes::kColumnasNube),
                                     QStringLiteral("--secure=%1").arg(niveles[k]), QStringLiteral("--scale=1.5"),
                                     QStringLiteral("--heightperrow"), QStringLiteral("--height=1.3333"),
                                     QStringLiteral("--quietzones"), QStringLiteral("--filetype=BMP"),
                                     QStringLiteral("--input=") + cargas[k],
                                     QStringLiteral("--output=") + salidaZint});
                if (!proceso.waitForFinished() || proceso.exitCode() != 0)
                    bien = false;
                QFile::remove(salidaZint);
            }
            cpuPrograma << cpuHijos() - cpu;
        });
    if (!bien)
        return false;

    // The goal is a ratio: each line's own goal is what the other side's
    // median allows (the zint line's only says the machine was not swamped).
    Medicion::imprimir(queNuestra, biblio, std::round(programa.mediana / 5 * 100) / 100);
    Medicion::imprimir(queZint, programa, 5000);
    Medicion::imprimirRazon(queRazon, programa.mediana / biblio.mediana, 5, false);

    // Processor time moves less with the load of a shared machine than wall time.
    QList<int> cuantos(9, 0);
    for (const int nivel : std::as_const(niveles))
        ++cuantos[nivel];
    salida << titulo << " (niveles";
    for (int nivel = 0; nivel < 9; ++nivel)
        if (cuantos[nivel] != 0)
            salida << ' ' << nivel << ':' << cuantos[nivel];
    salida << "), cpu ms min / mediana / max de " << kRepeticiones << " vueltas\n"
           << "  pdfvrx32 (CREARPDF)  " << cifras(cpuBiblio) << '\n'
           << "  programa zint        " << cifras(cpuPrograma) << '\n'
           << "  zint / pdfvrx32      " << QString::number(mediana(cpuPrograma) / mediana(cpuBiblio), 'f', 1)
           << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    QTextStream salida(stdout);
    BibliotecaPrueba biblioteca;
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    QTemporaryDir carpeta;
    if (!biblioteca.cargada() || !carpeta.isValid()) {
        salida << "falta la biblioteca o una carpeta temporal\n";
        return 1;
    }

    if (aplicacion.arguments().value(1) == QLatin1String("perfil")) {
        const int paginas = aplicacion.arguments().value(2, QStringLiteral("1")).toInt();
        const QByteArray ruta = QFile::encodeName(carpeta.filePath(QStringLiteral("PDF.BMP")));
        for (int vuelta = 0; vuelta < paginas; ++vuelta) {
            for (const auto nombres : {TextosNube::Nombres::Reales, TextosNube::Nombres::AlAzar}) {
                for (const QByteArray &texto : TextosNube::pagina(1, nombres)) {
                    int16_t alto = 0;
                    int16_t ancho = 0;
                    if (biblioteca.crearPdf()(texto.constData(), PuenteImagenes::kColumnasNube,
                                              PuenteImagenes::kResolucionNube, 4, ruta.constData(), &alto, &ancho) != 0)
                        return 1;
                    QFile::remove(QFile::decodeName(ruta));
                }
            }
        }
        return 0;
    }

    if (zint.isEmpty()) {
        salida << "falta el programa zint\n";
        return 1;
    }
    const bool bien =
        medir(salida, biblioteca, zint, carpeta, TextosNube::pagina(1), QStringLiteral("14 nubes, nombres reales"),
              "14 nubes con CREARPDF (nombres reales)", "14 ejecuciones de zint (nombres reales)",
              "nubes: zint / CREARPDF (nombres reales)")
        && medir(salida, biblioteca, zint, carpeta, TextosNube::pagina(1, TextosNube::Nombres::AlAzar),
                 QStringLiteral("14 nubes, letras al azar"), "14 nubes con CREARPDF (letras al azar)",
                 "14 ejecuciones de zint (letras al azar)", "nubes: zint / CREARPDF (letras al azar)");
    if (!bien) {
        salida << "una nube no se ha podido generar\n";
        return 1;
    }
    return 0;
}
