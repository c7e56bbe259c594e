#pragma once

#include "FilaImpresion.h"

#include "sheet/ExemptDelivery.h"

#include <QList>
#include <QString>

// The print rows of one printed sheet, or of the whole declaration.
class FilasImpresion
{
public:
    static constexpr int kFilasPrimeraHoja = 10;
    static constexpr int kFilasHojaContinuacion = 21;
    // Page number that loads every row.
    static constexpr int kTodas = -1;

    enum class Carga {
        Cargada,
        // The page starts after the last row; the rows are left as they were.
        FueraDeRango,
        // An amount cannot be written in a print row; the rows are left as
        // they were and the error text names the delivery.
        ImporteNoValido,
    };

    // `entregas` are the declaration's rows in vector order, without the
    // trailing empty element the sheet keeps for typing the next one.
    // Page 1 is the first sheet (10 rows), 2 and up the continuation sheets
    // (21 rows each), kTodas every row.
    [[nodiscard]] Carga CargarFilasImpresion(const QList<ExemptDelivery> &entregas, int pagina,
                                             QString *error = nullptr);

    const QList<FilaImpresion> &filas() const { return m_filas; }
    qsizetype size() const { return m_filas.size(); }
    bool isEmpty() const { return m_filas.isEmpty(); }
    const FilaImpresion &at(qsizetype i) const { return m_filas.at(i); }
    QList<FilaImpresion>::const_iterator begin() const { return m_filas.cbegin(); }
    QList<FilaImpresion>::const_iterator end() const { return m_filas.cend(); }

private:
    QList<FilaImpresion> m_filas;
};
