/*
 * Checks a 738 receipt number's form and its mod-7 check digit.
 */
#include "Justificante.h"

bool Justificante::ComprobarJustificante(const QString &numero)
{
    // A shorter text such as "7385" must not pass for a receipt number.
    if (numero.size() != 13 || !numero.startsWith(QLatin1String("738")))
        return false;
    qint64 primerosDoce = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = numero.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        primerosDoce = primerosDoce * 10 + (c.unicode() - u'0');
    }
    const QChar ultimo = numero.at(12);
    if (ultimo < QLatin1Char('0') || ultimo > QLatin1Char('9'))
        return false;
    return ultimo.unicode() - u'0' == digitoControl(primerosDoce);
}

int Justificante::digitoControl(qint64 primerosDoce)
{
    // Example: 738000000000 leaves 4 when divided by 7, so the check digit is 3. A last digit of
    // 7, 8 or 9 never passes.
    const int resto = int(primerosDoce % 7);
    return resto == 0 ? 0 : 7 - resto;
}
