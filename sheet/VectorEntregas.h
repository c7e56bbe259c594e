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
    bool lleno() const { return iNumElementos() - 1 >= kMaxFilas; }

    // Loading from the store: the row goes into the trailing empty element.
    bool MoverRegistroAMemoria(const ExemptDelivery &registro);
    QList<ExemptDelivery> filas() const;

private:
    QList<ExemptDelivery> m_elementos;
    int m_primeraFila = 0;
};
