#pragma once

#include "printing/PrintRecord.h"
#include "sheet/ExemptDelivery.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// Checks a scan of the dot-cloud page of an official print against the
// declaration on the sheet: the page is straightened, every dot cloud is
// read and unpacked, and each box of the page gets a state. Errors as in the
// rest of printing: std::nullopt and a Spanish text.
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

    struct Resultado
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

    // `enderezar` false reads the pages as they are (to show what straightening is for).
    static Resultado comprobar(const QList<QImage> &paginas, const Esperado &esperado, bool enderezar = true);

    static QString textoEstado(Estado estado);
    // Advice for the user on what the result means and what to do.
    static QString consejo(const Resultado &resultado);

private:
    static Resultado comprobarPagina(const QImage &pagina, const Esperado &esperado, bool enderezar);
    static QList<QByteArray> leerNubes(const QImage &pagina);
};
