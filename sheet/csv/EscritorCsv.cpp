/*
 * Builds the delivery export in memory, then writes it in one go. componer makes a header line and
 * one line per ExemptDelivery, with fields joined by ';' and lines ended by CR LF. Every field
 * passes through anadirCampo, which encodes it as Windows-1252 and quotes it only when needed.
 * escribir hands the whole buffer to QSaveFile.
 */
#include "EscritorCsv.h"

#include "sheet/Cp1252.h"
#include "sheet/csv/ColumnasEntregas.h"

#include <QSaveFile>

#include <csv.h>

void EscritorCsv::anadirCampo(QByteArray &salida, const QString &valor)
{
    const QByteArray bytes = Cp1252::codificar(valor);
    // Blanks at either end force quotes too, because libcsv trims them around unquoted fields on
    // reading and they would be lost.
    const bool comillas = bytes.contains(';') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n') ||
                          bytes.startsWith(' ') || bytes.endsWith(' ');
    if (!comillas) {
        salida += bytes;
        return;
    }
    // The first call, given no buffer, only returns the quoted length; the second call fills a
    // buffer of exactly that size.
    const size_t largo = csv_write(nullptr, 0, bytes.constData(), size_t(bytes.size()));
    QByteArray citado(qsizetype(largo), Qt::Uninitialized);
    csv_write(citado.data(), largo, bytes.constData(), size_t(bytes.size()));
    salida += citado;
}

QByteArray EscritorCsv::componer(const QList<ExemptDelivery> &filas)
{
    QByteArray salida;
    salida.reserve((filas.size() + 1) * 64);
    const auto linea = [&salida](const QStringList &campos) {
        for (int i = 0; i < campos.size(); ++i) {
            if (i > 0)
                salida += ';';
            anadirCampo(salida, campos.at(i));
        }
        salida += "\r\n";
    };
    linea(ColumnasEntregas::cabeceraExportada());
    for (const ExemptDelivery &e : filas)
        linea({e.NifAdquiriente.trimmed(), e.NomAdquiriente.trimmed(), e.PosEst.trimmed(), e.Importe.trimmed()});
    return salida;
}

bool EscritorCsv::escribir(const QString &ruta, const QList<ExemptDelivery> &filas, QString *error)
{
    QSaveFile fichero(ruta);
    const QByteArray bytes = componer(filas);
    // QSaveFile replaces the target only on commit, so a failure at any step leaves it untouched.
    // `error` is written without a check and must not be null.
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write(bytes) != bytes.size() || !fichero.commit()) {
        *error = QStringLiteral("No se ha podido escribir el fichero de entregas. Compruebe que la carpeta existe, "
                                "que tiene permiso para escribir en ella y que el disco no está lleno.");
        return false;
    }
    return true;
}
