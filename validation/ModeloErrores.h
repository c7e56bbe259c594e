#pragma once

#include "validation/EntradasErrores.h"

#include <QAbstractItemModel>

// The error list's entries as a flat model for a tree view: one column, the
// displayed text with its image. It reads the entries where they are kept and
// relays their changes, so a view pays only for the rows it shows.
class ModeloErrores : public QAbstractItemModel, public EntradasErrores::Observador
{
    Q_OBJECT

public:
    // Where each entry keeps its key, its image number and its sort value.
    static constexpr int kRolClave = Qt::UserRole;
    static constexpr int kRolImagen = Qt::UserRole + 1;
    static constexpr int kRolOrden = Qt::UserRole + 2;

    // Tells `entradas` to report to it; they must outlive it.
    explicit ModeloErrores(EntradasErrores &entradas, QObject *parent = nullptr);
    ~ModeloErrores() override;

    QModelIndex index(int fila, int columna, const QModelIndex &padre = {}) const override;
    QModelIndex parent(const QModelIndex &indice) const override;
    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    // "Error 2010: …": what a screen reader says of an entry.
    static QString textoAccesible(const EntradasErrores::Entrada &entrada);

private:
    void antesDeInsertar(int fila) override;
    void trasInsertar() override;
    void antesDeQuitar(int fila) override;
    void trasQuitar() override;
    void antesDeMover(int fila, int destino) override;
    void trasMover() override;
    void cambiada(int fila) override;
    void antesDeRehacer() override;
    void trasRehacer() override;

    EntradasErrores &m_entradas;
};
