// The record text of the diagnostic copy, built from a fuzzed header and
// rows through the print record, as the program builds it from the sheet.
// Parts: a header record (252 bytes of Declaraciones.txt), the delivery
// slots (120 bytes each, IdDeclaracionesExentas.txt), then the province and
// municipality names, one a line.
//
// The text is either refused with a reason or exactly one header line and
// one line per row, each at its width.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/EntradaFuzz.h"

#include "printrecord/PrintRecord.h"
#include "printrecord/TextoRegistro.h"
#include "sheet/Cp1252.h"
#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const EntradaFuzz entrada(datos, tamano);
    const DeclarationHeader cabecera =
        DeclarationHeader::desdeTexto(Cp1252::decodificar(entrada.parte(0).left(DeclarationHeader::kLongitud)));
    QList<ExemptDelivery> filas;
    const QByteArray huecos = entrada.parte(1);
    for (qsizetype desde = 0; desde < huecos.size(); desde += ExemptDelivery::kLongitud)
        filas << ExemptDelivery::desdeTexto(Cp1252::decodificar(huecos.mid(desde, ExemptDelivery::kLongitud)));
    const QList<QByteArray> nombres = entrada.parte(2).split('\n');

    const PrintRecord registro = PrintRecord::MoverPantallaARegistroImpresion(
        cabecera, Cp1252::decodificar(nombres.value(0)), Cp1252::decodificar(nombres.value(1)));
    FUZZ_COMPROBAR(registro.cabecera().size() == PrintRecord::kLongitud,
                   QStringLiteral("cabecera de %1 caracteres").arg(registro.cabecera().size()));

    QString error;
    const QString texto = TextoRegistro::GenerarTextoRegistro(registro, filas, &error);
    if (texto.isEmpty()) {
        FUZZ_COMPROBAR(!error.isEmpty(), QStringLiteral("texto vacío sin motivo"));
        return 0;
    }
    const qsizetype esperado = TextoRegistro::kLongitudCabecera + 2 + filas.size() * (TextoRegistro::kLongitudFila + 2);
    FUZZ_COMPROBAR(texto.size() == esperado,
                   QStringLiteral("%1 filas: %2 caracteres, %3 esperados").arg(filas.size()).arg(texto.size()).arg(esperado));
    FUZZ_COMPROBAR(texto.startsWith(QStringLiteral("7380")), texto.left(20));
    return 0;
}
