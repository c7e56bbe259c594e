// The fixed-record reader under the store: a file of records of one length
// (the first byte picks it: headers, slots, old headers or any length) and
// the header and slot records read from it.
//
// Its promises are checked: records stay where their number says, a record
// added lands whole on its own boundary and reads back as written, and a
// cut tail closed to make room is never taken for a live record.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"

#include "sheet/Cp1252.h"
#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"
#include "store/ConversionAlmacen.h"
#include "store/FicheroRegistros.h"

#include <cstddef>
#include <cstdint>

namespace {

CarpetaFuzz *g_carpeta = nullptr;

using Estado = FicheroRegistros::Estado;

int longitudDe(unsigned char eleccion)
{
    switch (eleccion % 4) {
    case 0:
        return DeclarationHeader::kLongitud;
    case 1:
        return ExemptDelivery::kLongitud;
    case 2:
        return ConversionAlmacen::kLongitudAntigua;
    default:
        // Any other length the class can hold: a record needs room for its CR LF.
        return 2 + eleccion / 4;
    }
}

void leerRegistros(const FicheroRegistros &fichero)
{
    const int n = fichero.cantidad();
    const int longitud = fichero.longitud();
    FUZZ_COMPROBAR(n == (fichero.contenido().size() + longitud - 1) / longitud,
                   QStringLiteral("%1 registros de %2 en %3 bytes").arg(n).arg(longitud).arg(fichero.contenido().size()));
    for (int k = 1; k <= n; ++k) {
        const QByteArray registro = fichero.registro(k);
        FUZZ_COMPROBAR(registro == fichero.contenido().mid(qsizetype(k - 1) * longitud, longitud),
                       QStringLiteral("el registro %1 no está en su sitio").arg(k));
        const Estado estado = fichero.estado(k);
        FUZZ_COMPROBAR((estado == Estado::Incompleto) == (registro.size() < longitud),
                       QStringLiteral("registro %1: %2 bytes").arg(k).arg(registro.size()));
        const QString texto = Cp1252::decodificar(registro);
        if (longitud == DeclarationHeader::kLongitud) {
            const DeclarationHeader cabecera = DeclarationHeader::desdeTexto(texto);
            FUZZ_COMPROBAR(DeclarationHeader::desdeTexto(cabecera.texto()) == cabecera,
                           QStringLiteral("la cabecera %1 cambia al escribirla y leerla").arg(k));
        } else if (longitud == ExemptDelivery::kLongitud) {
            const ExemptDelivery entrega = ExemptDelivery::desdeTexto(texto);
            FUZZ_COMPROBAR(ExemptDelivery::desdeTexto(entrega.texto()) == entrega,
                           QStringLiteral("la entrega %1 cambia al escribirla y leerla").arg(k));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    g_carpeta = new CarpetaFuzz;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    if (tamano == 0)
        return 0;
    const int longitud = longitudDe(datos[0]);
    const QByteArray contenido(reinterpret_cast<const char *>(datos + 1), qsizetype(tamano - 1));

    // From the disk, as the store reads it.
    g_carpeta->escribir(QStringLiteral("registros.txt"), contenido);
    FicheroRegistros fichero(longitud);
    FUZZ_COMPROBAR(FicheroRegistros::leer(g_carpeta->datos() + QStringLiteral("registros.txt"), longitud, fichero) == 0,
                   QStringLiteral("no se lee un fichero que existe"));
    FUZZ_COMPROBAR(fichero.contenido() == contenido, QStringLiteral("leído distinto de lo escrito"));
    leerRegistros(fichero);

    // A record added after whatever the file ends with.
    QByteArray nuevo(longitud, 'N');
    nuevo[0] = ' ';
    if (longitud >= 2)
        nuevo.replace(longitud - 2, 2, "\r\n");
    const int antes = fichero.cantidad();
    const bool colaIncompleta = antes > 0 && fichero.estado(antes) == Estado::Incompleto;
    const int numero = fichero.anadir(nuevo);
    FUZZ_COMPROBAR(numero == fichero.cantidad() && fichero.registro(numero) == nuevo,
                   QStringLiteral("el añadido como %1 no se lee igual").arg(numero));
    FUZZ_COMPROBAR(fichero.contenido().size() == qsizetype(numero) * longitud,
                   QStringLiteral("tras añadir quedan %1 bytes").arg(fichero.contenido().size()));
    if (colaIncompleta) {
        FUZZ_COMPROBAR(numero == antes + 1, QStringLiteral("la cola cortada no se cerró en su sitio"));
        FUZZ_COMPROBAR(fichero.estado(antes) != Estado::Valido || fichero.datos(antes)[0] == FicheroRegistros::kMarcaRetirado,
                       QStringLiteral("la cola cortada se lee como un registro vivo"));
    }
    for (int k = 1; k <= (colaIncompleta ? antes - 1 : antes); ++k)
        FUZZ_COMPROBAR(fichero.registro(k) == contenido.mid(qsizetype(k - 1) * longitud, longitud),
                       QStringLiteral("añadir movió el registro %1").arg(k));

    // And one put in place of the first.
    fichero.sustituir(1, nuevo);
    FUZZ_COMPROBAR(fichero.registro(1) == nuevo && (longitud < 2 || fichero.estado(1) == Estado::Valido),
                   QStringLiteral("el sustituido no se lee igual"));
    leerRegistros(fichero);
    return 0;
}
