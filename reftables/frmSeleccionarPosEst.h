#pragma once

#include "reftables/FilaPosicion.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTreeWidget;

// The picker from which a row's statistical position is chosen: the
// positions offered on the reference date with their descriptions.
class frmSeleccionarPosEst : public QDialog
{
    Q_OBJECT

public:
    // `fechaReferencia` is YYYYMMDD, 1 January of the declaration's year.
    explicit frmSeleccionarPosEst(const QString &fechaReferencia, QWidget *parent = nullptr);

    // Remembers the row slot and shows the dialog modal without waiting for
    // it: the answer comes through posicionElegida() and finished(). The line
    // of `actual`, the slot's code, starts selected when it is offered.
    void Mostrar(int slot, const QString &actual = QString());
    void CargarPosicionesEstadisticas();

    int slot() const { return m_slot; }
    // The code chosen, trimmed; empty until a line is chosen.
    QString codigoElegido() const { return m_elegido; }

    QTreeWidget *lvwPosEst = nullptr;
    QPushButton *cmdSeleccionar = nullptr;
    QPushButton *cmdCancelar = nullptr;

Q_SIGNALS:
    void posicionElegida(int slot, const QString &codigo);

private:
    void ordenarPor(int columna);
    void ajustarAnchos();
    void mostrarFilas(const FilaPosicion *seleccionada);
    void seleccionar();

    QString m_fecha;
    QList<FilaPosicion> m_filas;
    int m_slot = -1;
    int m_columnaOrden = -1;
    Qt::SortOrder m_sentido = Qt::AscendingOrder;
    QString m_elegido;
};
