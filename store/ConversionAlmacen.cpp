/*
 * Runs the start-up check of the store in a fixed order. It first settles a pending journal and
 * recovers a save cut short. Only then does it read the stamp through ConvertidorAlmacen and, when
 * the stamp calls for it, ask the user before converting. The returned Decision tells the caller
 * whether the program may go on. The messages for a damaged or failed conversion are built here
 * from what the conversion reports.
 */
#include "ConversionAlmacen.h"

#include "base/Mensajes.h"
#include "store/AlmacenDeclaraciones.h"
#include "store/ConvertidorAlmacen.h"
#include "store/OperacionesAlmacen.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Both classes declare the old record length; this keeps the two values from drifting apart.
static_assert(ConversionAlmacen::kLongitudAntigua == ConvertidorAlmacen::kLongitudAntigua);

// "3", "3, 4", "3 a 6": runs of three or more numbers are shortened.
QString listaDeRegistros(const QList<int> &numeros)
{
    constexpr qsizetype kMaximoPartes = 10;
    QStringList partes;
    // Example: {3,4,5,6,8,9} gives the run 3..6, four numbers shown as "3 a 6", and the run 8..9,
    // two numbers listed singly, so the result is "3 a 6, 8, 9".
    for (qsizetype i = 0; i < numeros.size();) {
        qsizetype j = i;
        while (j + 1 < numeros.size() && numeros[j + 1] == numeros[j] + 1)
            ++j;
        // A run of two consecutive numbers is listed as is, since a range would not be shorter.
        if (j - i >= 2) {
            partes << QStringLiteral("%1 a %2").arg(numeros[i]).arg(numeros[j]);
        } else {
            for (qsizetype k = i; k <= j; ++k)
                partes << QString::number(numeros[k]);
        }
        i = j + 1;
    }
    // Only the first ten parts are shown, followed by " y otros"; a range counts as a single part.
    if (partes.size() > kMaximoPartes)
        return partes.mid(0, kMaximoPartes).join(QStringLiteral(", ")) + QStringLiteral(" y otros");
    return partes.join(QStringLiteral(", "));
}

} // namespace

ConversionAlmacen::ConversionAlmacen(QString carpeta)
    : m_carpeta(std::move(carpeta))
{
}

ConversionAlmacen::Decision ConversionAlmacen::ejecutar() const
{
    // Left-overs of a conversion (this release's or an earlier one's) and of
    // a save cut short are settled before the stamp is looked at. A store
    // that cannot be settled is neither converted nor used; the user is told
    // now, and each operation tries again.
    const AlmacenDeclaraciones almacen(m_carpeta);
    // A journal that is not to be played is dealt with first; kept, the
    // store waits for the next operation to ask again.
    if (!OperacionesAlmacen::atenderDiario(almacen))
        return Decision::Continuar;
    // A failed recovery does not close the program: the store is left unused and each later
    // operation tries again.
    if (const auto r = almacen.recuperar(); !r.ok()) {
        Mensajes::mostrar(OperacionesAlmacen::textoSinRecuperar(almacen, r.codigo), Mensajes::Icono::Error);
        return Decision::Continuar;
    }

    const ConvertidorAlmacen convertidor(m_carpeta);
    QByteArray antiguo;
    const ConvertidorAlmacen::Accion accion = convertidor.examinar(&antiguo);
    if (accion == ConvertidorAlmacen::Accion::Ninguna)
        return Decision::Continuar;

    const auto respuesta = Mensajes::mostrar(
        QStringLiteral("Para poder continuar con la ejecución del programa se va a proceder a convertir el archivo de datos existente actualmente a la nueva versión."),
        Mensajes::Icono::Ninguno, Mensajes::Botones::AceptarCancelar, Mensajes::Respuesta::Aceptar);
    // Declining ends the program, whether the stamp asked for a conversion or only for the notice.
    if (respuesta != Mensajes::Respuesta::Aceptar)
        return Decision::Terminar;
    // Avisar has nothing to convert, so the accepted notice is all that was needed.
    if (accion == ConvertidorAlmacen::Accion::Avisar)
        return Decision::Continuar;

    const ConvertidorAlmacen::Conversion hecha = convertidor.convertir(antiguo);
    const QString motivo = QStringLiteral("No se ha podido convertir el archivo de datos a la nueva versión. "
                                          "Los archivos de declaraciones se han dejado como estaban");
    // Every outcome but SinConvertir lets the program go on; SinConvertir falls through to the
    // closing message after the switch.
    switch (hecha.desenlace) {
    case ConvertidorAlmacen::Desenlace::Convertido:
        return Decision::Continuar;
    // The files already hold current records under an old stamp, so they are used as they are.
    case ConvertidorAlmacen::Desenlace::ActualBajoSelloViejo:
        Mensajes::mostrar(motivo + QStringLiteral(" y el programa continuará con ellos."), Mensajes::Icono::Error);
        return Decision::Continuar;
    case ConvertidorAlmacen::Desenlace::ConvertidoConDanos:
        // The message lists how many declarations were converted, which damaged records were set
        // aside, and where the untouched dated copies were left.
        Mensajes::mostrar(
            QStringLiteral("El archivo de declaraciones de la versión anterior está dañado y no se ha podido convertir "
                           "entero.")
                + kCrLf + kCrLf + QStringLiteral("Declaraciones convertidas: %1.").arg(hecha.convertidas) + kCrLf
                + QStringLiteral("Registros dañados que se han apartado sin convertir, con sus entregas: %1.")
                      .arg(listaDeRegistros(hecha.apartados))
                + kCrLf + kCrLf
                + QStringLiteral("Los archivos originales se han guardado sin cambios en la carpeta %1:")
                      .arg(QDir::toNativeSeparators(
                          QFileInfo(convertidor.ruta(AlmacenDeclaraciones::kDeclaraciones)).absolutePath()))
                + kCrLf + hecha.copias.join(kCrLf),
            Mensajes::Icono::Exclamacion);
        return Decision::Continuar;
    case ConvertidorAlmacen::Desenlace::SinConvertir:
        break;
    }
    Mensajes::mostrar(motivo + QStringLiteral(", pero el programa no puede trabajar con ellos y se cerrará."),
                      Mensajes::Icono::Error);
    return Decision::Terminar;
}
