#pragma once

#include "sheet/ExemptDelivery.h"

#include <QList>

// The delivery rows of the declaration being edited. The last element is
// always empty: the place where the next row is typed. Counts are 16-bit on
// the form, so a declaration holds at most kMaxFilas rows.
class VectorEntregas
{
public:
    static constexpr int kVisibles = 7;
    static constexpr int kMaxFilas = 32766;

    VectorEntregas();

    void Resetear();
    int iNumElementos() const { return int(m_elementos.size()); }
    int iPrimeraFila() const { return m_primeraFila; }
    void fijarPrimeraFila(int fila);
    // Highest first visible row: max(0, iNumElementos - 7).
    int maximoPrimeraFila() const;

    const ExemptDelivery &elemento(int k) const { return m_elementos.at(k); }
    ExemptDelivery &elemento(int k) { return m_elementos[k]; }
    void LimpiarElemento(int k);
    // Adds an empty element at the end; false once the form's limit is reached.
    bool anadirVacio();
    // Closes the gap left by row e; the trailing empty element stays last.
    void borrar(int e);
    // Deletion in the form's two steps: the rows after e move up one place and
    // the last element is blanked (the vector keeps its length, so the old
    // last row's place is empty when the declaration is validated), then the
    // spare last element goes.
    void cerrarHueco(int e);
    void quitarUltimo();
    bool lleno() const { return iNumElementos() - 1 >= kMaxFilas; }

    // Loading from the store: the row goes into the trailing empty element.
    bool MoverRegistroAMemoria(const ExemptDelivery &registro);
    QList<ExemptDelivery> filas() const;
    // Every element, the trailing empty one included: a copy of it costs
    // nothing until one side changes.
    const QList<ExemptDelivery> &elementos() const { return m_elementos; }

    // Saving: the store sets these, then calls MoverMemoriaARegistro until
    // bQuedanRegistros goes false. Each call hands row iIndRegEnMemoria to the
    // store's row record, or blanks the record once all rows are handed over.
    void MoverMemoriaARegistro(ExemptDelivery &registro);
    QString strIdDeclaracion;
    int iIndRegEnMemoria = 0;
    bool bQuedanRegistros = false;

private:
    QList<ExemptDelivery> m_elementos;
    int m_primeraFila = 0;
};
