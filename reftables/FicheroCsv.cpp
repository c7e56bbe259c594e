/*
 * Reads a Windows-1252 comma-separated file into lists of fields, one list per non-blank line.
 * leer decodes the whole file, splits it on line feeds and hands each line to partirLinea. It
 * stops at the first line that cannot be split.
 */
#include "FicheroCsv.h"

#include "sheet/Cp1252.h"

#include <QFile>

namespace {
bool esBlanco(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
} // namespace

FicheroCsv::Lectura FicheroCsv::leer(const QString &ruta)
{
    Lectura lectura;
    QFile fichero(ruta);
    if (!fichero.exists())
        return lectura;
    lectura.existe = true;
    if (!fichero.open(QIODevice::ReadOnly)) {
        lectura.lineaDanada = 1;
        return lectura;
    }
    const QString texto = Cp1252::decodificar(fichero.readAll());
    fichero.close();

    int numero = 0;
    for (QStringView linea : QStringView(texto).split(QLatin1Char('\n'))) {
        ++numero;
        // Dropping a trailing CR lets CR LF and bare LF files read the same; blank lines still
        // count toward numero.
        if (linea.endsWith(QLatin1Char('\r')))
            linea.chop(1);
        if (linea.trimmed().isEmpty())
            continue;
        QStringList campos;
        if (!partirLinea(linea, &campos)) {
            lectura.lineaDanada = numero;
            return lectura;
        }
        lectura.filas.append(campos);
    }
    lectura.completa = true;
    return lectura;
}

bool FicheroCsv::partirLinea(QStringView linea, QStringList *campos)
{
    campos->clear();
    const qsizetype n = linea.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && esBlanco(linea[i]))
            ++i;
        QString campo;
        // Blanks before the quote were skipped, so ` "x"` is still a quoted field; a doubled quote
        // inside stands for one quote: `"a,""b"""` gives `a,"b"`.
        if (i < n && linea[i] == QLatin1Char('"')) {
            ++i;
            bool cerrado = false;
            while (i < n) {
                if (linea[i] == QLatin1Char('"')) {
                    if (i + 1 < n && linea[i + 1] == QLatin1Char('"')) {
                        campo.append(QLatin1Char('"'));
                        i += 2;
                        continue;
                    }
                    ++i;
                    cerrado = true;
                    break;
                }
                campo.append(linea[i]);
                ++i;
            }
            if (!cerrado)
                return false;
            while (i < n && esBlanco(linea[i]))
                ++i;
            if (i < n && linea[i] != QLatin1Char(','))
                return false;
        } else {
            const qsizetype inicio = i;
            while (i < n && linea[i] != QLatin1Char(',')) {
                if (linea[i] == QLatin1Char('"'))
                    return false;
                ++i;
            }
            qsizetype fin = i;
            // Trailing blanks are cut and inner ones kept: ` a b ,` gives `a b`.
            while (fin > inicio && esBlanco(linea[fin - 1]))
                --fin;
            campo = linea.mid(inicio, fin - inicio).toString();
        }
        campos->append(campo);
        // A line ending in a comma gives a last, empty field: `a,` gives `a` and the empty text.
        if (i >= n)
            return true;
        ++i; // the comma
    }
}
