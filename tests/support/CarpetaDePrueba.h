#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary program folder whose Datos/ starts as a copy of the shipped
// data; CarpetaPrograma points at it for the life of the object.
class CarpetaDePrueba
{
public:
    explicit CarpetaDePrueba(bool conDatosDeSerie = true);
    ~CarpetaDePrueba();

    QString programa() const { return m_dir.path(); }
    QString datos() const { return m_dir.path() + QStringLiteral("/Datos/"); }
    // Writes bytes as they are (the caller encodes them).
    void escribir(const QString &ficheroEnDatos, const QByteArray &bytes) const;
    QByteArray leer(const QString &ficheroEnDatos) const;
    bool valida() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};
