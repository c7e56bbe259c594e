/*
 * Keeps each page's layout in a list, and both output steps always succeed. pintar later draws the
 * pages on a preview device, starting a new sheet before every page after the first.
 */
#include "SalidaVistaPreliminar.h"

#include "PintorInforme.h"

#include <QPagedPaintDevice>

bool SalidaVistaPreliminar::imprimirPagina(const DisenoInforme &diseno, const QString &, QString *)
{
    m_paginas << diseno;
    return true;
}

bool SalidaVistaPreliminar::terminar(QString *)
{
    return true;
}

void SalidaVistaPreliminar::pintar(QPagedPaintDevice &dispositivo, QPainter &pintor) const
{
    for (qsizetype i = 0; i < m_paginas.size(); ++i) {
        if (i > 0)
            dispositivo.newPage();
        PintorInforme::pintar(pintor, m_paginas[i]);
    }
}
