#pragma once

#include "sheet/csv/TecleoEntregas.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The preview's table: one line per record of the file, showing the row as
// it will enter the sheet and what the sheet's checks say of it.
class ModeloImportacion : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Columna { ColRegistro, ColNif, ColNombre, ColPosicion, ColImporte, ColComprobacion, kColumnas };

    struct Linea
    {
        TecleoEntregas::Fila fila;
        // The error list's entries the row will have once in the sheet.
        QStringList errores;
        bool conErrores() const { return fila.sinNif || fila.importeIlegible || !errores.isEmpty(); }
        bool esEntrega() const { return fila.noEsEntrega.isEmpty(); }
        QString comprobacion() const;
    };

    using QAbstractTableModel::QAbstractTableModel;

    void fijar(QList<Linea> lineas);
    void fijarDejarFuera(bool dejarFuera);
    // Rows that are plainly not deliveries brought in too (true) or left out.
    void fijarIncluirNoEntregas(bool incluir);
    bool incluirNoEntregas() const { return m_incluirNoEntregas; }
    const QList<Linea> &lineas() const { return m_lineas; }
    bool seImporta(int fila) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    QList<Linea> m_lineas;
    bool m_dejarFuera = false;
    bool m_incluirNoEntregas = false;
};
