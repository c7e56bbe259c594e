/*
 * Builds receipt numbers from a fixed prefix, a kind digit, seven random digits and a check digit,
 * and spreads a number out for the caption under the bar code. The random digits come from one
 * generator shared by every call and guarded by a mutex.
 */
#include "NumeroJustificante.h"

#include <QRandomGenerator>

#include <mutex>
#include <random>

namespace {

// Seeded once per run: re-seeding from the clock on every call would give
// the same digits to every receipt made within the same clock tick.
int sorteo()
{
    static std::mutex cerrojo;
    static std::mt19937 generador(QRandomGenerator::system()->generate());
    static std::uniform_int_distribution<int> reparto(0, NumeroJustificante::kMaxAleatorio);
    const std::lock_guard<std::mutex> guarda(cerrojo);
    return reparto(generador);
}

} // namespace

QString NumeroJustificante::GenerarNumeroJustificante(QChar tipo)
{
    return componer(tipo, sorteo());
}

QString NumeroJustificante::componer(QChar tipo, int aleatorio)
{
    // isDigit also accepts non-ASCII digits, hence the code-point check; 42 is padded to "0000042"
    // so the number keeps its 13 characters.
    if (!tipo.isDigit() || tipo.unicode() > 127 || aleatorio < 0 || aleatorio > kMaxAleatorio)
        return QString();
    const QString doce = QStringLiteral("7380") + tipo
        + QString::number(aleatorio).rightJustified(7, QLatin1Char('0'));
    return doce + QString::number(digitoControl(doce.toLongLong()));
}

int NumeroJustificante::digitoControl(qint64 doceDigitos)
{
    const int resto = int(doceDigitos % 7);
    // A remainder of 3 gives 4, so the twelve-digit value plus the check digit is a multiple of 7;
    // a remainder of 0 gives 0.
    return resto == 0 ? 0 : 7 - resto;
}

QString NumeroJustificante::PieJustificante(const QString &numero)
{
    static const QString patron = QStringLiteral("  @ @ @ @ @ @ @ @ @ @ @ @   @    ");
    QString pie = patron;
    qsizetype siguiente = 0;
    for (qsizetype i = 0; i < pie.size(); ++i) {
        if (pie.at(i) != QLatin1Char('@'))
            continue;
        pie[i] = siguiente < numero.size() ? numero.at(siguiente) : QLatin1Char(' ');
        ++siguiente;
    }
    return pie;
}
