/*
 * Sends each page to the named system printer as a job of its own. imprimirPagina first checks
 * that the printer still exists, then sets up a fresh QPrinter for A4 portrait with one copy,
 * draws the layout with PintorInforme and reports any failure through fallo. terminar has nothing
 * left to do, because every page was already handed over.
 */
#include "SalidaImpresora.h"

#include "PintorInforme.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Stores the reason only when the caller gave somewhere to put it, and always answers false, so a
// failing step can return its result directly.
bool fallo(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
    return false;
}

} // namespace

SalidaImpresora::SalidaImpresora(const QString &nombreImpresora) : m_impresora(nombreImpresora) {}

bool SalidaImpresora::imprimirPagina(const DisenoInforme &diseno, const QString &tituloTrabajo, QString *error)
{
    // Asked before every page: the printer may be removed while a print runs.
    if (m_impresora.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(m_impresora))
        return fallo(error, QStringLiteral("La impresora \"%1\" no está instalada en el sistema.").arg(m_impresora));

    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPrinterName(m_impresora);
    // Reading the name back catches a printer whose name comes back different, so the page is not
    // sent to another printer.
    if (!impresora.isValid() || impresora.printerName() != m_impresora)
        return fallo(error, QStringLiteral("No se puede usar la impresora \"%1\".").arg(m_impresora));
    impresora.setDocName(tituloTrabajo);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setPageOrientation(QPageLayout::Portrait);
    impresora.setCopyCount(1);

    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        return fallo(error, QStringLiteral("No se ha podido enviar la página \"%1\" a la impresora \"%2\".")
                                .arg(tituloTrabajo, m_impresora));
    }
    PintorInforme::pintar(pintor, diseno);
    if (!pintor.end() || impresora.printerState() == QPrinter::Error) {
        return fallo(error, QStringLiteral("La impresora \"%1\" no ha aceptado la página \"%2\".")
                                .arg(m_impresora, tituloTrabajo));
    }
    return true;
}

bool SalidaImpresora::terminar(QString *)
{
    return true;
}
