/*
 * Holds a layout's elements and a name-to-position index built once. The composer reads and
 * changes named elements through that index. A setter whose name is not found leaves the layout
 * unchanged and records an error message.
 */
#include "DisenoInforme.h"

DisenoInforme::DisenoInforme(const QString &nombre, int altoSeccion, const QList<ElementoInforme> &elementos)
    : m_nombre(nombre), m_altoSeccion(altoSeccion), m_elementos(elementos)
{
    // Unnamed elements stay out of the index. With duplicate names, QHash::insert keeps the
    // position of the last one.
    for (qsizetype i = 0; i < m_elementos.size(); ++i) {
        if (!m_elementos.at(i).nombre.isEmpty())
            m_indice.insert(m_elementos.at(i).nombre, i);
    }
}

const ElementoInforme *DisenoInforme::elemento(const QString &nombre) const
{
    const auto i = m_indice.constFind(nombre);
    // The pointer points into m_elementos and holds only while that list is not changed or
    // detached.
    return i == m_indice.cend() ? nullptr : &m_elementos.at(*i);
}

QString DisenoInforme::texto(const QString &nombre) const
{
    const ElementoInforme *e = elemento(nombre);
    return e ? e->texto : QString();
}

ElementoInforme *DisenoInforme::buscar(const QString &nombre)
{
    const auto i = m_indice.constFind(nombre);
    if (i != m_indice.cend())
        return &m_elementos[*i];
    if (m_error.isEmpty()) {
        m_error = QStringLiteral("El diseño de impresión \"%1\" no contiene el elemento \"%2\".")
                      .arg(m_nombre, nombre);
    }
    return nullptr;
}

bool DisenoInforme::fijarTexto(const QString &nombre, const QString &texto)
{
    ElementoInforme *e = buscar(nombre);
    if (e)
        e->texto = texto;
    // Each setter returns whether the name was found; on false, nothing was changed.
    return e != nullptr;
}

bool DisenoInforme::fijarVisible(const QString &nombre, bool visible)
{
    ElementoInforme *e = buscar(nombre);
    if (e)
        e->visible = visible;
    return e != nullptr;
}

bool DisenoInforme::fijarIzquierda(const QString &nombre, int izquierda)
{
    ElementoInforme *e = buscar(nombre);
    if (e)
        e->caja.moveLeft(izquierda);
    return e != nullptr;
}

bool DisenoInforme::fijarImagen(const QString &nombre, const QImage &imagen)
{
    ElementoInforme *e = buscar(nombre);
    if (e)
        e->imagen = imagen;
    return e != nullptr;
}
