#pragma once

#include "store/DeclaracionGuardada.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTreeWidget;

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

    QTreeWidget *lvwDeclaraciones = nullptr;
    QPushButton *cmdSeleccionar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    // Sorting as a click on a column header (from 1) does it.
    void ordenarPorColumna(int columna);
    // The record numbers in the order shown.
    QList<int> orden() const;

private:
    struct Fila
    {
        QStringList textos;
        int numero = 0;
    };
    void llenar();
    void seleccionar();
    bool confirmarImpresa(const Fila &fila) const;

    Modo m_modo;
    QList<Fila> m_filas;
    int m_ultimaColumna = 0;
    bool m_ascendente = true;
};
