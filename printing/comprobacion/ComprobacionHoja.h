#pragma once

#include "printrecord/PrintRecord.h"
#include "sheet/ExemptDelivery.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The check of a scan of the dot-cloud page of an official print against
// the declaration on the sheet: what the page should carry, the state of
// each of its boxes and what they mean to the user. Reading the scan itself
// (LectorHoja) needs the PDF renderer and the symbol reader, which the
// program loads only when asked (EscaneoHoja); this part needs neither.
// Errors as in the rest of printing: std::nullopt and a Spanish text.
class ComprobacionHoja
{
public:
    static constexpr int kCajas = 14;

    enum class Estado {
        // The dot cloud reads and carries this box's chunk of the declaration.
        Leida,
        // The declaration has a chunk here, and it does not read.
        NoLeida,
        // What reads here comes from another print: another receipt number or declarant.
        OtraDeclaracion,
        // Same receipt number and declarant, but the chunk differs from the
        // sheet: the declaration was changed after it was printed.
        Distinta,
        // Nothing is expected and nothing reads.
        Vacia,
    };

    // What the page should carry: the texts the print driver gave the dot
    // clouds, one per chunk, in the bytes the barcode library packs.
    struct Esperado
    {
        QString recibo;
        QString nif;
        QList<QByteArray> textos;
    };

    struct Revision
    {
        QList<Estado> cajas;
        // The declaration's chunks: the boxes its page fills.
        int trozos = 0;
        // The turn the page was straightened by, in degrees.
        double inclinacion = 0;
        // Of the file's pages, the one checked (from 0): the one where most dot clouds read.
        int pagina = 0;

        int cuantas(Estado estado) const { return int(cajas.count(estado)); }
    };

    // The texts of the page printed with `recibo` on `fechaImpresion`
    // (dd/MM/yyyy, as the sheet shows it) from the record and rows of the sheet.
    static std::optional<Esperado> esperado(const QString &recibo, const QString &fechaImpresion, PrintRecord registro,
                                            const QList<ExemptDelivery> &entregas, QString *error);

    static QString textoEstado(Estado estado);
    // Advice for the user on what the result means and what to do.
    static QString consejo(const Revision &resultado);
};
