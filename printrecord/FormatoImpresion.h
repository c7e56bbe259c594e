#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// How values are written into the print record, the record text and the
// submission document. Amounts are read from their Spanish text exactly, in
// decimal, so that no binary rounding creeps into the cents.
class FormatoImpresion
{
public:
    enum Modo {
        ModoTexto = 0,        // blanks on the right
        ModoEntero = 1,       // zeros on the left
        ModoImporte = 2,      // sign and 14 digits of cents
        ModoRedondeado = 5,   // whole number, at least two digits
        ModoCerosIzquierda = 6,
    };

    // Sign character plus 14 digits: the widest amount a print row holds is
    // 999.999.999.999,99; anything larger is refused, never shifted.
    static constexpr int kAnchoImporte = 15;
    static constexpr qint64 kMaxCentimos = 99'999'999'999'999;
    // Amounts from here on are shown as whole numbers without separators.
    static constexpr double kLimiteImporte = 1'000'000'000'000.0;

    // Trims `texto` in place (the caller keeps the trimmed value), then
    // formats it. `ok` turns false when the value cannot be written in the
    // mode: an unknown mode, an unreadable number, or an amount beyond
    // kMaxCentimos; mode 2 then gives the empty text instead of a field.
    static QString FormatearCampoFijo(QString &texto, int ancho, int modo, bool *ok = nullptr);
    static QString FormatearCampoFijo(const QString &texto, int ancho, int modo, bool *ok = nullptr);

    // `formato` "???" or "#,##0.00" (Spanish separators), "General Number"
    // or "#"; any other is taken as "General Number".
    static QString FormatearNumero(double valor, bool mostrarCero, const QString &formato);

    // The value of a Spanish number text ("1.234,56", "-12,5", "") times
    // 10^decimales, rounded half away from zero. An empty text, "," or "-"
    // is 0. Nothing for an unreadable text or one beyond 18 digits.
    static std::optional<qint64> leerEscalado(const QString &texto, int decimales);
};
