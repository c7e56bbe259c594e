#include "ArbolHuffman.h"

#include <algorithm>

namespace pdfvrx32 {

ArbolHuffman::ArbolHuffman(const std::array<uint32_t, 256> &frecuencias)
{
    m_nodos.reserve(512);
    m_sinPadre.reserve(256);
    for (int valor = 0; valor < 256; ++valor) {
        if (frecuencias[valor] != 0) {
            Nodo hoja;
            hoja.peso = frecuencias[valor];
            hoja.valor = static_cast<uint8_t>(valor);
            m_sinPadre.push_back(static_cast<int>(m_nodos.size()));
            m_nodos.push_back(hoja);
        }
    }
    const std::size_t hojas = m_nodos.size();
    for (std::size_t i = 1; i < hojas; ++i)
        unirDosMenores();
    asignarCodigos(hojas);
}

void ArbolHuffman::unirDosMenores()
{
    int primero = kNinguno;
    int segundo = kNinguno;
    for (const int i : m_sinPadre) {
        if (primero == kNinguno) {
            primero = i;
            continue;
        }
        if (segundo == kNinguno) {
            segundo = i;
            continue;
        }
        const uint32_t peso = m_nodos[i].peso;
        const uint32_t pesoPrimero = m_nodos[primero].peso;
        const uint32_t pesoSegundo = m_nodos[segundo].peso;
        if (peso < pesoPrimero && peso < pesoSegundo) {
            // Equal slot weights: the first slot gives way, which the readers rely on.
            if (pesoSegundo > pesoPrimero)
                segundo = i;
            else
                primero = i;
        } else if (peso < pesoPrimero) {
            primero = i;
        } else if (peso < pesoSegundo) {
            segundo = i;
        }
    }

    Nodo interno;
    interno.peso = m_nodos[primero].peso + m_nodos[segundo].peso;
    interno.izquierdo = primero;
    interno.derecho = segundo;
    const int nuevo = static_cast<int>(m_nodos.size());
    m_nodos[primero].padre = nuevo;
    m_nodos[segundo].padre = nuevo;
    m_nodos.push_back(interno);
    // The new node has the highest index, so the list stays in index order.
    std::erase_if(m_sinPadre, [&](int i) { return i == primero || i == segundo; });
    m_sinPadre.push_back(nuevo);
}

void ArbolHuffman::asignarCodigos(std::size_t hojas)
{
    // Leaves come first in m_nodos, so climbing from each leaf gives its path
    // backwards; a lone leaf is the root and keeps an empty code.
    for (std::size_t hoja = 0; hoja < hojas; ++hoja) {
        Codigo &codigo = m_codigos[m_nodos[hoja].valor];
        int hijo = static_cast<int>(hoja);
        for (int padre = m_nodos[hijo].padre; padre != kNinguno; padre = m_nodos[padre].padre) {
            codigo.push_back(m_nodos[padre].derecho == hijo ? 1 : 0);
            hijo = padre;
        }
        std::reverse(codigo.begin(), codigo.end());
    }
}

} // namespace pdfvrx32
