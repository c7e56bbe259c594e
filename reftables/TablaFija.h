#pragma once

#include "base/HuellaFichero.h"
#include "reftables/RegistroPosicion.h"

#include <QList>
#include <QString>

// A fixed-record table of the data folder kept in memory: read once, and
// again only when its file changes, so a validation pass over thousands of
// rows does not read it once per row.
class TablaFija
{
public:
    // With `ordenada`, a record whose code sorts before the previous one is
    // treated as damage: lookups that stop early rely on the order.
    TablaFija(QString fichero, int longitud, bool ordenada);

    // Re-reads the file if it changed since the last call (or the data
    // folder moved).
    void actualizar();

    bool existe() const { return m_huella.existe; }
    // False when reading stopped at a damaged record; `registros()` holds
    // the ones before it.
    bool completa() const { return m_completa; }
    const QList<RegistroPosicion> &registros() const { return m_registros; }
    // Grows each time the file is read, so callers can tell versions apart.
    quint64 lectura() const { return m_lectura; }
    QString fichero() const { return m_fichero; }

private:
    void leer();

    QString m_fichero;
    int m_longitud;
    bool m_ordenada;
    QString m_ruta;
    HuellaFichero m_huella;
    bool m_leida = false;
    bool m_completa = false;
    QList<RegistroPosicion> m_registros;
    quint64 m_lectura = 0;
};
