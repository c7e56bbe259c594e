#pragma once

#include "DisenoInforme.h"
#include "SalidaPaginas.h"

#include <QList>

class QPagedPaintDevice;
class QPainter;

// Keeps the pages of a print instead of sending them anywhere, so that they
// can be looked at on screen: nothing reaches a printer or a file.
class SalidaVistaPreliminar : public SalidaPaginas
{
public:
    bool imprimirPagina(const DisenoInforme &diseno, const QString &tituloTrabajo, QString *error) override;
    bool terminar(QString *error) override;

    const QList<DisenoInforme> &paginas() const { return m_paginas; }
    // Draws every page on `dispositivo` (a preview's printer), one per sheet.
    void pintar(QPagedPaintDevice &dispositivo, QPainter &pintor) const;

private:
    QList<DisenoInforme> m_paginas;
};
