#pragma once

#include "sheet/csv/ColumnasEntregas.h"
#include "sheet/csv/LecturaCsv.h"
#include "sheet/csv/TecleoEntregas.h"

#include <QDialog>

#include <array>
#include <memory>

class ComprobacionImportacion;
class ModeloImportacion;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class frmHoja1;

// The preview of an import: the file's rows as they will enter the sheet,
// the column each value is read from (guessed, changeable), and what the
// sheet's checks will say of each row. Accepting changes nothing by itself:
// the caller appends filasAImportar().
class frmImportarEntregas : public QDialog
{
    Q_OBJECT

public:
    frmImportarEntregas(frmHoja1 &hoja, LecturaCsv lectura, const QString &nombreFichero, QWidget *parent = nullptr);
    ~frmImportarEntregas() override;

    QList<ExemptDelivery> filasAImportar() const;
    // Rows with errors left out (true) or imported to be corrected.
    void fijarDejarFuera(bool dejarFuera);
    void fijarColumna(ColumnasEntregas::Dato dato, int columna);
    void fijarCabecera(bool cabecera);
    void fijarIncluirNoEntregas(bool incluir);
    // The record (from 0) the column names are read from; -1 for none.
    int filaCabecera() const { return m_filaCabecera; }

    ModeloImportacion &modelo() const { return *m_modelo; }
    QComboBox *columna(ColumnasEntregas::Dato dato) const { return m_columnas[size_t(dato)]; }
    QCheckBox *chkCabecera = nullptr;
    QCheckBox *chkIncluirNoEntregas = nullptr;
    QRadioButton *optTodas = nullptr;
    QRadioButton *optDejarFuera = nullptr;
    QTableView *tblFilas = nullptr;
    QLabel *lblResumen = nullptr;
    // The whole check text of the row chosen in the table.
    QLabel *lblDetalle = nullptr;
    QLabel *lblProblema = nullptr;
    QPushButton *cmdImportar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    // The message when the rows would not fit in the declaration; empty when they do.
    QString textoLimite() const;

protected:
    void accept() override;

private:
    void construir(const QString &nombreFichero);
    void llenarColumnas();
    void recalcular();
    void actualizarResumen();
    void mostrarDetalle();
    int aImportar() const;

    frmHoja1 &m_hoja;
    LecturaCsv m_lectura;
    ColumnasEntregas m_asignacion;
    std::array<QComboBox *, ColumnasEntregas::kDatos> m_columnas{};
    std::unique_ptr<ComprobacionImportacion> m_comprobacion;
    ModeloImportacion *m_modelo = nullptr;
    TecleoEntregas::Limites m_limites;
    int m_filaCabecera = -1;
    bool m_cambiando = false;
};
