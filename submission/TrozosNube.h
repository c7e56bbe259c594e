#pragma once

#include "printrecord/PrintRecord.h"

#include <QString>
#include <QStringList>

// The submission document cut into the texts of the dot clouds of the
// Administration's copy: each chunk framed by a 128-character header
// ("400") and a data record ("401") with its length.
class TrozosNube
{
public:
    static constexpr int kLongitudTrozo = 1165;
    static constexpr int kMaxTrozos = 14;
    static constexpr int kLongitudCabecera = 128;

    static int NumeroTrozos(const QString &documento);

    // Every chunk's text in order; empty, with `error` set, when the
    // document needs more dot clouds than the page holds.
    static QStringList TrocearDocumento(const QString &documento, const QString &numeroJustificante,
                                        const PrintRecord &registro, QString *error = nullptr);

    static QString CabeceraTrozo(const PrintRecord &registro, const QString &numeroJustificante, int totalTrozos,
                                 int numeroTrozo);
    // "401", the record's length on 4 digits, then the chunk.
    static QString RegistroTrozo(const QString &trozo);

    static QString TextoDemasiadosTrozos(int trozos);
};
