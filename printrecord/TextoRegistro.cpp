/*
 * Writes the diagnostic record text: the print record's header fields after a "7380" prefix, then
 * one "7381" line per print row; 4 + 223 characters is kLongitudCabecera.
 */
#include "TextoRegistro.h"

#include "FilasImpresion.h"

#include "sheet/CampoFijo.h"

QString TextoRegistro::GenerarTextoRegistro(const PrintRecord &registro, const QList<ExemptDelivery> &entregas,
                                            QString *error)
{
    FilasImpresion filas;
    // Only a bad amount stops it; an empty delivery list comes back out of range and gives the
    // header line alone.
    if (filas.CargarFilasImpresion(entregas, FilasImpresion::kTodas, error) == FilasImpresion::Carga::ImporteNoValido)
        return QString();

    QString texto;
    texto.reserve(kLongitudCabecera + 2 + filas.size() * (kLongitudFila + 2));
    texto += QStringLiteral("7380");
    for (const PrintRecord::Campo &c : PrintRecord::campos()) {
        QString valor = CampoFijo::ajustar(registro.*c.valor, c.ancho);
        if (c.valor == &PrintRecord::Complementaria || c.valor == &PrintRecord::Sustitutiva)
            valor = valor == QLatin1String("1") ? QStringLiteral("S") : QStringLiteral("N");
        texto += valor;
    }
    texto += CampoFijo::kFinRegistro;
    for (const FilaImpresion &f : filas)
        texto += QStringLiteral("7381") + f.texto() + CampoFijo::kFinRegistro;
    return texto;
}
