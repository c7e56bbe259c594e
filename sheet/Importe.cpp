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

namespace {

// What one walk over an amount's characters learns. Two readings are built
// side by side: the leading number with "." as the decimal point, which
// decides amounts from the limit up (kept whole, as the editable field writes
// them), and the Spanish reading of the whole text ("." thousands, ","
// decimals). Besides, what decides whether the text needs reading as a
// double at all: the leading number's whole digits past its leading zeros
// (below 13 it is under the limit), and the Spanish reading kept as whole
// cents while it has at most two decimals and fits a double exactly.
struct Recorrido
{
    bool negativo = false;
    bool espanolValido = true;
    bool cifras = false;
    int enterasInicial = 0;
    quint64 centimos = 0;
    int cifrasEspanol = 0;
    int decimales = 0;
};

// The readings themselves are written only when asked for: a whole check
// reads every row's amount, and nearly all need neither.
template<bool kLecturas>
Recorrido recorrer(QStringView texto, Lectura *inicial, Lectura *espanol)
{
    Recorrido r;
    qsizetype i = 0;
    qsizetype fin = texto.size();
    while (i < fin && texto.at(i).isSpace())
        ++i;
    while (fin > i && texto.at(fin - 1).isSpace())
        --fin;

    if (i < fin && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+'))) {
        if (texto.at(i) == QLatin1Char('-')) {
            r.negativo = true;
            if constexpr (kLecturas) {
                inicial->append('-');
                espanol->append('-');
            }
        }
        ++i;
    }
    bool inicialSigue = true;
    bool punto = false;
    bool coma = false;
    for (; i < fin && (inicialSigue || r.espanolValido); ++i) {
        const QChar c = texto.at(i);
        if (esCifra(c)) {
            const char cifra = char(c.unicode());
            if (inicialSigue) {
                if constexpr (kLecturas)
                    inicial->append(cifra);
                if (!punto && (r.enterasInicial > 0 || cifra != '0'))
                    ++r.enterasInicial;
            }
            if (r.espanolValido) {
                if constexpr (kLecturas)
                    espanol->append(cifra);
                if (++r.cifrasEspanol <= 18)
                    r.centimos = r.centimos * 10 + quint64(cifra - '0');
                if (coma)
                    ++r.decimales;
            }
            r.cifras = true;
        } else if (c == QLatin1Char('.')) {
            if (inicialSigue) {
                if (punto)
                    inicialSigue = false;
                else if constexpr (kLecturas)
                    inicial->append('.');
                punto = true;
            }
            if (coma)
                r.espanolValido = false;
        } else if (c == QLatin1Char(',')) {
            inicialSigue = false;
            if (coma)
                r.espanolValido = false;
            else if constexpr (kLecturas)
                espanol->append('.');
            coma = true;
        } else {
            inicialSigue = false;
            r.espanolValido = false;
        }
    }
    return r;
}

} // namespace

double Importe::ValorImporte(QStringView texto)
{
    Recorrido r = recorrer<false>(texto, nullptr, nullptr);
    // Below 2^50 cents the rounded reading of the text is exactly the whole
    // cents over 100: the same double, without the general conversion.
    constexpr quint64 kCentimosExactos = quint64(1) << 50;
    const bool inicialCuenta = !r.negativo && r.enterasInicial >= 13;
    if (!inicialCuenta) {
        if (!r.espanolValido || !r.cifras)
            return 0.0;
        if (r.cifrasEspanol <= 15 && r.decimales <= 2) {
            for (int d = r.decimales; d < 2; ++d)
                r.centimos *= 10;
            if (r.centimos < kCentimosExactos) {
                const double exacto = double(r.centimos) / 100.0;
                return r.negativo ? -exacto : exacto;
            }
        }
    }

    Lectura inicial;
    Lectura espanol;
    r = recorrer<true>(texto, &inicial, &espanol);
    double valor = 0.0;
    if (inicialCuenta && leerDouble(inicial, &valor) && valor >= LimiteImporte())
        return valor;
    if (!r.espanolValido || !r.cifras || !leerDouble(espanol, &valor))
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
