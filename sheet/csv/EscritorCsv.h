#pragma once

#include "sheet/ExemptDelivery.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Writes the delivery rows in the format the import reads best: a header
// row, ";" between fields, Windows-1252 (the program's code page, which
// Spanish spreadsheets open directly), CR LF line ends, fields quoted only
// when they need it. Reading back what it writes gives the same rows.
class EscritorCsv
{
public:
    static QByteArray componer(const QList<ExemptDelivery> &filas);
    // Written whole or not at all: a failed write leaves any earlier file
    // as it was. False with a Spanish `error` on failure.
    static bool escribir(const QString &ruta, const QList<ExemptDelivery> &filas, QString *error);

private:
    static void anadirCampo(QByteArray &salida, const QString &valor);
};
