#include "Importe.h"

#include "sheet/FormatoEspanol.h"

#include <cmath>

double Importe::LimiteImporte()
{
    static const double limite = QuitarSeparadoresMiles(QStringLiteral("1.000.000.000.000")).toDouble();
    return limite;
}

double Importe::numeroInicial(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    QString leido;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        leido += texto.at(i++);
    bool punto = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            leido += c;
        } else if (c == QLatin1Char('.') && !punto) {
            punto = true;
            leido += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double valor = leido.toDouble(&ok);
    return ok ? valor : 0.0;
}

double Importe::ValorImporte(const QString &texto)
{
    const double inicial = numeroInicial(texto);
    if (inicial >= LimiteImporte())
        return inicial;
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String(",") || t == QLatin1String("-"))
        return 0.0;
    double valor = 0.0;
    if (!FormatoEspanol::leerNumero(t, &valor))
        return 0.0;
    return std::round(valor * 100.0) / 100.0;
}

QString Importe::FormatearImporte(double valor, bool soloLectura)
{
    if (std::abs(valor) >= LimiteImporte() && !soloLectura)
        return QString::number(std::round(valor), 'f', 0);
    if (valor == 0.0)
        return QString();
    return FormatoEspanol::numero(valor, 2, true);
}

QString Importe::QuitarSeparadoresMiles(const QString &texto)
{
    QString sin = texto;
    sin.remove(QLatin1Char('.'));
    return sin;
}
