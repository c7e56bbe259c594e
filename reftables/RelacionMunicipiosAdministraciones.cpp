/*
 * Stores municipality-to-office pairs keyed by the upper-cased municipality text; the first office
 * given for a municipality is the one kept.
 */
#include "RelacionMunicipiosAdministraciones.h"

bool RelacionMunicipiosAdministraciones::anadir(const QString &municipio, const QString &administracion)
{
    const QString clave = municipio.toUpper();
    if (m_pares.contains(clave))
        return false;
    m_pares.insert(clave, administracion);
    return true;
}

std::optional<QString> RelacionMunicipiosAdministraciones::administracionDe(const QString &municipio) const
{
    const auto it = m_pares.constFind(municipio.toUpper());
    // An empty municipality finds nothing, even if an empty key was added.
    if (municipio.isEmpty() || it == m_pares.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QString> RelacionMunicipiosAdministraciones::administracionDe(qint32 municipio) const
{
    return administracionDe(QString::number(municipio));
}
