#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Which tax administration office serves a municipality. Codes are their
// decimal texts; the municipality key ignores case.
class RelacionMunicipiosAdministraciones
{
public:
    // False, and nothing changes, when the municipality is already listed.
    bool anadir(const QString &municipio, const QString &administracion);

    std::optional<QString> administracionDe(const QString &municipio) const;
    std::optional<QString> administracionDe(qint32 municipio) const;

    int size() const { return int(m_pares.size()); }
    bool isEmpty() const { return m_pares.isEmpty(); }

private:
    QHash<QString, QString> m_pares;
};
