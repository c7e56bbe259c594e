#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

// The 13-digit receipt number an official print or a submission file gives
// a declaration: "738", "0", the kind, 7 random digits and a mod-7 check.
class NumeroJustificante
{
public:
    static constexpr QChar kTipoImpresion = u'2';
    static constexpr QChar kTipoPresentacion = u'5';
    static constexpr int kLongitud = 13;
    static constexpr int kMaxAleatorio = 9'999'999;

    // A new number with fresh random digits; empty when `tipo` is not a digit.
    static QString GenerarNumeroJustificante(QChar tipo);
    // The number for given random digits (0 to kMaxAleatorio).
    static QString componer(QChar tipo, int aleatorio);
    // Check digit for the number formed by the first twelve digits.
    static int digitoControl(qint64 doceDigitos);
    // The caption printed under the bar code: the digits spread out, the
    // check digit apart (33 characters).
    static QString PieJustificante(const QString &numero);
};
