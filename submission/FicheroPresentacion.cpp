#include "FicheroPresentacion.h"

#include "CodificadorUU.h"
#include "DocumentoDeclaracion.h"

#include "base/CarpetaPrograma.h"
#include "base/Reloj.h"
#include "sheet/Cp1252.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cmath>

#include <zlib.h>

namespace {

bool fallar(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
    return false;
}

FicheroGenerado fallido(const QString &error)
{
    FicheroGenerado generado;
    generado.error = error;
    return generado;
}

} // namespace

qsizetype FicheroPresentacion::CapacidadCompresion(qsizetype longitud)
{
    return qsizetype(std::llround(double(longitud) * 1.01 + 12.0));
}

std::optional<QByteArray> FicheroPresentacion::Comprimir(const QByteArray &bytes, qsizetype capacidad,
                                                         QString *error, bool *avisoCompresion)
{
    if (avisoCompresion)
        *avisoCompresion = false;
    QByteArray salida(capacidad, Qt::Uninitialized);
    uLongf longitud = uLongf(capacidad);
    const int resultado = compress(reinterpret_cast<Bytef *>(salida.data()), &longitud,
                                   reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()));
    switch (resultado) {
    case Z_OK:
        salida.truncate(qsizetype(longitud));
        return salida;
    case Z_BUF_ERROR:
    case Z_MEM_ERROR:
        if (avisoCompresion)
            *avisoCompresion = true;
        fallar(error, resultado == Z_BUF_ERROR ? QStringLiteral("Buffer demasiado pequeño")
                                               : QStringLiteral("Memoria Insuficiente"));
        return std::nullopt;
    default:
        fallar(error, QStringLiteral("Error de compresión %1").arg(resultado));
        return std::nullopt;
    }
}

std::optional<QByteArray> FicheroPresentacion::EmpaquetarDocumento(const QString &documento, QString *error,
                                                                   bool *avisoCompresion)
{
    if (avisoCompresion)
        *avisoCompresion = false;
    bool representable = false;
    const QByteArray bytes = Cp1252::codificar(documento, &representable);
    // A '?' in place of a character would change the declaration unseen.
    if (!representable) {
        fallar(error, QStringLiteral("La declaración contiene caracteres que no se pueden presentar."));
        return std::nullopt;
    }
    const std::optional<QByteArray> comprimido = Comprimir(bytes, CapacidadCompresion(bytes.size()), error,
                                                                avisoCompresion);
    if (!comprimido)
        return std::nullopt;
    return CodificadorUU::CodificarUU(*comprimido);
}

QString FicheroPresentacion::NombreFichero(const QString &nif, const QDateTime &momento, int aleatorio)
{
    QString declarante = nif.trimmed();
    if (!declarante.isEmpty())
        declarante = declarante.rightJustified(9, QLatin1Char('0'));

    // The local date and time counted as if they were UTC: no time-zone shift.
    static const QDate kEpoca(1970, 1, 1);
    const qint64 segundos = kEpoca.daysTo(momento.date()) * 86400 + momento.time().msecsSinceStartOfDay() / 1000;
    const QString numero = QString::number(segundos * 1000 + aleatorio).left(13).rightJustified(13, QLatin1Char('0'));
    return declarante + QLatin1Char('-') + numero + QStringLiteral(".dec");
}

FicheroGenerado FicheroPresentacion::GenerarFicheroPresentacion(const QString &numeroJustificante,
                                                                const PrintRecord &registro, const FilasImpresion &filas)
{
    const QString documento = DocumentoDeclaracion::generar(numeroJustificante, registro, filas);
    FicheroGenerado generado;
    const std::optional<QByteArray> empaquetado =
        EmpaquetarDocumento(documento, &generado.error, &generado.avisoCompresion);
    if (!empaquetado)
        return generado;

    const QString carpeta = CarpetaPrograma::presentaciones();
    if (!QDir().mkpath(carpeta))
        return fallido(QStringLiteral("No se ha podido crear la carpeta %1.").arg(QDir::toNativeSeparators(carpeta)));

    // Two presentations in the same second share all but the random part of
    // the name: an earlier file, which the user may not have sent yet, keeps
    // its own unless every value of that part is already taken.
    const QDateTime momento = Reloj::ahora();
    const int sorteado = QRandomGenerator::global()->bounded(100);
    const auto nombreTras = [&](int paso) { return NombreFichero(registro.NIF, momento, (sorteado + paso) % 100); };
    int paso = 0;
    while (paso < 100 && QFileInfo::exists(carpeta + nombreTras(paso)))
        ++paso;
    const QString nombre = nombreTras(paso < 100 ? paso : 0);

    // Written beside the final name and renamed over it only when complete:
    // a full disk or a broken write never leaves a truncated file behind,
    // and an earlier file of the same name is replaced in one step.
    const QString ruta = carpeta + nombre;
    QSaveFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write(*empaquetado) != empaquetado->size()
        || !fichero.commit()) {
        fichero.cancelWriting();
        return fallido(QStringLiteral("No se ha podido escribir el fichero %1.").arg(QDir::toNativeSeparators(ruta)));
    }
    generado.ruta = ruta;
    generado.nombre = nombre;
    return generado;
}
