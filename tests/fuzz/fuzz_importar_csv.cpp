// The import of deliveries from a CSV file, without the preview: the file
// read in pieces (its encoding, separator and records), the header looked
// for, the columns guessed and every record typed as the sheet would take it.
// The first byte picks how: bit 0 from a file on disk (else from memory),
// the rest how many progress reports pass before the reading is cancelled
// (0: never). The other bytes are the file.
//
// Its promises are checked: a refusal comes with a reason and no records, a
// cancelled reading with nothing, the records stay within a declaration's
// count and a record's length, and typed rows fit the sheet's fields.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"

#include "sheet/ExemptDelivery.h"
#include "sheet/csv/ColumnasEntregas.h"
#include "sheet/csv/LectorCsv.h"
#include "sheet/csv/TecleoEntregas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

CarpetaFuzz *g_carpeta = nullptr;

// Blank as the reader counts it: made of the blanks of ASCII alone.
bool blanco(const QString &campo)
{
    return std::all_of(campo.begin(), campo.end(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
    });
}

void comprobarRegistros(const LecturaCsv &l)
{
    int noVacios = 0;
    int columnas = 0;
    for (const QStringList &r : l.registros) {
        qsizetype largo = 0;
        bool vacio = true;
        for (const QString &campo : r) {
            largo += campo.size() + 1;
            vacio = vacio && blanco(campo);
        }
        noVacios += vacio ? 0 : 1;
        columnas = std::max(columnas, int(r.size()));
        FUZZ_COMPROBAR(largo <= LectorCsv::kLargoMaximoRegistro,
                       QStringLiteral("un registro de %1 caracteres").arg(largo));
    }
    FUZZ_COMPROBAR(noVacios <= LectorCsv::kRegistrosMaximos, QStringLiteral("%1 registros").arg(noVacios));
    FUZZ_COMPROBAR(noVacios > 0, QStringLiteral("leído sin un registro con datos"));
    FUZZ_COMPROBAR(columnas == l.columnas, QStringLiteral("%1 columnas, %2 dichas").arg(columnas).arg(l.columnas));
}

void teclear(const LecturaCsv &l)
{
    const int cabecera = ColumnasEntregas::buscarCabecera(l.registros);
    FUZZ_COMPROBAR(cabecera >= -1 && cabecera < ColumnasEntregas::kFilasHastaCabecera,
                   QStringLiteral("cabecera en %1").arg(cabecera));
    const ColumnasEntregas columnas =
        ColumnasEntregas::adivinar(l.registros.value(std::max(0, cabecera)), cabecera >= 0, l.columnas);
    for (int c : columnas.columna)
        FUZZ_COMPROBAR(c >= ColumnasEntregas::kNinguna && c < l.columnas, QStringLiteral("columna %1").arg(c));
    const TecleoEntregas::Limites limites;
    const QList<TecleoEntregas::Fila> filas = TecleoEntregas::teclearFichero(l.registros, cabecera, columnas, limites);
    FUZZ_COMPROBAR(filas.size() == l.registros.size() - (cabecera >= 0 ? 1 : 0),
                   QStringLiteral("%1 filas de %2 registros").arg(filas.size()).arg(l.registros.size()));
    int anterior = 0;
    for (const TecleoEntregas::Fila &f : filas) {
        FUZZ_COMPROBAR(f.registro > anterior && f.registro <= l.registros.size(),
                       QStringLiteral("fila del registro %1").arg(f.registro));
        anterior = f.registro;
        FUZZ_COMPROBAR(f.registro - 1 != cabecera, QStringLiteral("la cabecera tecleada como fila"));
        const ExemptDelivery &e = f.entrega;
        FUZZ_COMPROBAR(e.NifAdquiriente.size() <= limites.nif && e.NomAdquiriente.size() <= limites.nombre
                           && e.PosEst.size() <= limites.posicion,
                       QStringLiteral("fila %1 más ancha que sus campos").arg(f.registro));
        FUZZ_COMPROBAR(f.sinNif == e.NifAdquiriente.isEmpty() || !f.noEsEntrega.isEmpty(),
                       QStringLiteral("fila %1: sin N.I.F. mal dicho").arg(f.registro));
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
    const bool deFichero = datos[0] & 1;
    const int cancelarEn = datos[0] >> 1;
    const QByteArray contenido(reinterpret_cast<const char *>(datos + 1), qsizetype(tamano - 1));

    LecturaCsv l;
    int avisos = 0;
    if (deFichero) {
        g_carpeta->escribir(QStringLiteral("entregas.csv"), contenido);
        l = LectorCsv::leerFichero(g_carpeta->datos() + QStringLiteral("entregas.csv"), [&](qint64 leidos, qint64 total) {
            FUZZ_COMPROBAR(leidos >= 0 && leidos <= total, QStringLiteral("%1 de %2").arg(leidos).arg(total));
            return cancelarEn == 0 || ++avisos < cancelarEn;
        });
    } else {
        l = LectorCsv::leer(contenido);
    }
    if (l.cancelada) {
        FUZZ_COMPROBAR(cancelarEn > 0 && l.registros.isEmpty() && !l.valida(), QStringLiteral("cancelada a medias"));
        return 0;
    }
    if (!l.valida()) {
        FUZZ_COMPROBAR(l.registros.isEmpty(), QStringLiteral("rechazado con registros: ") + l.error);
        return 0;
    }
    comprobarRegistros(l);
    teclear(l);
    return 0;
}
