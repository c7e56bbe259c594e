/*
 * Turns typed Spanish texts into the fixed-width fields of print rows and records, and formats
 * doubles for display. FormatearCampoFijo chooses its work by mode. Every numeric mode reads
 * through leerEscalado, which handles the decimal digits as text and returns an integer scaled by
 * a power of ten, so cents never pass through a double.
 */
#include "FormatoImpresion.h"

#include "sheet/CampoFijo.h"
#include "sheet/FormatoEspanol.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMaxDigitos = 18;

QString conCeros(qint64 valor, int digitos)
{
    // Only the digits are padded: -5 at width 3 gives "-005".
    const QString cifras = QString::number(std::llabs(valor)).rightJustified(digitos, QLatin1Char('0'));
    return valor < 0 ? QLatin1Char('-') + cifras : cifras;
}

} // namespace

std::optional<qint64> FormatoImpresion::leerEscalado(const QString &texto, int decimales)
{
    const QString t = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negativo = t.at(i) == QLatin1Char('-');
        ++i;
    }
    QString entera;
    QString fraccion;
    bool coma = false;
    // Dots before the comma are dropped wherever they stand; a second comma, a dot after the comma
    // or any other character makes the text unreadable.
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (coma ? fraccion : entera) += c;
        } else if (c == QLatin1Char('.') && !coma) {
            continue;
        } else if (c == QLatin1Char(',') && !coma) {
            coma = true;
        } else {
            return std::nullopt;
        }
    }
    while (entera.startsWith(QLatin1Char('0')))
        entera.remove(0, 1);
    // Leading zeros are stripped first so they do not count; 18 digits, even after the rounding
    // increment, stay within qint64.
    if (entera.size() + decimales > kMaxDigitos)
        return std::nullopt;

    // Exact decimal arithmetic: the digits kept, then the first digit
    // dropped decides the rounding.
    const QString escala = fraccion.left(decimales).leftJustified(decimales, QLatin1Char('0'));
    const QString cifras = entera + escala;
    qint64 valor = cifras.isEmpty() ? 0 : cifras.toLongLong();
    // Only the first dropped digit rounds, on the magnitude before the sign: "0,125" at 2 decimals
    // gives 12 + 1 = 13, and "-0,125" gives -13.
    if (fraccion.size() > decimales && fraccion.at(decimales) >= QLatin1Char('5'))
        ++valor;
    return negativo ? -valor : valor;
}

QString FormatoImpresion::FormatearCampoFijo(QString &texto, int ancho, int modo, bool *ok)
{
    texto = texto.trimmed();
    // std::as_const selects the const overload below instead of calling this one again.
    return FormatearCampoFijo(std::as_const(texto), ancho, modo, ok);
}

QString FormatoImpresion::FormatearCampoFijo(const QString &texto, int ancho, int modo, bool *ok)
{
    const QString t = texto.trimmed();
    if (ok)
        *ok = true;
    auto fallo = [ok](const QString &resultado) {
        if (ok)
            *ok = false;
        return resultado;
    };

    switch (modo) {
    case ModoTexto:
        return CampoFijo::ajustar(t, ancho);
    case ModoEntero: {
        const std::optional<qint64> valor = leerEscalado(t, 0);
        // A code that is not a number is kept as typed rather than turned into 0.
        return valor ? conCeros(*valor, ancho) : fallo(t);
    }
    case ModoImporte: {
        const std::optional<qint64> centimos = leerEscalado(t, 2);
        if (!centimos || std::llabs(*centimos) > kMaxCentimos)
            return fallo(QString());
        const QChar signo = *centimos < 0 ? QLatin1Char('-') : QLatin1Char(' ');
        // "1.234,56" gives 123456 cents and " 00000000123456"; ancho is not used, the width is
        // always kAnchoImporte.
        return signo + QString::number(std::llabs(*centimos)).rightJustified(kAnchoImporte - 1, QLatin1Char('0'));
    }
    case ModoRedondeado: {
        const std::optional<qint64> valor = leerEscalado(t, 0);
        return valor ? conCeros(*valor, 2) : fallo(QString());
    }
    case ModoCerosIzquierda:
        if (t.isEmpty() || t.size() >= ancho)
            return t;
        // Pads any text, numeric or not: "12" at width 5 gives "00012"; empty or already wide
        // texts come back unchanged.
        return t.rightJustified(ancho, QLatin1Char('0'));
    default:
        return fallo(QString());
    }
}

QString FormatoImpresion::FormatearNumero(double valor, bool mostrarCero, const QString &formato)
{
    // Magnitudes of 10^12 and up are shown rounded, without separators or decimals, whatever
    // mostrarCero and formato say.
    if (std::abs(valor) >= kLimiteImporte)
        return QString::number(std::round(valor), 'f', 0);
    if (!mostrarCero && valor == 0.0)
        return QString();
    if (formato == QLatin1String("???") || formato == QLatin1String("#,##0.00"))
        return FormatoEspanol::numero(valor, 2, true);
    if (formato == QLatin1String("#"))
        return valor == 0.0 ? QString() : FormatoEspanol::numero(std::round(valor), 0, false);
    QString general = QString::number(valor, 'g', 15);
    return general.replace(QLatin1Char('.'), QLatin1Char(','));
}
