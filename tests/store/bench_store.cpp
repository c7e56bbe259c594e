// How long the store takes with 10 000 declarations and 100 000 delivery
// slots: listing for the picker, opening one, saving one in place and
// saving a new one (which also looks for a twin through every record).
#include "store/OperacionesAlmacen.h"
#include "sheet/Cp1252.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <functional>

namespace {

constexpr int kDeclaraciones = 10000;
constexpr int kHuecos = 100000;

DeclarationHeader cabecera(int i)
{
    DeclarationHeader h;
    h.MarcaBorrado = " ";
    h.Zedidi = "738";
    h.VersionPrograma = "4.5.0";
    h.Ejercicio = "2020";
    h.Complementaria = "0";
    h.Sustitutiva = "0";
    h.NIF = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) + "Z";
    h.Nombre = QStringLiteral("EMPRESA NUMERO %1 SOCIEDAD LIMITADA").arg(i);
    h.ViaPublica = "CALLE MAYOR";
    h.Provincia = "35";
    h.Municipio = "16";
    return h;
}

ExemptDelivery fila(int i)
{
    return ExemptDelivery{QString(), QStringLiteral("A%1").arg(i, 8, 10, QLatin1Char('0')),
                          QStringLiteral("ADQUIRENTE %1").arg(i), "2710124100", "1.234,56"};
}

double milisegundos(int veces, const std::function<void(int)> &hacer)
{
    QElapsedTimer reloj;
    reloj.start();
    for (int v = 0; v < veces; ++v)
        hacer(v);
    return double(reloj.nsecsElapsed()) / 1e6 / veces;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CarpetaDePrueba carpeta(false);
    MensajesGuionados guion;

    // Rows were saved over time, so a declaration's slots lie scattered.
    QByteArray cabeceras;
    for (int i = 1; i <= kDeclaraciones; ++i)
        cabeceras += Cp1252::codificar(cabecera(i).texto());
    QByteArray huecos;
    for (int k = 0; k < kHuecos; ++k) {
        ExemptDelivery f = fila(k);
        f.IdDeclaracion = QString::number(k % kDeclaraciones + 1);
        huecos += Cp1252::codificar(f.texto());
    }
    carpeta.escribir("Declaraciones.txt", cabeceras);
    carpeta.escribir("IdDeclaracionesExentas.txt", huecos);

    OperacionesAlmacen ops;
    qsizetype listadas = 0;
    const double listar = milisegundos(20, [&](int) { listadas = ops.ListarDeclaraciones().size(); });
    qsizetype filas = 0;
    const double abrir = milisegundos(20, [&](int v) {
        const int n = 1 + (v * 487) % kDeclaraciones;
        filas = ops.AbrirDeclaracion(n, n, 0, false, {})->filas.size();
    });
    QList<ExemptDelivery> diez;
    for (int i = 0; i < 10; ++i)
        diez << fila(900000 + i);
    // Each save changes the rows, so both files are replaced every time.
    const double guardar = milisegundos(10, [&](int v) {
        DeclarationHeader h = cabecera(5000);
        h.Nombre += QString::number(v);
        QList<ExemptDelivery> cambiadas = diez;
        cambiadas[0].Importe = QString::number(v);
        ops.GuardarDeclaracion(h, cambiadas, 5000, true, true);
    });
    int ultima = 0;
    const double guardarNueva = milisegundos(10, [&](int v) {
        DeclarationHeader h = cabecera(kDeclaraciones + 1 + v);
        ultima = ops.GuardarDeclaracion(h, diez, 0, true, true);
    });

    QTextStream out(stdout);
    out << "Almacén de " << kDeclaraciones << " declaraciones y " << kHuecos << " huecos de entregas\n";
    out << QStringLiteral("  listar (%1 activas):              %2 ms\n").arg(listadas).arg(listar, 0, 'f', 1);
    out << QStringLiteral("  abrir una (%1 filas):              %2 ms\n").arg(filas).arg(abrir, 0, 'f', 1);
    out << QStringLiteral("  guardar una existente (10 filas):  %1 ms\n").arg(guardar, 0, 'f', 1);
    out << QStringLiteral("  guardar una nueva (10 filas):      %1 ms (última: %2)\n").arg(guardarNueva, 0, 'f', 1).arg(ultima);
    if (!guion.textos().isEmpty())
        out << "  mensajes inesperados: " << guion.textos().join(" | ") << "\n";
    return 0;
}
