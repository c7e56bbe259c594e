/*
 * Passes TablasPosiciones lookups, loading and sorting on to validation and the picker, and turns
 * the error texts they return into messages shown to the user.
 */
#include "PosicionesEstadisticas.h"

#include "base/Mensajes.h"
#include "reftables/TablasPosiciones.h"

bool PosicionesEstadisticas::BuscarPosicionEstadistica(const QString &posicion, const QString &fecha)
{
    const TablasPosiciones::Consulta consulta = TablasPosiciones::buscar(posicion, fecha);
    if (!consulta.error.isEmpty()) {
        // A whole validation pass asks once per row; one message is enough.
        static quint64 avisada = 0;
        // The static holds the reading number last reported, so every row checked against the same
        // damaged reading stays silent after the first; a new reading of the file, with a higher
        // number, is reported again.
        if (avisada != consulta.lectura) {
            avisada = consulta.lectura;
            Mensajes::mostrar(consulta.error, Mensajes::Icono::Error);
        }
    }
    // Error is set only when valida is false; a code found among the sound records before the
    // damage still answers true.
    return consulta.valida;
}

bool PosicionesEstadisticas::tablasDisponibles()
{
    return TablasPosiciones::disponibles();
}

QList<FilaPosicion> PosicionesEstadisticas::CargarPosicionesEstadisticas(const QString &fecha)
{
    TablaLeida<QList<FilaPosicion>> leida = TablasPosiciones::cargar(fecha);
    if (!leida.completa())
        Mensajes::mostrar(leida.error, Mensajes::Icono::Error);
    return std::move(leida.contenido);
}

void PosicionesEstadisticas::ordenar(QList<FilaPosicion> &filas, int columna, Qt::SortOrder sentido)
{
    TablasPosiciones::ordenar(filas, columna, sentido);
}
