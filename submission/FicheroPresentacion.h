#pragma once

#include "printrecord/FilasImpresion.h"
#include "printrecord/PrintRecord.h"
#include "submission/FicheroGenerado.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// The submission file: the submission document in Windows-1252, compressed
// with zlib and uuencoded, stored as "<NIF>-<13 digits>.dec" in the folder
// Presentaciones of the data folder.
class FicheroPresentacion
{
public:
    // Writes the file for `registro` and every delivery in `filas` under
    // `numeroJustificante`. On failure nothing is left under the final name
    // (a file of the same name from before stays as it was).
    static FicheroGenerado GenerarFicheroPresentacion(const QString &numeroJustificante, const PrintRecord &registro,
                                                      const FilasImpresion &filas);

    // The uuencoded zlib stream of the document; nothing when the document
    // has a character Windows-1252 cannot hold or compression fails, with
    // `error` saying why and `avisoCompresion` set for zlib's own failures.
    static std::optional<QByteArray> EmpaquetarDocumento(const QString &documento, QString *error = nullptr,
                                                         bool *avisoCompresion = nullptr);

    // zlib `compress` at the default level into a buffer of `capacidad` bytes.
    static std::optional<QByteArray> Comprimir(const QByteArray &bytes, qsizetype capacidad,
                                               QString *error = nullptr, bool *avisoCompresion = nullptr);
    // Length × 1.01 + 12, rounded.
    static qsizetype CapacidadCompresion(qsizetype longitud);

    // "<NIF zero-filled to 9>-<13 digits>.dec"; the digits are the seconds
    // since 1970 read on the local clock, times 1000, plus `aleatorio` (0-99).
    static QString NombreFichero(const QString &nif, const QDateTime &momento, int aleatorio);
};
