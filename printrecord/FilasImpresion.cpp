/*
 * Picks the slice of exempt deliveries that one printed sheet shows, or all of them, and turns
 * each into a fixed-width print row of NIF, name, statistical position and amount. The rows are
 * built in a local list. They replace m_filas only once every amount has formatted, so a failed or
 * out-of-range load leaves the earlier rows in place.
 */
#include "FilasImpresion.h"

#include "FormatoImpresion.h"

#include "sheet/CampoFijo.h"

#include <algorithm>

FilasImpresion::Carga FilasImpresion::CargarFilasImpresion(const QList<ExemptDelivery> &entregas, int pagina,
                                                           QString *error)
{
    qsizetype primera = 0;
    qsizetype tamano = entregas.size();
    if (pagina == 1) {
        tamano = kFilasPrimeraHoja;
    } else if (pagina >= 2) {
        // Page 3 starts at 10 + 21 × 1 = 31 and takes rows 31 to 51; the cast keeps the product in
        // qsizetype.
        primera = kFilasPrimeraHoja + qsizetype(kFilasHojaContinuacion) * (pagina - 2);
        tamano = kFilasHojaContinuacion;
    } else if (pagina != kTodas) {
        return Carga::FueraDeRango;
    }
    // An empty list is out of range even for kTodas, since the first index 0 is not below a size
    // of 0.
    if (primera >= entregas.size())
        return Carga::FueraDeRango;

    const qsizetype ultima = std::min(primera + tamano, entregas.size());
    QList<FilaImpresion> filas;
    filas.reserve(ultima - primera);
    for (qsizetype i = primera; i < ultima; ++i) {
        const ExemptDelivery &e = entregas.at(i);
        bool ok = false;
        FilaImpresion f{CampoFijo::ajustar(e.NifAdquiriente, FilaImpresion::kAnchoNif),
                        CampoFijo::ajustar(e.NomAdquiriente, FilaImpresion::kAnchoNombre),
                        CampoFijo::ajustar(e.PosEst, FilaImpresion::kAnchoPosEst),
                        FormatoImpresion::FormatearCampoFijo(e.Importe, 0, FormatoImpresion::ModoImporte, &ok)};
        // A field of the wrong width would shift every value after it, on
        // paper and in the submission document alike.
        if (!ok) {
            if (error) {
                *error = QStringLiteral("El importe de la entrega exenta número %1 (%2) no se puede imprimir "
                                        "ni presentar: debe ser un número inferior a 1.000.000.000.000.")
                             .arg(i + 1)
                             .arg(e.Importe.trimmed());
            }
            return Carga::ImporteNoValido;
        }
        filas.append(std::move(f));
    }
    m_filas = std::move(filas);
    return Carga::Cargada;
}
