// Time to build the print record, the submission document and the ".dec"
// file of a declaration of 1 000 deliveries. Prints its figures; not a test.
#include "tests/printrecord/DeclaracionDePrueba.h"
#include "tests/support/CarpetaDePrueba.h"

#include "printrecord/FilasImpresion.h"
#include "printrecord/PrintRecord.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/FicheroPresentacion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace D = DeclaracionDePrueba;

namespace {

constexpr int kEntregas = 1000;
constexpr int kRepeticiones = 50;

// Sorts the samples in place and takes the one at index size/2, so an even count gives the upper
// of the two middle values. With 50 repetitions that is index 25, the 26th smallest. The result is
// converted from nanoseconds to milliseconds.
double mediana(std::vector<qint64> &nanos)
{
    std::sort(nanos.begin(), nanos.end());
    return double(nanos[nanos.size() / 2]) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CarpetaDePrueba carpeta(false);

    QList<ExemptDelivery> entregas;
    for (int i = 0; i < kEntregas; ++i) {
        // Each delivery gets distinct text. For i = 7 the identifier is "00000007Z" and the amount
        // is "8638,07": 7 × 1234, then 7 % 100 padded to two digits. The name carries accented
        // letters, so the output has to handle non-ASCII text.
        entregas.append(D::entrega(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) + QLatin1Char('Z'),
                                   QStringLiteral("ESTACIÓN DE SERVICIO NÚMERO %1 MUÑOZ").arg(i),
                                   QStringLiteral("27101943"),
                                   QStringLiteral("%1,%2").arg(i * 1234).arg(i % 100, 2, 10, QLatin1Char('0'))));
    }

    std::vector<qint64> registro, documento, fichero;
    qsizetype bytesDocumento = 0;
    QElapsedTimer reloj;
    // The three stages are timed separately, each from a fresh start of the clock. The print
    // record and the rows are rebuilt on every repetition, so the first figure covers both.
    for (int r = 0; r < kRepeticiones; ++r) {
        reloj.start();
        const PrintRecord pr = PrintRecord::MoverPantallaARegistroImpresion(D::cabecera(), D::kNombreProvincia,
                                                                           D::kNombreMunicipio);
        FilasImpresion filas;
        // Any load result other than Cargada ends the run with exit code 1, before any figure is
        // printed.
        if (filas.CargarFilasImpresion(entregas, FilasImpresion::kTodas) != FilasImpresion::Carga::Cargada)
            return 1;
        registro.push_back(reloj.nsecsElapsed());

        reloj.start();
        const QString doc = DocumentoDeclaracion::generar(D::kJustificante, pr, filas);
        documento.push_back(reloj.nsecsElapsed());
        // Only the last repetition's size is kept. It counts QString units, which the report calls
        // characters.
        bytesDocumento = doc.size();

        // The whole file generation, document included, as the command runs it.
        reloj.start();
        // This stage builds the document again on its own, so the third figure already includes
        // the second and the figures should not be added together.
        const FicheroGenerado generado = FicheroPresentacion::GenerarFicheroPresentacion(D::kJustificante, pr, filas);
        if (!generado.ok()) {
            QTextStream(stderr) << generado.error << '\n';
            return 1;
        }
        fichero.push_back(reloj.nsecsElapsed());
    }

    QTextStream salida(stdout);
    salida << "Declaración de " << kEntregas << " entregas, documento de " << bytesDocumento
           << " caracteres; mediana de " << kRepeticiones << " repeticiones:\n";
    salida << QStringLiteral("  registro de impresión y filas: %1 ms\n").arg(mediana(registro), 0, 'f', 3);
    salida << QStringLiteral("  documento:                     %1 ms\n").arg(mediana(documento), 0, 'f', 3);
    salida << QStringLiteral("  fichero .dec (con documento):  %1 ms\n").arg(mediana(fichero), 0, 'f', 3);
    return 0;
}
