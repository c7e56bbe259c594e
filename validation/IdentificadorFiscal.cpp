#include "IdentificadorFiscal.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int kLongitud = 9;
constexpr char16_t kLetrasNif[] = u"TRWAGMYFPDXBNJZSQVHLCKE";
// Indexed by the control value: 0 is J, 1 is A ... 9 is I.
constexpr char16_t kLetrasCif[] = u"JABCDEFGHI";

bool esDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// How the first character of an identifier says it must be checked. Every
// row of a whole check asks it: one switch, not a search through letters.
enum class Inicial { CifDigitoOLetra, CifDigito, CifLetra, Nif, Ninguna };

Inicial inicial(QChar c)
{
    switch (c.unicode()) {
    case u'A': case u'B': case u'C': case u'D': case u'E': case u'F': case u'G':
        return Inicial::CifDigitoOLetra;
    case u'H': case u'J': case u'U': case u'V':
        return Inicial::CifDigito;
    case u'N': case u'P': case u'Q': case u'R': case u'S': case u'W':
        return Inicial::CifLetra;
    case u'K': case u'L': case u'M': case u'X': case u'Y': case u'Z':
        return Inicial::Nif;
    default:
        return esDigito(c) ? Inicial::Nif : Inicial::Ninguna;
    }
}

// Digits only, every one present: a sign, a space or a short text fails.
std::optional<qint32> numero(QStringView texto)
{
    qint32 valor = 0;
    for (QChar c : texto) {
        if (!esDigito(c))
            return std::nullopt;
        valor = valor * 10 + (c.unicode() - u'0');
    }
    return valor;
}

std::optional<int> controlCif(QStringView identificador)
{
    if (identificador.size() < kLongitud)
        return std::nullopt;
    const QStringView cuerpo = identificador.mid(1, 7);
    if (!numero(cuerpo))
        return std::nullopt;
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = cuerpo[i].unicode() - u'0';
        if (i % 2 == 0) {
            const int doble = 2 * d;
            suma += doble / 10 + doble % 10;
        } else {
            suma += d;
        }
    }
    const int resto = suma % 10;
    return resto == 0 ? 0 : 10 - resto;
}

} // namespace

bool IdentificadorFiscal::ValidarIdentificadorFiscal(const QString &identificador)
{
    QStringView recortado(identificador);
    while (!recortado.isEmpty() && recortado.front() == QLatin1Char(' '))
        recortado = recortado.sliced(1);
    while (!recortado.isEmpty() && recortado.back() == QLatin1Char(' '))
        recortado.chop(1);
    if (recortado.isEmpty() || recortado.size() > kLongitud)
        return false;

    // A whole check reads every row's identifier: plain ASCII, as nearly all
    // are, is upper-cased on the stack; anything else as Unicode says.
    std::array<char16_t, kLongitud> ascii;
    QString unicode;
    QStringView normalizado;
    if (std::all_of(recortado.begin(), recortado.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        std::transform(recortado.begin(), recortado.end(), ascii.begin(), [](QChar c) {
            const char16_t u = c.unicode();
            return u >= u'a' && u <= u'z' ? char16_t(u - u'a' + u'A') : u;
        });
        normalizado = QStringView(ascii.data(), recortado.size());
    } else {
        unicode = recortado.toString().toUpper();
        normalizado = unicode;
    }
    const QChar primero = normalizado.front();
    const QChar control = normalizado.size() >= kLongitud ? normalizado.at(kLongitud - 1) : QChar();
    const bool controlDigito = esDigito(control);
    const bool controlLetra = control >= QLatin1Char('A') && control <= QLatin1Char('J');

    switch (inicial(primero)) {
    case Inicial::CifDigitoOLetra:
        if (controlDigito)
            return ComprobarControlCifDigito(normalizado);
        return controlLetra && ComprobarControlCifLetra(normalizado);
    case Inicial::CifDigito:
        return controlDigito && ComprobarControlCifDigito(normalizado);
    case Inicial::CifLetra:
        return controlLetra && ComprobarControlCifLetra(normalizado);
    case Inicial::Nif:
        return ComprobarLetraNif(normalizado);
    case Inicial::Ninguna:
        break;
    }
    return false;
}

bool IdentificadorFiscal::ComprobarLetraNif(QStringView identificador)
{
    if (identificador.isEmpty() || identificador.size() > kLongitud)
        return false;
    const QChar primero = identificador.front();
    if (esDigito(primero) && identificador.size() < kLongitud) {
        // A number typed without its leading zeros is read as if it had them.
        QString relleno(kLongitud - identificador.size(), QLatin1Char('0'));
        relleno.append(identificador);
        return ComprobarLetraNif(relleno);
    }
    if (identificador.size() < kLongitud)
        return false;

    std::optional<qint32> n;
    if (esDigito(primero)) {
        n = numero(identificador.first(8));
    } else if (primero == QLatin1Char('X') || primero == QLatin1Char('Y') || primero == QLatin1Char('Z')) {
        // X, Y and Z stand for a leading 0, 1 and 2 of an eight-digit number.
        n = numero(identificador.mid(1, 7));
        if (n)
            *n += (primero.unicode() - u'X') * 10'000'000;
    } else if (primero == QLatin1Char('K') || primero == QLatin1Char('L') || primero == QLatin1Char('M')) {
        n = numero(identificador.mid(1, 7));
    }
    return n && identificador.at(kLongitud - 1) == QChar(kLetrasNif[*n % 23]);
}

bool IdentificadorFiscal::ComprobarControlCifLetra(QStringView identificador)
{
    const auto c = controlCif(identificador);
    return c && identificador.at(kLongitud - 1) == QChar(kLetrasCif[*c]);
}

bool IdentificadorFiscal::ComprobarControlCifDigito(QStringView identificador)
{
    const auto c = controlCif(identificador);
    return c && identificador.at(kLongitud - 1) == QChar(char16_t(u'0' + *c));
}
