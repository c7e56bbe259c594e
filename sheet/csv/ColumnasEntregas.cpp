/*
 * Maps the columns of an imported delivery file to the four values each row needs: N.I.F., name,
 * statistical position and amount. Header cells are matched by keyword after flattening, and
 * buscarCabecera looks among the first records for one naming at least two values. adivinar then
 * gives each value its first matching column, or takes the columns in order when there is no
 * header. problema reports what still blocks the mapping, valor reads a cell through it, and
 * esTotal recognises rows that hold sums.
 */
#include "ColumnasEntregas.h"

#include <algorithm>

namespace {

// Lower case, without accents, dots or blanks: "Posición Est." -> "posicionest".
QString plano(const QString &texto)
{
    // Decomposition splits each accented letter into its base letter and a non-spacing mark, which
    // the loop drops along with punctuation and blanks.
    QString t = texto.normalized(QString::NormalizationForm_D).toLower();
    QString r;
    for (QChar c : std::as_const(t)) {
        if (c.isLetterOrNumber() && c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    }
    return r;
}

} // namespace

QString ColumnasEntregas::nombre(Dato dato)
{
    switch (dato) {
    case Nif:
        return QStringLiteral("N.I.F.");
    case Nombre:
        return QStringLiteral("Nombre");
    case Posicion:
        return QStringLiteral("Posición estadística");
    case Importe:
        return QStringLiteral("Importe");
    }
    // Reached only for a value outside the four.
    return QString();
}

QStringList ColumnasEntregas::cabeceraExportada()
{
    return {nombre(Nif), nombre(Nombre), nombre(Posicion), nombre(Importe)};
}

int ColumnasEntregas::datoDeCabecera(const QString &celda)
{
    // Groups are tried in the order N.I.F., position, amount, name, and the first group with a
    // matching substring wins, so "importetotal" is an amount.
    const QString t = plano(celda);
    if (t.isEmpty())
        return -1;
    // The N.I.F. first: "NIF del adquirente" also names the acquirer.
    for (const char *s : {"nif", "cif", "nie", "dni", "identificacionfiscal"}) {
        if (t.contains(QLatin1String(s)))
            return Nif;
    }
    for (const char *s : {"posicion", "posest", "taric", "codigoestadistico"}) {
        if (t.contains(QLatin1String(s)))
            return Posicion;
    }
    for (const char *s : {"importe", "valor", "base", "total", "euros"}) {
        if (t.contains(QLatin1String(s)))
            return Importe;
    }
    for (const char *s : {"nombre", "razonsocial", "adquir", "cliente", "apellidos"}) {
        if (t.contains(QLatin1String(s)))
            return Nombre;
    }
    return -1;
}

bool ColumnasEntregas::esCabecera(const QStringList &registro)
{
    // Two cells naming two values: a name such as "BASE NAVAL SL" alone
    // must not make a delivery look like a header.
    QList<int> nombrados;
    for (const QString &c : registro) {
        const int dato = datoDeCabecera(c);
        // A value named by several cells counts once, so "Nombre" and "Apellidos" alone do not
        // make a header.
        if (dato >= 0 && !nombrados.contains(dato))
            nombrados << dato;
    }
    return nombrados.size() >= 2;
}

int ColumnasEntregas::buscarCabecera(const QList<QStringList> &registros)
{
    // Only the first kFilasHastaCabecera records are searched; -1 means no header was found.
    const int hasta = int(std::min<qsizetype>(registros.size(), kFilasHastaCabecera));
    for (int i = 0; i < hasta; ++i) {
        if (esCabecera(registros.at(i)))
            return i;
    }
    return -1;
}

bool ColumnasEntregas::esTotal(const QStringList &registro, const ColumnasEntregas &columnas)
{
    // A N.I.F. cell holding any digit makes the row a delivery, whatever else it says.
    const QString nif = columnas.valor(registro, Nif);
    if (std::any_of(nif.begin(), nif.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    const bool loDice = std::any_of(registro.begin(), registro.end(), [](const QString &celda) {
        const QString t = plano(celda);
        return t.startsWith(QLatin1String("total")) || t.startsWith(QLatin1String("subtotal"))
               || t.startsWith(QLatin1String("suma"));
    });
    // Or says nothing: an amount with neither N.I.F. nor name is a sum.
    return loDice
           || (nif.trimmed().isEmpty() && columnas.valor(registro, Nombre).trimmed().isEmpty()
               && !columnas.valor(registro, Importe).trimmed().isEmpty());
}

ColumnasEntregas ColumnasEntregas::adivinar(const QStringList &primerRegistro, bool cabecera, int columnas)
{
    ColumnasEntregas c;
    // Only the first column naming each value is kept, and cells at or beyond `columnas` are
    // ignored; values no cell names stay kNinguna for problema to report.
    if (cabecera) {
        for (int i = 0; i < primerRegistro.size() && i < columnas; ++i) {
            const int dato = datoDeCabecera(primerRegistro.at(i));
            if (dato >= 0 && c.columna[size_t(dato)] == kNinguna)
                c.columna[size_t(dato)] = i;
        }
        return c;
    }
    // Without a header, value d is read from column d, and a file with fewer than kDatos columns
    // leaves the remaining values unset.
    for (int d = 0; d < kDatos && d < columnas; ++d)
        c.columna[size_t(d)] = d;
    return c;
}

QString ColumnasEntregas::problema(int columnas) const
{
    // The column count is checked first, then values without a usable column, then two values
    // sharing a column; with 3 columns the answer is the first message, naming "3 columnas". An
    // empty answer means the mapping can be used.
    if (columnas < kDatos)
        return QStringLiteral("El fichero tiene %1 %2 y cada entrega necesita cuatro: N.I.F., nombre, posición "
                              "estadística e importe, separadas por punto y coma, coma o tabulador.")
            .arg(columnas)
            .arg(columnas == 1 ? QStringLiteral("columna") : QStringLiteral("columnas"));
    QStringList faltan;
    for (int d = 0; d < kDatos; ++d) {
        const int col = columna[size_t(d)];
        if (col == kNinguna || col >= columnas)
            faltan << nombre(Dato(d));
    }
    if (!faltan.isEmpty())
        return QStringLiteral("Elija la columna de: %1.").arg(faltan.join(QStringLiteral(", ")));
    for (int d = 0; d < kDatos; ++d) {
        for (int e = d + 1; e < kDatos; ++e) {
            if (columna[size_t(d)] == columna[size_t(e)])
                return QStringLiteral("%1 y %2 no pueden leerse de la misma columna.")
                    .arg(nombre(Dato(d)), nombre(Dato(e)));
        }
    }
    return QString();
}

QString ColumnasEntregas::valor(const QStringList &registro, Dato dato) const
{
    const int col = columna[size_t(dato)];
    // An unassigned value or a record too short for its column yields an empty text.
    return col >= 0 && col < registro.size() ? registro.at(col) : QString();
}
