#pragma once

#include "ElementoInforme.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

// A page layout: its elements, drawn in order, those with a name reachable
// by it. The composer sets captions, visibility, positions and pictures by
// name; a name the layout does not have is an error the print must stop
// on, so every setter answers false and keeps the first such error until
// limpiarError().
class DisenoInforme
{
public:
    // Width of the content of every layout, in twips (30 to 10830 across).
    static constexpr int kAnchoPagina = 10860;

    DisenoInforme() = default;
    DisenoInforme(const QString &nombre, int altoSeccion, const QList<ElementoInforme> &elementos);

    QString nombre() const { return m_nombre; }
    // Height of the layout's one section "Informe", in twips.
    int altoSeccion() const { return m_altoSeccion; }
    const QList<ElementoInforme> &elementos() const { return m_elementos; }

    // Null when the layout has no element of that name.
    const ElementoInforme *elemento(const QString &nombre) const;
    // The caption of a named text, empty when there is none.
    QString texto(const QString &nombre) const;

    bool fijarTexto(const QString &nombre, const QString &texto);
    bool fijarVisible(const QString &nombre, bool visible);
    bool fijarIzquierda(const QString &nombre, int izquierda);
    bool fijarImagen(const QString &nombre, const QImage &imagen);

    // The first name a setter did not find, as a Spanish message; empty when none.
    QString error() const { return m_error; }
    void limpiarError() { m_error.clear(); }

private:
    ElementoInforme *buscar(const QString &nombre);

    QString m_nombre;
    int m_altoSeccion = 0;
    QList<ElementoInforme> m_elementos;
    QHash<QString, qsizetype> m_indice;
    QString m_error;
};
