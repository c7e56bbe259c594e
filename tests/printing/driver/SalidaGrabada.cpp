/*
 * Records the pages handed to this output with their job titles, for tests to read or render; it
 * can refuse one chosen page and only counts calls to terminar.
 */
#include "SalidaGrabada.h"

#include "printing/driver/PintorInforme.h"

bool SalidaGrabada::imprimirPagina(const DisenoInforme &diseno, const QString &tituloTrabajo, QString *error)
{
    if (m_alRecibir)
        m_alRecibir();
    // With n-1 pages kept, page n fails; the default 0 never matches.
    if (m_fallarEn == m_paginas.size() + 1) {
        if (error)
            *error = m_textoFallo;
        return false;
    }
    m_paginas.append({tituloTrabajo, diseno});
    return true;
}

bool SalidaGrabada::terminar(QString *)
{
    ++m_terminaciones;
    return true;
}

QStringList SalidaGrabada::titulos() const
{
    QStringList t;
    for (const Pagina &p : m_paginas)
        t << p.titulo;
    return t;
}

QImage SalidaGrabada::imagen(qsizetype pagina, int ppp) const
{
    return PintorInforme::imagen(m_paginas.at(pagina).diseno, ppp);
}

void SalidaGrabada::fallarEnPagina(int n, const QString &texto)
{
    m_fallarEn = n;
    m_textoFallo = texto;
}
