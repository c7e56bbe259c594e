#include "PosicionesEstadisticas.h"

#include "base/CarpetaPrograma.h"
#include "base/Mensajes.h"
#include "reftables/OrdenAlfabetico.h"
#include "reftables/TablaFija.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace {

const QString kPosiciones = QStringLiteral("PosicionesEstadisticas.txt");
const QString kDescripciones = QStringLiteral("DescPosEst.txt");

TablaFija &tablaPosiciones()
{
    static TablaFija tabla(kPosiciones, RegistroPosicion::kLongitudPosicion, true);
    tabla.actualizar();
    return tabla;
}

TablaFija &tablaDescripciones()
{
    static TablaFija tabla(kDescripciones, RegistroPosicion::kLongitudDescripcion, false);
    tabla.actualizar();
    return tabla;
}

// Both files are reported under the name of the positions table.
void avisarError()
{
    Mensajes::mostrar(QStringLiteral("Error al cargar la tabla de ") + kPosiciones, Mensajes::Icono::Error);
}

std::optional<qint32> fechaDeTexto(const QString &fecha)
{
    const QString recortada = fecha.trimmed();
    for (QChar c : recortada) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return RegistroPosicion::leerFecha(recortada.toLatin1());
}

} // namespace

bool PosicionesEstadisticas::BuscarPosicionEstadistica(const QString &posicion, const QString &fecha)
{
    const TablaFija &tabla = tablaPosiciones();
    if (!tabla.existe())
        return false;
    const auto dia = fechaDeTexto(fecha);
    if (!dia)
        return false;

    const QString buscada = posicion.trimmed();
    for (const RegistroPosicion &registro : tabla.registros()) {
        const QString &codigo = registro.codigoRecortado;
        const QStringView inicio = QStringView(buscada).left(codigo.size());
        // The file is sorted by code: past this point nothing can match.
        if (QStringView(codigo).compare(inicio) > 0)
            return false;
        if (codigo == inicio && registro.ofrecida && registro.validaEn(*dia))
            return true;
    }
    if (!tabla.completa()) {
        // A whole validation pass asks once per row; one message is enough.
        static quint64 avisada = 0;
        if (avisada != tabla.lectura()) {
            avisada = tabla.lectura();
            avisarError();
        }
    }
    return false;
}

bool PosicionesEstadisticas::tablasDisponibles()
{
    return QFile::exists(CarpetaPrograma::enDatos(kPosiciones))
           && QFile::exists(CarpetaPrograma::enDatos(kDescripciones));
}

QList<FilaPosicion> PosicionesEstadisticas::CargarPosicionesEstadisticas(const QString &fecha)
{
    QList<FilaPosicion> filas;
    if (!tablasDisponibles())
        return filas;
    const TablaFija &tabla = tablaDescripciones();
    const auto dia = fechaDeTexto(fecha);
    if (dia) {
        QString anterior;
        for (const RegistroPosicion &registro : tabla.registros()) {
            if (!registro.ofrecida || !registro.validaEn(*dia))
                continue;
            const bool continuacion = !filas.isEmpty() && registro.codigoRecortado == anterior;
            filas.append(FilaPosicion{continuacion ? QString() : registro.codigoRecortado, registro.descripcion,
                                      registro.codigo});
            anterior = registro.codigoRecortado;
        }
    }
    if (tabla.existe() && !tabla.completa())
        avisarError();
    return filas;
}

void PosicionesEstadisticas::ordenar(QList<FilaPosicion> &filas, int columna, Qt::SortOrder sentido)
{
    std::stable_sort(filas.begin(), filas.end(), [&](const FilaPosicion &a, const FilaPosicion &b) {
        const int c = OrdenAlfabetico::comparar(a.texto(columna), b.texto(columna));
        return sentido == Qt::AscendingOrder ? c < 0 : c > 0;
    });
}
