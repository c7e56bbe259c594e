/*
 * Cuts the submission document into chunks of kLongitudTrozo characters and frames each one for a
 * dot cloud. TrocearDocumento first counts the chunks and refuses when there are more than
 * kMaxTrozos. For each chunk in order it then joins the 128-character header from CabeceraTrozo
 * with the "401" record from RegistroTrozo. Header fields are given fixed widths: name and NIF
 * keep their last characters when too long.
 */
#include "TrozosNube.h"

#include "base/Programa.h"
#include "sheet/CampoFijo.h"

namespace {

// Shorter texts are blank-filled; longer ones keep their end.
QString ajustarPorElFinal(const QString &texto, int ancho)
{
    return texto.size() >= ancho ? texto.right(ancho) : CampoFijo::ajustar(texto, ancho);
}

QString dosCifras(int valor)
{
    return QString::number(valor).rightJustified(2, QLatin1Char('0'));
}

} // namespace

int TrozosNube::NumeroTrozos(const QString &documento)
{
    // This rounds up. 1165 characters give 1 chunk and 1166 give 2. An empty document gives 0, so
    // TrocearDocumento returns an empty list with no error.
    return int((documento.size() + kLongitudTrozo - 1) / kLongitudTrozo);
}

QString TrozosNube::CabeceraTrozo(const PrintRecord &registro, const QString &numeroJustificante, int totalTrozos,
                                  int numeroTrozo)
{
    // The receipt number appears twice in the header, both times at the same width.
    const QString recibo = CampoFijo::ajustar(numeroJustificante.trimmed(), 13);
    QString cabecera;
    cabecera.reserve(kLongitudCabecera);
    cabecera += QStringLiteral("4000128738");
    cabecera += ajustarPorElFinal(registro.NIF.trimmed(), 10);
    cabecera += ajustarPorElFinal(registro.Nombre.trimmed(), 60);
    cabecera += recibo;
    cabecera += QStringLiteral("00");
    // Two digits suffice because total never exceeds kMaxTrozos (14) here. For example, 3 prints
    // as "03".
    cabecera += dosCifras(totalTrozos);
    cabecera += dosCifras(numeroTrozo);
    cabecera += recibo;
    cabecera += QStringLiteral("738");
    cabecera += QString::number(Programa::EjercicioVersion);
    cabecera += QLatin1Char(' ');
    cabecera += dosCifras(Programa::kMayor) + dosCifras(Programa::kMenor) + dosCifras(Programa::kRevision);
    cabecera += QStringLiteral("00");
    return cabecera;
}

QString TrozosNube::RegistroTrozo(const QString &trozo)
{
    // The length counts the seven-character prefix itself. A full chunk of 1165 characters gives
    // "4011172".
    return QStringLiteral("401") + QString::number(7 + trozo.size()).rightJustified(4, QLatin1Char('0')) + trozo;
}

QString TrozosNube::TextoDemasiadosTrozos(int trozos)
{
    // The paper road cannot carry it at all, so the text names the one that can.
    return QStringLiteral("La declaración es demasiado extensa para imprimirla en papel: necesita %1 nubes de "
                          "puntos y la hoja admite %2 como máximo. Preséntela por vía telemática (menú Archivo, "
                          "\"Presentación Telemática\").")
        .arg(trozos)
        .arg(kMaxTrozos);
}

QStringList TrozosNube::TrocearDocumento(const QString &documento, const QString &numeroJustificante,
                                         const PrintRecord &registro, QString *error)
{
    const int total = NumeroTrozos(documento);
    // Refused before any image is made, so no page goes out half filled.
    if (total > kMaxTrozos) {
        if (error)
            *error = TextoDemasiadosTrozos(total);
        return {};
    }
    QStringList textos;
    textos.reserve(total);
    for (int k = 1; k <= total; ++k) {
        // The last chunk is whatever remains, since mid stops at the end of the document.
        const QString trozo = documento.mid(qsizetype(k - 1) * kLongitudTrozo, kLongitudTrozo);
        textos.append(CabeceraTrozo(registro, numeroJustificante, total, k) + RegistroTrozo(trozo));
    }
    return textos;
}
