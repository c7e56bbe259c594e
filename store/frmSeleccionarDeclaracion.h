#pragma once

#include "store/DeclaracionGuardada.h"

#include <QDialog>
#include <QList>

class ModeloDeclaraciones;
class QPushButton;
class QTreeView;

// The list of saved declarations from which open, delete and copy choose.
class frmSeleccionarDeclaracion : public QDialog
{
    Q_OBJECT

public:
    enum class Modo { Abrir, Eliminar, Copiar };

    frmSeleccionarDeclaracion(Modo modo, const QList<DeclaracionGuardada> &declaraciones, int idDeclaracion,
                              QWidget *parent = nullptr);

    // Shows the picker modally; the chosen record number, or 0.
    static int elegir(QWidget *parent, Modo modo, const QList<DeclaracionGuardada> &declaraciones,
                      int idDeclaracion);

    // The chosen record number once closed; 0 when cancelled.
    int IdDeclaracion = 0;
    bool vacia() const;

    QTreeView *lvwDeclaraciones = nullptr;
    QPushButton *cmdSeleccionar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    // Sorting as a click on a column header (from 1) does it.
    void ordenarPorColumna(int columna);
    // The record numbers in the order shown.
    QList<int> orden() const;
    // Makes the row of record `numero` the current one; false when it is not listed.
    bool elegirFila(int numero);
    // The record number of the current row; 0 when none is.
    int numeroActual() const;

private:
    void seleccionar();
    bool confirmarImpresa(int fila) const;

    Modo m_modo;
    ModeloDeclaraciones *m_modelo = nullptr;
    int m_ultimaColumna = 0;
    bool m_ascendente = true;
};
