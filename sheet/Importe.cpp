#include "Importe.h"

#include "sheet/FormatoEspanol.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>

double Importe::LimiteImporte()
{
    static const double limite = QuitarSeparadoresMiles(QStringLiteral("1.000.000.000.000")).toDouble();
    return limite;
}

namespace {

// Up to this many characters a reading stays on the stack; amounts are 19.
using Lectura = QVarLengthArray<char, 64>;

bool leerDouble(const Lectura &texto, double *valor)
{
    if (texto.isEmpty())
        return false;
    double v = 0.0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    if (error != std::errc() || fin != texto.data() + texto.size())
        return false;
    *valor = v;
    return true;
}

bool esCifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

double Importe::ValorImporte(QStringView texto)
{
    // Two readings built side by side in one walk over the characters: the
    // leading number with "." as the decimal point, which decides amounts
    // from the limit up (kept whole, as the editable field writes them), and
    // the Spanish reading of the whole text ("." thousands, "," decimals).
    qsizetype i = 0;
    qsizetype fin = texto.size();
    while (i < fin && texto.at(i).isSpace())
        ++i;
    while (fin > i && texto.at(fin - 1).isSpace())
        --fin;

    Lectura inicial;
    Lectura espanol;
    if (i < fin && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+'))) {
        if (texto.at(i) == QLatin1Char('-')) {
            inicial.append('-');
            espanol.append('-');
        }
        ++i;
    }
    bool inicialSigue = true;
    bool punto = false;
    bool espanolValido = true;
    bool coma = false;
    bool cifras = false;
    for (; i < fin && (inicialSigue || espanolValido); ++i) {
        const QChar c = texto.at(i);
        if (esCifra(c)) {
            const char cifra = char(c.unicode());
            if (inicialSigue)
                inicial.append(cifra);
            if (espanolValido)
                espanol.append(cifra);
            cifras = true;
        } else if (c == QLatin1Char('.')) {
            if (inicialSigue) {
                if (punto)
                    inicialSigue = false;
                else
                    inicial.append('.');
                punto = true;
            }
            if (coma)
                espanolValido = false;
        } else if (c == QLatin1Char(',')) {
            inicialSigue = false;
            if (coma)
                espanolValido = false;
            else
                espanol.append('.');
            coma = true;
        } else {
            inicialSigue = false;
            espanolValido = false;
        }
    }

    double valor = 0.0;
    if (leerDouble(inicial, &valor) && valor >= LimiteImporte())
        return valor;
    if (!espanolValido || !cifras || !leerDouble(espanol, &valor))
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
