// The statistical-position tables: PosicionesEstadisticas.txt (404-byte
// records, sorted) and DescPosEst.txt (106-byte records). Parts: the two
// files, then the positions and dates asked about, one "position,date" per
// line, as validation and the picker ask.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"
#include "apoyo/EntradaFuzz.h"

#include "reftables/PosicionesEstadisticas.h"
#include "reftables/RegistroPosicion.h"
#include "sheet/Cp1252.h"

#include <cstddef>
#include <cstdint>

namespace {
// One scratch folder serves the whole run; it is emptied at the start of each input before the
// tables are written into it.
CarpetaFuzz *g_carpeta = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    g_carpeta = new CarpetaFuzz;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const EntradaFuzz entrada(datos, tamano);
    g_carpeta->vaciar();
    g_carpeta->escribirSiHay(QStringLiteral("PosicionesEstadisticas.txt"), entrada.tiene(0), entrada.parte(0));
    g_carpeta->escribirSiHay(QStringLiteral("DescPosEst.txt"), entrada.tiene(1), entrada.parte(1));

    // The record reader alone, on every cut of the files.
    for (int p = 0; p < 2; ++p) {
        const QByteArray bytes = entrada.parte(p);
        // Each part is cut at both record lengths, so either file is also read at the other's
        // width. For example, 500 bytes at 404 gives pieces of 404 and 96 bytes.
        for (int longitud : {RegistroPosicion::kLongitudPosicion, RegistroPosicion::kLongitudDescripcion}) {
            // The qMin keeps the slice within the bytes, so the last piece can be shorter than a
            // record.
            for (qsizetype desde = 0; desde < bytes.size(); desde += longitud)
                RegistroPosicion::leer(QByteArrayView(bytes).sliced(desde, qMin<qsizetype>(longitud, bytes.size() - desde)),
                                       longitud);
        }
    }

    QList<QPair<QString, QString>> preguntas;
    // split always yields at least one line, even from an empty part, so preguntas is never empty
    // when first() is used below.
    const QList<QByteArray> lineas = entrada.parte(2).split('\n');
    for (const QByteArray &linea : lineas) {
        const qsizetype coma = linea.indexOf(',');
        // A line without a comma is asked with the date "20200101". No more than 16 questions are
        // kept.
        preguntas.append({Cp1252::decodificar(linea.left(coma < 0 ? linea.size() : coma)),
                          Cp1252::decodificar(coma < 0 ? QByteArray("20200101") : linea.mid(coma + 1))});
        if (preguntas.size() == 16)
            break;
    }
    for (const auto &[posicion, fecha] : preguntas)
        PosicionesEstadisticas::BuscarPosicionEstadistica(posicion, fecha);

    // The picker's list is loaded for the first question's date, then sorted on each of three
    // columns in both directions.
    QList<FilaPosicion> filas = PosicionesEstadisticas::CargarPosicionesEstadisticas(preguntas.first().second);
    for (int columna = 0; columna < 3; ++columna) {
        PosicionesEstadisticas::ordenar(filas, columna, Qt::AscendingOrder);
        PosicionesEstadisticas::ordenar(filas, columna, Qt::DescendingOrder);
    }
    // After all the sorting, every row must still carry a code that can be chosen.
    for (const FilaPosicion &fila : filas)
        FUZZ_COMPROBAR(!fila.codigoElegido().isEmpty(), QStringLiteral("una línea del selector sin código"));
    return 0;
}
