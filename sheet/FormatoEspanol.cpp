#include "FormatoEspanol.h"

#include <QRegularExpression>

#include <cmath>

QString FormatoEspanol::numero(double valor, int decimales, bool miles)
{
    QString fijo = QString::number(std::abs(valor), 'f', decimales);
    // The sign is added only when a nonzero digit survives rounding, so -0.004 with 2 decimals
    // gives "0,00" and not "-0,00".
    const bool negativo = valor < 0 && fijo.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString entera = fijo.section(QLatin1Char('.'), 0, 0);
    const QString fraccion = decimales > 0 ? fijo.section(QLatin1Char('.'), 1, 1) : QString();
    if (miles) {
        // Dots are inserted from the right every three digits: in "1234567" they go before index 4
        // and then index 1, giving "1.234.567".
        for (qsizetype i = entera.size() - 3; i > 0; i -= 3)
            entera.insert(i, QLatin1Char('.'));
    }
    QString texto = negativo ? QStringLiteral("-") + entera : entera;
    if (decimales > 0)
        texto += QLatin1Char(',') + fraccion;
    return texto;
}

bool FormatoEspanol::leerNumero(const QString &texto, double *valor)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    QString normal;
    qsizetype i = 0;
    if (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')) {
        normal += t.at(0);
        i = 1;
    }
    bool coma = false;
    bool digitos = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            normal += c;
            digitos = true;
        } else if (c == QLatin1Char('.') && !coma) {
            continue;
        } else if (c == QLatin1Char(',') && !coma) {
            coma = true;
            normal += QLatin1Char('.');
        } else {
            return false;
        }
    }
    // Text made only of a sign or separators, such as "-" or ".", is refused.
    if (!digitos)
        return false;
    bool ok = false;
    const double v = normal.toDouble(&ok);
    if (ok && valor)
        *valor = v;
    return ok;
}

QString FormatoEspanol::fecha(const QDate &dia)
{
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate FormatoEspanol::leerFecha(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
