/*
 * Answers position lookups and builds the picker's lines from the two statistical-position files.
 * Each file is held in a function-local TablaFija that is refreshed on every access. Damage comes
 * back as an error text and is never shown here.
 */
#include "TablasPosiciones.h"

#include "base/CarpetaPrograma.h"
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
    // Built on first use; actualizar() on each call keeps it in step with the file.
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
QString textoError()
{
    return QStringLiteral("Error al cargar la tabla de ") + kPosiciones;
}

std::optional<qint32> fechaDeTexto(const QString &fecha)
{
    // Only ASCII digits are accepted after trimming; a blank date reads as 0 through leerFecha.
    const QString recortada = fecha.trimmed();
    for (QChar c : recortada) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return RegistroPosicion::leerFecha(recortada.toLatin1());
}

} // namespace

TablasPosiciones::Consulta TablasPosiciones::buscar(const QString &posicion, const QString &fecha)
{
    const TablaFija &tabla = tablaPosiciones();
    if (!tabla.existe())
        return {};
    const auto dia = fechaDeTexto(fecha);
    if (!dia)
        return {};

    const QString buscada = posicion.trimmed();
    for (const RegistroPosicion &registro : tabla.registros()) {
        const QString &codigo = registro.codigoRecortado;
        // A listed code matches when it is a prefix of the trimmed position: code "8471" matches
        // position "84713000".
        const QStringView inicio = QStringView(buscada).left(codigo.size());
        // The file is sorted by code: past this point nothing can match.
        if (QStringView(codigo).compare(inicio) > 0)
            return {};
        if (codigo == inicio && registro.ofrecida && registro.validaEn(*dia))
            return {true, {}, 0};
    }
    // Reaching the end without a match in a damaged table reports the error, since the unread
    // records might have held the code.
    if (!tabla.completa())
        return {false, textoError(), tabla.lectura()};
    return {};
}

bool TablasPosiciones::disponibles()
{
    return QFile::exists(CarpetaPrograma::enDatos(kPosiciones))
           && QFile::exists(CarpetaPrograma::enDatos(kDescripciones));
}

TablaLeida<QList<FilaPosicion>> TablasPosiciones::cargar(const QString &fecha)
{
    TablaLeida<QList<FilaPosicion>> leida;
    QList<FilaPosicion> &filas = leida.contenido;
    if (!disponibles())
        return leida;
    const TablaFija &tabla = tablaDescripciones();
    const auto dia = fechaDeTexto(fecha);
    if (dia) {
        QString anterior;
        for (const RegistroPosicion &registro : tabla.registros()) {
            if (!registro.ofrecida || !registro.validaEn(*dia))
                continue;
            // Consecutive lines with the same code show it only on the first line. The following
            // lines get an empty position but keep the full code in the third field.
            const bool continuacion = !filas.isEmpty() && registro.codigoRecortado == anterior;
            filas.append(FilaPosicion{continuacion ? QString() : registro.codigoRecortado, registro.descripcion,
                                      registro.codigo});
            anterior = registro.codigoRecortado;
        }
    }
    // A bad date gives no lines but still reports a damaged description file.
    if (tabla.existe() && !tabla.completa())
        leida.error = textoError();
    return leida;
}

void TablasPosiciones::ordenar(QList<FilaPosicion> &filas, int columna, Qt::SortOrder sentido)
{
    std::stable_sort(filas.begin(), filas.end(), [&](const FilaPosicion &a, const FilaPosicion &b) {
        const int c = OrdenAlfabetico::comparar(a.texto(columna), b.texto(columna));
        return sentido == Qt::AscendingOrder ? c < 0 : c > 0;
    });
}
