/*
 * Turns CSV records into delivery rows as if each cell had been typed into the sheet. Every
 * character of a field goes through the ClaseCaracteres filter for its class, and the field is cut
 * at its limit; omitted or cut characters become Spanish warnings on the row. Before that, the
 * amount is normalised by ImporteCsv with one format decided for the whole column. teclearTodos
 * drops a header and blank rows. teclearFichero keeps every record but the header and records why
 * a row looks like no delivery.
 */
#include "TecleoEntregas.h"

#include "sheet/Importe.h"

#include <QHash>

namespace {

// Stored in the cache for a key the filter refuses, so refusals are remembered as well as answers.
constexpr char16_t kRechazada = 0xFFFF;

// The class filter answers the same for the same key, class and comma state:
// a file of thousands of rows asks it once per distinct character.
char16_t filtrar(char16_t tecla, ClaseCaracteres::Clase clase, const QString &texto)
{
    // The comma state enters the key only for the amount class; for every other class it stays 0,
    // so each key has one entry.
    const bool hayComa = clase == ClaseCaracteres::Clase::Importe && texto.contains(QLatin1Char(','));
    // The class sits from bit 20, the comma flag at bit 16 and the key in the low 16 bits. For
    // example, class value 1 with a comma and key 'A' (0x41) gives 0x110041.
    const quint32 clave = (quint32(clase) << 20) | (quint32(hayComa) << 16) | tecla;
    static QHash<quint32, char16_t> memoria;
    const auto hallada = memoria.constFind(clave);
    if (hallada != memoria.cend())
        return *hallada;
    QString permitidos;
    QString traduccion;
    ClaseCaracteres::textosDeClase(clase, texto, QString(), permitidos, traduccion);
    char16_t resultado = tecla;
    // TraducirTecla may replace the key with its translation in place; false means the key is
    // refused.
    if (!ClaseCaracteres::TraducirTecla(resultado, permitidos, traduccion))
        resultado = kRechazada;
    memoria.insert(clave, resultado);
    return resultado;
}

QString aviso(const QString &dato, int descartados, bool cortado, int limite)
{
    QStringList partes;
    if (descartados == 1)
        partes << QStringLiteral("se omite 1 carácter que el campo no admite");
    else if (descartados > 1)
        partes << QStringLiteral("se omiten %1 caracteres que el campo no admite").arg(descartados);
    if (cortado)
        partes << QStringLiteral("se corta a %1 caracteres").arg(limite);
    // Yields "dato: …" with the omissions first and the cut after, joined by " y ". It is empty
    // when nothing was omitted and nothing was cut.
    return partes.isEmpty() ? QString() : dato + QStringLiteral(": ") + partes.join(QStringLiteral(" y "));
}

} // namespace

QString TecleoEntregas::teclearCampo(const QString &texto, ClaseCaracteres::Clase clase, int limite, int *descartados,
                                     bool *cortado)
{
    // The counters are reset on every call, so the warning written after each field counts only
    // that field.
    QString campo;
    campo.reserve(std::min<qsizetype>(texto.size(), limite));
    *descartados = 0;
    *cortado = false;
    for (QChar c : texto) {
        // Line breaks and tabs inside a quoted cell are not text a field takes.
        if (c.unicode() < 32) {
            ++*descartados;
            continue;
        }
        const char16_t tecla = filtrar(c.unicode(), clase, campo);
        // A key that the filter translates into a control character is treated as refused.
        if (tecla == kRechazada || tecla < 32) {
            ++*descartados;
            continue;
        }
        // The limit is checked only once a character has been accepted, so characters after the
        // cut are neither examined nor counted. With limit 3, "abcd" gives "abc" with cortado set,
        // and "abc" alone is not cut.
        if (campo.size() >= limite) {
            *cortado = true;
            break;
        }
        campo.append(QChar(tecla));
    }
    return campo;
}

QString TecleoEntregas::limpiarNif(const QString &nif)
{
    QString t;
    t.reserve(nif.size());
    for (QChar c : nif) {
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && !c.isSpace())
            t.append(c);
    }
    // No N.I.F. has a letter second: "ES" before one is the country's code.
    if (t.size() > 2 && t.startsWith(QLatin1String("ES"), Qt::CaseInsensitive) && t.at(2).isLetterOrNumber()
        && t.size() - 2 >= 8)
        t.remove(0, 2);
    // "ES-12345678Z" gives "12345678Z". "ES1234" keeps its letters, because fewer than eight
    // characters follow them.
    return t;
}

QString TecleoEntregas::completarNif(const QString &nif)
{
    const QString t = nif.trimmed();
    // Left-pads with zeros; with a width of 9, "1234567Z" becomes "01234567Z". An empty N.I.F.
    // stays empty, and a longer one is not shortened.
    return t.isEmpty() ? t : t.rightJustified(ExemptDelivery::kAnchoNif, QLatin1Char('0'));
}

TecleoEntregas::Fila TecleoEntregas::teclear(const QStringList &registro, const ColumnasEntregas &columnas,
                                             ImporteCsv::Formato formato, const Limites &limites)
{
    using Clase = ClaseCaracteres::Clase;
    Fila fila;
    int descartados = 0;
    bool cortado = false;
    // Reads the counters left by the last teclearCampo call, so it must follow each field's call
    // and come before the next.
    const auto anotar = [&fila, &descartados, &cortado](ColumnasEntregas::Dato dato, int limite) {
        const QString a = aviso(ColumnasEntregas::nombre(dato), descartados, cortado, limite);
        if (!a.isEmpty())
            fila.avisos << a;
    };

    const QString nif = teclearCampo(limpiarNif(columnas.valor(registro, ColumnasEntregas::Nif)), Clase::General,
                                     limites.nif, &descartados, &cortado);
    anotar(ColumnasEntregas::Nif, limites.nif);
    fila.entrega.NifAdquiriente = completarNif(nif);
    // True when nothing is left once the N.I.F. has been cleaned and filtered.
    fila.sinNif = fila.entrega.NifAdquiriente.isEmpty();

    // Trimming again after filtering drops blanks that a cut left at the end.
    fila.entrega.NomAdquiriente = teclearCampo(columnas.valor(registro, ColumnasEntregas::Nombre).trimmed(),
                                               Clase::General, limites.nombre, &descartados, &cortado)
                                      .trimmed();
    anotar(ColumnasEntregas::Nombre, limites.nombre);

    // The position field takes no typing, only a code from the picker; the
    // code is held to what the picker's codes are made of all the same.
    fila.entrega.PosEst = teclearCampo(columnas.valor(registro, ColumnasEntregas::Posicion).trimmed(), Clase::General,
                                       limites.posicion, &descartados, &cortado)
                              .trimmed();
    anotar(ColumnasEntregas::Posicion, limites.posicion);

    QString importe;
    const QString celda = columnas.valor(registro, ColumnasEntregas::Importe).trimmed();
    if (!ImporteCsv::aTextoTecleado(celda, formato, &importe)) {
        fila.importeIlegible = true;
        fila.avisos << QStringLiteral("Importe: «%1» no es un importe; queda vacío").arg(celda);
        // After this, typing the empty text adds no warning, so the amount gets only the one just
        // added.
        importe.clear();
    }
    importe = teclearCampo(importe, Clase::Importe, limites.importe, &descartados, &cortado);
    anotar(ColumnasEntregas::Importe, limites.importe);
    fila.entrega.Importe = Importe::FormatearImporte(Importe::ValorImporte(importe));
    return fila;
}

QList<TecleoEntregas::Fila> TecleoEntregas::teclearTodos(const QList<QStringList> &registros, bool cabecera,
                                                         const ColumnasEntregas &columnas, const Limites &limites)
{
    QStringList importes;
    // With a header the first record is skipped both for the format and for the rows.
    const int primero = cabecera ? 1 : 0;
    importes.reserve(registros.size());
    for (int i = primero; i < registros.size(); ++i)
        importes << columnas.valor(registros.at(i), ColumnasEntregas::Importe);
    // Blank cells in the list leave the detection unchanged.
    const ImporteCsv::Formato formato = ImporteCsv::detectarFormato(importes);

    QList<Fila> filas;
    filas.reserve(registros.size());
    for (int i = primero; i < registros.size(); ++i) {
        const QStringList &r = registros.at(i);
        // Rows whose cells are all blank are dropped and produce no row.
        if (std::all_of(r.begin(), r.end(), [](const QString &c) { return c.trimmed().isEmpty(); }))
            continue;
        Fila f = teclear(r, columnas, formato, limites);
        // The 1-based number of the record in the file, counting the header: with a header, the
        // second record is row 2.
        f.registro = i + 1;
        filas.append(std::move(f));
    }
    return filas;
}

QList<TecleoEntregas::Fila> TecleoEntregas::teclearFichero(const QList<QStringList> &registros, int filaCabecera,
                                                           const ColumnasEntregas &columnas, const Limites &limites)
{
    const auto enBlanco = [](const QStringList &r) {
        return std::all_of(r.begin(), r.end(), [](const QString &c) { return c.trimmed().isEmpty(); });
    };
    // Checked in order, so a blank row above the header is called blank rather than title.
    // filaCabecera is -1 when there is no header; then no row is a title and none is a repeated
    // header.
    const auto motivo = [&](int i) -> QString {
        const QStringList &r = registros.at(i);
        if (enBlanco(r))
            return QStringLiteral("fila en blanco");
        if (i < filaCabecera)
            return QStringLiteral("título, encima de la cabecera");
        if (filaCabecera >= 0 && ColumnasEntregas::esCabecera(r))
            return QStringLiteral("cabecera repetida");
        if (ColumnasEntregas::esTotal(r, columnas))
            return QStringLiteral("fila de totales");
        return QString();
    };

    // The header's entry stays empty and is never read.
    QList<QString> motivos(registros.size());
    QStringList importes;
    importes.reserve(registros.size());
    for (int i = 0; i < registros.size(); ++i) {
        if (i == filaCabecera)
            continue;
        motivos[i] = motivo(i);
        if (motivos.at(i).isEmpty())
            importes << columnas.valor(registros.at(i), ColumnasEntregas::Importe);
    }
    // The amounts of the deliveries alone tell their format: a total's may be wider.
    const ImporteCsv::Formato formato = ImporteCsv::detectarFormato(importes);

    QList<Fila> filas;
    filas.reserve(registros.size());
    for (int i = 0; i < registros.size(); ++i) {
        if (i == filaCabecera)
            continue;
        // Typed all the same: the user may bring in what looked like no delivery.
        const bool blanca = motivos.at(i) == QLatin1String("fila en blanco");
        // This test depends on the exact text returned by motivo for blank rows; the two must
        // change together. A blank row gets an empty Fila, marked without N.I.F.
        Fila f = blanca ? Fila() : teclear(registros.at(i), columnas, formato, limites);
        f.sinNif = f.sinNif || blanca;
        f.noEsEntrega = motivos.at(i);
        f.registro = i + 1;
        filas.append(std::move(f));
    }
    return filas;
}
