// Time to make the 14 dot clouds of a full page (14 texts of 1300 characters)
// with the library, against the zint command-line program making the same
// symbols from the same payloads. Prints its figures; not a test.
#include "CargaNube.h"
#include "PuenteImagenes.h"
#include "SimboloPdf417.h"
#include "apoyo/BibliotecaPrueba.h"
#include "apoyo/TextosNube.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int kRepeticiones = 5;

double mediana(QList<double> tiempos)
{
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    QTextStream salida(stdout);
    BibliotecaPrueba biblioteca;
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    QTemporaryDir carpeta;
    if (!biblioteca.cargada() || zint.isEmpty() || !carpeta.isValid()) {
        salida << "falta la biblioteca, el programa zint o una carpeta temporal\n";
        return 1;
    }

    const QList<QByteArray> textos = TextosNube::pagina(1);
    QStringList cargas;
    QList<int> niveles;
    for (qsizetype k = 0; k < textos.size(); ++k) {
        const auto carga = pdfvrx32::CargaNube::PrepararCarga(textos[k].constData());
        // zint gets the correction level the library settled on for each payload.
        pdfvrx32::SimboloPdf417 simbolo;
        if (simbolo.codificar(carga, PuenteImagenes::kColumnasNube) != pdfvrx32::SimboloPdf417::Resultado::Correcto)
            return 1;
        niveles << simbolo.nivelCorreccion();
        QFile fichero(carpeta.filePath(QStringLiteral("carga%1.bin").arg(k)));
        if (!fichero.open(QIODevice::WriteOnly))
            return 1;
        fichero.write(reinterpret_cast<const char *>(carga.data()), qint64(carga.size()));
        cargas << fichero.fileName();
    }

    QList<double> biblio;
    QList<double> programa;
    for (int r = 0; r < kRepeticiones; ++r) {
        QElapsedTimer reloj;
        reloj.start();
        for (const QByteArray &texto : textos) {
            int16_t alto = 0;
            int16_t ancho = 0;
            const QByteArray ruta = QFile::encodeName(carpeta.filePath(QStringLiteral("PDF.BMP")));
            if (biblioteca.crearPdf()(texto.constData(), PuenteImagenes::kColumnasNube, PuenteImagenes::kResolucionNube,
                                      4, ruta.constData(), &alto, &ancho) != 0)
                return 1;
        }
        biblio << reloj.nsecsElapsed() / 1e6;

        // The same symbols: 14 columns, the same levels, 3-pixel modules,
        // rows 4/3 of a module, 2-module quiet zones, written as BMP.
        reloj.restart();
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
                                 QStringLiteral("--output=") + carpeta.filePath(QStringLiteral("zint.bmp"))});
            if (!proceso.waitForFinished() || proceso.exitCode() != 0)
                return 1;
        }
        programa << reloj.nsecsElapsed() / 1e6;
    }

    const double nuestra = mediana(biblio);
    const double suya = mediana(programa);
    salida << "14 nubes de 1300 caracteres (mediana de " << kRepeticiones << " vueltas)\n"
           << "  pdfvrx32 (CREARPDF):      " << QString::number(nuestra, 'f', 1) << " ms\n"
           << "  programa zint:            " << QString::number(suya, 'f', 1) << " ms\n"
           << "  zint / pdfvrx32:          " << QString::number(suya / nuestra, 'f', 1) << Qt::endl;
    return 0;
}
