/*
 * Splits the input at each kSeparador. n separators give n + 1 parts, a trailing separator leaves
 * an empty last part, and an empty input still gives one empty part.
 */
#include "EntradaFuzz.h"

EntradaFuzz::EntradaFuzz(const uint8_t *datos, size_t tamano)
    : m_todo(reinterpret_cast<const char *>(datos), qsizetype(tamano))
{
    const QByteArrayView separador(kSeparador);
    qsizetype desde = 0;
    for (;;) {
        const qsizetype hasta = m_todo.indexOf(separador, desde);
        if (hasta < 0) {
            m_partes.append(m_todo.mid(desde));
            break;
        }
        m_partes.append(m_todo.mid(desde, hasta - desde));
        desde = hasta + separador.size();
    }
}
