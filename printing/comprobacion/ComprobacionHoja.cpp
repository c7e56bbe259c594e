/*
 * Builds the texts a declaration's dot-cloud page should carry from the sheet's record and rows,
 * and turns a check's box states into labels and advice for the user. esperado generates the
 * document again as printed, splits it into chunks with TrozosNube and encodes each chunk in
 * Cp1252, so that LectorHoja can compare each chunk byte for byte with what reads. textoEstado and
 * consejo only read a Revision and keep no state.
 */
#include "ComprobacionHoja.h"

#include "printrecord/FilasImpresion.h"
#include "sheet/Cp1252.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/TrozosNube.h"

#include <QDate>

std::optional<ComprobacionHoja::Esperado> ComprobacionHoja::esperado(const QString &recibo,
                                                                     const QString &fechaImpresion,
                                                                     PrintRecord registro,
                                                                     const QList<ExemptDelivery> &entregas,
                                                                     QString *error)
{
    // The document carries the day it was printed, not today.
    const QDate fecha = QDate::fromString(fechaImpresion.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // A date that does not parse leaves FechaGeneracion as the record had it; a valid dd/MM/yyyy
    // text is rewritten as ddMMyyyy. The record is taken by value, so the caller's copy is
    // untouched.
    if (fecha.isValid())
        registro.FechaGeneracion = fecha.toString(QStringLiteral("ddMMyyyy"));
    FilasImpresion filas;
    // Any outcome other than Cargada ends here with no result; `error` is passed to the loader as
    // it is.
    if (filas.CargarFilasImpresion(entregas, FilasImpresion::kTodas, error) != FilasImpresion::Carga::Cargada)
        return std::nullopt;
    const QString documento = DocumentoDeclaracion::generar(recibo, registro, filas);
    const QStringList textos = TrozosNube::TrocearDocumento(documento, recibo, registro, error);
    // An empty list of chunks counts as failure, with `error` as TrocearDocumento left it.
    if (textos.isEmpty())
        return std::nullopt;
    Esperado e;
    e.recibo = recibo;
    e.nif = registro.NIF.trimmed();
    for (const QString &texto : textos)
        e.textos << Cp1252::codificar(texto);
    return e;
}

QString ComprobacionHoja::textoEstado(Estado estado)
{
    switch (estado) {
    case Estado::Leida:
        return QStringLiteral("leída");
    case Estado::NoLeida:
        return QStringLiteral("no leída");
    case Estado::OtraDeclaracion:
        return QStringLiteral("pertenece a otra declaración");
    case Estado::Distinta:
        return QStringLiteral("no coincide con la declaración de la hoja");
    case Estado::Vacia:
        // Vacia falls through to the return after the switch, which also answers any value outside
        // the enum, so a text is always returned.
        break;
    }
    return QStringLiteral("vacía");
}

QString ComprobacionHoja::consejo(const Revision &resultado)
{
    // The order of the tests decides which message wins: a page wholly from another declaration,
    // then unread chunks, then changed chunks, then stray foreign boxes. For example, 3 Leida, 1
    // NoLeida and 2 OtraDeclaracion give the unread message.
    const int leidas = resultado.cuantas(Estado::Leida);
    const int noLeidas = resultado.cuantas(Estado::NoLeida);
    const int otras = resultado.cuantas(Estado::OtraDeclaracion);
    const int distintas = resultado.cuantas(Estado::Distinta);
    // Only foreign clouds read and none of this declaration's; NoLeida boxes may still be present.
    if (otras > 0 && leidas == 0 && distintas == 0) {
        return QStringLiteral("La hoja escaneada pertenece a otra declaración (otro número de justificante o "
                              "declarante). Compruebe que ha elegido la hoja de nubes de puntos de esta declaración.");
    }
    // %2 is resultado.trozos, the chunks expected, not kCajas.
    if (noLeidas > 0) {
        return QStringLiteral("No se han podido leer %1 de las %2 nubes de puntos de la declaración. La Administración "
                              "podría no poder leerla: vuelva a imprimirla con mejor calidad (más resolución, tinta o "
                              "tóner suficiente, papel limpio y sin arrugas) o preséntela por vía telemática "
                              "(Archivo, Presentación Telemática).")
            .arg(noLeidas)
            .arg(resultado.trozos);
    }
    if (distintas > 0) {
        return QStringLiteral("La hoja es de esta declaración, pero la declaración ha cambiado después de imprimirse. "
                              "Vuelva a imprimirla para que la hoja recoja los datos actuales.");
    }
    if (otras > 0) {
        return QStringLiteral("Hay nubes de puntos de otra declaración en la hoja. Compruebe que ha escaneado la hoja "
                              "correcta.");
    }
    return QStringLiteral("Todas las nubes de puntos se leen correctamente y coinciden con la declaración.");
}
