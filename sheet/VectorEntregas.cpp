/*
 * Keeps the delivery rows followed by one empty element where the next row is typed, which the
 * operations here preserve, and the first visible row of a seven-row window kept within the valid
 * range. Loading fills rows through that empty element, and saving hands rows out one per call
 * through a cursor the store sets.
 */
#include "VectorEntregas.h"

#include <algorithm>

VectorEntregas::VectorEntregas()
{
    Resetear();
}

void VectorEntregas::Resetear()
{
    // A reset leaves just the empty typing place, scrolled to the top.
    m_elementos = {ExemptDelivery{}};
    m_primeraFila = 0;
}

void VectorEntregas::fijarPrimeraFila(int fila)
{
    // With 10 elements the first visible row is kept within 0..3, so at most rows 3 to 9 fill the
    // seven slots.
    m_primeraFila = std::clamp(fila, 0, maximoPrimeraFila());
}

int VectorEntregas::maximoPrimeraFila() const
{
    return std::max(0, iNumElementos() - kVisibles);
}

void VectorEntregas::LimpiarElemento(int k)
{
    if (k >= 0 && k < iNumElementos())
        m_elementos[k] = ExemptDelivery{};
}

bool VectorEntregas::anadirVacio()
{
    if (lleno())
        return false;
    m_elementos.append(ExemptDelivery{});
    return true;
}

void VectorEntregas::borrar(int e)
{
    // `e` must name a real row, below iNumElementos - 1, so the trailing empty element cannot be
    // removed here.
    if (e < 0 || e >= iNumElementos() - 1)
        return;
    m_elementos.removeAt(e);
    // The shorter list may leave the window past its end, so the window is pulled back.
    m_primeraFila = std::min(m_primeraFila, maximoPrimeraFila());
}

void VectorEntregas::cerrarHueco(int e)
{
    if (e < 0 || e >= iNumElementos() - 1)
        return;
    m_elementos.removeAt(e);
    // The length does not change, so the first visible row is left as it was.
    m_elementos.append(ExemptDelivery{});
}

void VectorEntregas::quitarUltimo()
{
    // A lone element is kept; otherwise the new last element is blanked to become the typing
    // place.
    if (iNumElementos() <= 1)
        return;
    m_elementos.removeLast();
    m_elementos.last() = ExemptDelivery{};
    m_primeraFila = std::min(m_primeraFila, maximoPrimeraFila());
}

bool VectorEntregas::MoverRegistroAMemoria(const ExemptDelivery &registro)
{
    if (lleno())
        return false;
    // The incoming row fills the current empty element, trimmed and cut to the field widths with
    // the declaration id cleared, then a new empty element is appended.
    ExemptDelivery &ultimo = m_elementos.last();
    ultimo.IdDeclaracion.clear();
    ultimo.NifAdquiriente = registro.NifAdquiriente.trimmed().left(ExemptDelivery::kAnchoNif);
    ultimo.NomAdquiriente = registro.NomAdquiriente.trimmed().left(ExemptDelivery::kAnchoNombre);
    ultimo.PosEst = registro.PosEst.trimmed().left(ExemptDelivery::kAnchoPosEst);
    ultimo.Importe = registro.Importe.trimmed().left(ExemptDelivery::kAnchoImporte);
    m_elementos.append(ExemptDelivery{});
    return true;
}

QList<ExemptDelivery> VectorEntregas::filas() const
{
    return m_elementos.mid(0, m_elementos.size() - 1);
}

void VectorEntregas::MoverMemoriaARegistro(ExemptDelivery &registro)
{
    // Only real rows are handed out; the cursor reaching the trailing empty element ends the save.
    if (iIndRegEnMemoria >= 0 && iIndRegEnMemoria < iNumElementos() - 1) {
        const ExemptDelivery &e = m_elementos.at(iIndRegEnMemoria);
        registro.IdDeclaracion = strIdDeclaracion;
        registro.NifAdquiriente = e.NifAdquiriente;
        registro.NomAdquiriente = e.NomAdquiriente;
        registro.PosEst = e.PosEst;
        registro.Importe = e.Importe;
        ++iIndRegEnMemoria;
    } else {
        registro = ExemptDelivery{};
        bQuedanRegistros = false;
    }
}
