#pragma once

#include "store/DeclaracionGuardada.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The picker's rows: what the store's listing holds, shown through one
// sorted order of row numbers, so that a store of many thousands of
// declarations makes no item objects and sorts without moving its texts.
class ModeloDeclaraciones : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kColumnas = 7;
    // Column 5 (Impresión) shows this for a printed declaration.
    static inline const QString kEmitida = QStringLiteral("Emitida");

    explicit ModeloDeclaraciones(const QList<DeclaracionGuardada> &declaraciones, QObject *parent = nullptr);

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

    // Sorts as a click on header `columna` (from 1 to 5) does: that column
    // first, then the others the list has always used to break ties, all in
    // one direction; rows that tie everywhere keep their order.
    void ordenar(int columna, bool ascendente);

    // The record number of the row shown at `fila`, and the row showing a record (-1 when none).
    int numero(int fila) const;
    int fila(int numero) const;
    // Column `columna` (from 0) of the row shown at `fila`.
    const QString &texto(int fila, int columna) const;
    QList<int> orden() const;

private:
    struct Fila
    {
        std::array<QString, kColumnas> textos;
        int numero = 0;
    };
    using Filas = std::vector<Fila>;
    using Claves = std::vector<QString>;

    // A listing made ready to show, with its keys and the order of a first
    // sort, kept while the store's listing is the same list: its storage is
    // held here, so a listing changed since is always another list. Opening
    // the picker again then builds and sorts nothing.
    struct Preparado
    {
        QList<DeclaracionGuardada> fuente;
        std::shared_ptr<const Filas> filas;
        std::shared_ptr<const Claves> claves;
        int columnaClaves = 0;
        std::vector<int> orden;
        int columnaOrden = 0;
        bool ascendente = true;
    };
    static Preparado &preparado();

    std::shared_ptr<const Filas> m_filas;
    // The column the rows were last sorted by, case-folded once: most
    // comparisons end there; ties go on to the other columns as they are.
    std::shared_ptr<const Claves> m_claves;
    int m_columnaClaves = 0;
    std::vector<int> m_orden;
    // Still the listing's own order, before any sort.
    bool m_ordenInicial = true;
};
