// The reader of dot-cloud payloads the page check unpacks with. The first
// byte chooses: a payload as read from a scan (any bytes), or a text that
// the barcode library packs first.
//
// Its promises are checked: any bytes give a text or a reason, never both;
// what the library packed reads back as the text it was given.

#include "apoyo/ArranqueFuzz.h"

#include "CargaNube.h"
#include "barcode/lectura/LectorCarga.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    if (tamano == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char *>(datos + 1), qsizetype(tamano - 1));
    if (datos[0] % 2 == 0) {
        QString motivo;
        const QByteArray texto = LectorCarga::leer(resto, &motivo);
        FUZZ_COMPROBAR(texto.isNull() != motivo.isEmpty(), QStringLiteral("texto y motivo a la vez, o ninguno"));
        return 0;
    }
    // The library packs the text up to its first zero byte.
    const QByteArray texto = QByteArray(resto.constData(), qsizetype(qstrnlen(resto.constData(), size_t(resto.size()))));
    const pdfvrx32::CargaNube::Bytes carga = pdfvrx32::CargaNube::PrepararCarga(texto.constData());
    QString motivo;
    const QByteArray leido =
        LectorCarga::leer(QByteArray(reinterpret_cast<const char *>(carga.data()), qsizetype(carga.size())), &motivo);
    FUZZ_COMPROBAR(leido == texto, QStringLiteral("empaquetado y leído no es lo mismo: %1").arg(motivo));
    return 0;
}
