#pragma once

#include <QHash>
#include <QString>

class frmHoja1;
class ListaErrores;

// The checks of the exempt-delivery rows: each row's four fields, the
// statistical position against the table on 1 January of the exercise, the
// amount the printed form can hold, and rows repeating an earlier row's
// N.I.F. and position.
class ValidacionEntregas
{
public:
    ValidacionEntregas(frmHoja1 &hoja, ListaErrores &lista);

    // One row; the duplicate search walks the rows before it.
    void ValidarEntregaExenta(int fila);
    // Every real row, or the "no delivery" error when there is none. The
    // duplicates are found through one map of the rows already seen, so the
    // pass stays linear in the number of rows.
    void ValidarTodas();
    // Row 1 reported as missing, its other entries removed.
    void AnotarSinEntregas();

    // The row number in messages: three digits at least.
    static QString numeroFila(int fila);

private:
    // `vistas`, when given, maps the N.I.F. and position of the rows seen so
    // far in this pass to the first of them; `posiciones` keeps the table's
    // answers for the pass.
    void validar(int fila, QHash<QString, int> *vistas, QHash<QString, bool> *posiciones);
    bool posicionValida(const QString &posicion, QHash<QString, bool> *posiciones) const;
    static QString claveDuplicado(const QString &nif, const QString &posicion);
    QString clave(const char *control, int fila) const;
    void anotar(const char *control, int fila, int desplazamiento, const QString &mensaje);
    void quitar(const char *control, int fila);
    void mostrarNif(int fila, const QString &nif);

    frmHoja1 &m_hoja;
    ListaErrores &m_lista;
};
