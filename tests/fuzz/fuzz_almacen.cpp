// The store through the commands the user gives it: list, open, copy, save
// and delete, on fuzzed store files and left-overs of a save cut short.
// Parts: Declaraciones.txt, IdDeclaracionesExentas.txt, the commands, the
// answers to their questions, then the new and old copies of both files
// that an interrupted save leaves behind (absent when empty).
//
// Besides not crashing, a save that reports success must read back as it
// was written, header and rows, and every listed declaration must open.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"
#include "apoyo/EntradaFuzz.h"
#include "apoyo/Guion.h"
#include "apoyo/PresentadorFuzz.h"

#include "base/Programa.h"
#include "sheet/Cp1252.h"
#include "store/AlmacenDeclaraciones.h"
#include "store/OperacionesAlmacen.h"

#include <cstddef>
#include <cstdint>

namespace {

// Set once in LLVMFuzzerInitialize and shared by every input of the run.
CarpetaFuzz *g_carpeta = nullptr;
PresentadorFuzz *g_presentador = nullptr;

const QString kDeclaraciones = AlmacenDeclaraciones::kDeclaraciones;
const QString kEntregas = AlmacenDeclaraciones::kEntregas;
// The order matches input parts 4 to 7.
const QStringList kRestos = {kDeclaraciones + QStringLiteral(".nuevo"), kDeclaraciones + QStringLiteral(".anterior"),
                             kEntregas + QStringLiteral(".nuevo"), kEntregas + QStringLiteral(".anterior")};

// What the sheet would hold between two commands.
struct Hoja
{
    DeclarationHeader cabecera;
    QList<ExemptDelivery> filas;
    // The store number the sheet was opened or saved as; 0 for a new sheet.
    int id = 0;
    bool modificada = false;
};

// One byte picks the length from 0 to largo, then that many bytes follow, decoded as CP1252.
// Example: largo 20 and a first byte of 45 take 45 % 21 = 3 characters.
QString texto(Guion &guion, int largo)
{
    QByteArray bytes;
    for (int i = guion.hasta(largo + 1); i > 0; --i)
        bytes += char(guion.byte());
    return Cp1252::decodificar(bytes);
}

Hoja hojaNueva(Guion &guion)
{
    static const char *const kNif[] = {"B35123456", "X1234567L", "12345678Z"};
    Hoja hoja;
    DeclarationHeader &c = hoja.cabecera;
    c.Ejercicio = QStringLiteral("2020");
    // Each si() reads one byte and uses its lowest bit.
    c.Complementaria = guion.si() ? QStringLiteral("1") : QStringLiteral("0");
    c.Sustitutiva = guion.si() ? QStringLiteral("1") : QStringLiteral("0");
    c.NIF = QString::fromLatin1(kNif[guion.hasta(3)]);
    c.Nombre = QStringLiteral("COMBUSTIBLES DE PRUEBA SL");
    c.CodigoAdministracion = QStringLiteral("35001");
    hoja.modificada = true;
    return hoja;
}

// A field of the header or of a row changed as a user could not, with any
// byte the files can hold.
void cambiar(Hoja &hoja, Guion &guion)
{
    // Values 0 to 2 change a header field and 3 inserts a row. With no rows, every value falls to
    // the header, so removeAt never sees an empty list.
    const int que = guion.hasta(5);
    if (que < 3 || hoja.filas.isEmpty()) {
        const auto &campos = DeclarationHeader::campos();
        const auto &campo = campos[size_t(guion.hasta(int(campos.size())))];
        // Up to two characters longer than the field's width.
        hoja.cabecera.*campo.valor = texto(guion, campo.ancho + 2);
    } else if (que == 3) {
        ExemptDelivery fila;
        fila.NifAdquiriente = QStringLiteral("A35000001");
        fila.NomAdquiriente = texto(guion, 20);
        fila.PosEst = QStringLiteral("2710124100");
        fila.Importe = QStringLiteral("1.234,56");
        // The position runs from 0 to the size, so the row can also go at the end.
        hoja.filas.insert(guion.hasta(int(hoja.filas.size()) + 1), fila);
    } else {
        hoja.filas.removeAt(guion.hasta(int(hoja.filas.size())));
    }
    hoja.modificada = true;
}

QString describir(const DeclarationHeader &c)
{
    return QStringLiteral("[%1]").arg(c.texto());
}

void comprobarGuardada(const AlmacenDeclaraciones &almacen, int numero, const Hoja &hoja)
{
    // The fields the save fills in itself, then a round trip through texto and desdeTexto, so the
    // comparison is made in the form a record of text takes.
    DeclarationHeader esperada = hoja.cabecera;
    esperada.MarcaBorrado = QStringLiteral(" ");
    esperada.Zedidi = QStringLiteral("738");
    esperada.VersionPrograma = Programa::VersionPrograma();
    esperada = DeclarationHeader::desdeTexto(esperada.texto());
    const auto leida = almacen.leer(numero);
    FUZZ_COMPROBAR(leida.resultado.ok(), QStringLiteral("guardada como %1 y no se puede leer").arg(numero));
    FUZZ_COMPROBAR(leida.cabecera == esperada, QStringLiteral("guardada: %1\nleída:    %2")
                                                   .arg(describir(esperada), describir(leida.cabecera)));

    QList<ExemptDelivery> filas;
    for (ExemptDelivery fila : hoja.filas) {
        // Each row is expected back under the number it was saved as.
        fila.IdDeclaracion = QString::number(numero);
        filas << ExemptDelivery::desdeTexto(fila.texto());
    }
    const auto entregas = almacen.leerEntregas(numero);
    FUZZ_COMPROBAR(entregas.resultado.ok(), QStringLiteral("las entregas de %1 no se pueden leer").arg(numero));
    FUZZ_COMPROBAR(entregas.filas == filas, QStringLiteral("%1 entregas guardadas en %2, %3 leídas")
                                                .arg(filas.size()).arg(numero).arg(entregas.filas.size()));
}

void ejecutar(Guion &ordenes, Guion &decisiones)
{
    // Rebuilt for each input over the freshly written Datos/.
    const OperacionesAlmacen operaciones(AlmacenDeclaraciones(g_carpeta->datos()));
    const AlmacenDeclaraciones &almacen = operaciones.almacen();
    Hoja hoja = hojaNueva(ordenes);
    // Reads part 3 with its own position, separate from the presenter, which reads the same bytes
    // from their start.
    auto confirmar = [&decisiones] { return decisiones.si(); };

    // At most 24 commands; the loop also stops when the script runs out.
    for (int paso = 0; paso < 24 && ordenes.quedan(); ++paso) {
        // Values 0 to 4 are commands and 5 changes the sheet. The number runs from -1 to 10, so -1
        // is tried as well.
        const int orden = ordenes.hasta(6);
        const int numero = ordenes.hasta(12) - 1;
        switch (orden) {
        case 0:
            for (const DeclaracionGuardada &d : operaciones.ListarDeclaraciones())
                FUZZ_COMPROBAR(almacen.leer(d.numero).resultado.ok(),
                               QStringLiteral("listada la %1, que no se puede abrir").arg(d.numero));
            break;
        case 1:
        case 2: {
            const auto abierta = orden == 1
                ? operaciones.AbrirDeclaracion(numero, numero, hoja.id, hoja.modificada, confirmar)
                : operaciones.CopiarDeclaracion(numero, hoja.id, hoja.modificada, confirmar);
            // The sheet is replaced only when the operation returned one.
            if (abierta)
                hoja = Hoja{abierta->cabecera, abierta->filas, abierta->idDeclaracion, abierta->modificada};
            break;
        }
        case 3: {
            // Its own identity most of the time; sometimes one it does not own.
            const int id = ordenes.hasta(4) == 0 ? numero : hoja.id;
            Hoja guardada = hoja;
            // Saved from a copy, so a save that returns 0 leaves the sheet as it was.
            const int escrita = operaciones.GuardarDeclaracion(guardada.cabecera, guardada.filas, id,
                                                               guardada.modificada, ordenes.si());
            if (escrita != 0) {
                // Read back before the copy becomes the sheet.
                comprobarGuardada(almacen, escrita, guardada);
                hoja = guardada;
                hoja.id = escrita;
                hoja.modificada = false;
            }
            break;
        }
        case 4:
            operaciones.EliminarDeclaracion(numero);
            break;
        default:
            cambiar(hoja, ordenes);
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_presentador = &ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    g_carpeta = new CarpetaFuzz;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const EntradaFuzz entrada(datos, tamano);
    // Emptied first, so no file from an earlier input survives.
    g_carpeta->vaciar();
    g_carpeta->escribirSiHay(kDeclaraciones, entrada.tiene(0), entrada.parte(0));
    g_carpeta->escribirSiHay(kEntregas, entrada.tiene(1), entrada.parte(1));
    // An empty or absent left-over part leaves no file.
    for (int i = 0; i < kRestos.size(); ++i)
        g_carpeta->escribirSiHay(kRestos[i], !entrada.parte(4 + i).isEmpty(), entrada.parte(4 + i));
    // The presenter and decisiones each start from the beginning of part 3.
    g_presentador->fijarRespuestas(entrada.parte(3));
    Guion ordenes(entrada.parte(2));
    Guion decisiones(entrada.parte(3));
    ejecutar(ordenes, decisiones);
    return 0;
}
