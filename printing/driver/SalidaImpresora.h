#pragma once

#include "SalidaPaginas.h"

// Every page a job of its own, sent by name to a printer of the system
// (CUPS), on A4 portrait at the printer's highest resolution. The user's
// default printer is never touched. A printer that no longer exists is an
// error: the pages must not go to some other printer instead.
class SalidaImpresora : public SalidaPaginas
{
public:
    explicit SalidaImpresora(const QString &nombreImpresora);

    bool imprimirPagina(const DisenoInforme &diseno, const QString &tituloTrabajo, QString *error) override;
    bool terminar(QString *error) override;

    QString impresora() const { return m_impresora; }

private:
    QString m_impresora;
};
