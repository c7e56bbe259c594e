#pragma once

#include "printrecord/PrintRecord.h"
#include "sheet/ExemptDelivery.h"

#include <QList>
#include <QString>

// Declarations large enough to fill the dot-cloud page: deliveries with long,
// varied names, amounts and positions, the same for the same seed.
namespace DeclaracionesGrandes {

// `filas` deliveries; every name carries `enes` letters Ñ, which the
// submission document writes as six characters each.
QList<ExemptDelivery> entregas(int filas, int enes = 0, unsigned semilla = 1);

// Chunks the dot-cloud page needs for these deliveries.
int trozos(const QList<ExemptDelivery> &entregas, const PrintRecord &registro, const QString &recibo);

// The fewest deliveries whose document needs exactly `numeroTrozos` chunks.
QList<ExemptDelivery> conTrozos(int numeroTrozos, const PrintRecord &registro, const QString &recibo);

// `filas` deliveries whose names carry the Ñ needed for exactly
// `numeroTrozos` chunks; empty when no number of Ñ gives them.
QList<ExemptDelivery> filasConTrozos(int filas, int numeroTrozos, const PrintRecord &registro,
                                     const QString &recibo);

} // namespace DeclaracionesGrandes
