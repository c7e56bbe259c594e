#include "LectorCsv.h"

#include "sheet/Cp1252.h"

#include <QFile>
#include <QStringDecoder>

#include <csv.h>

#include <algorithm>
#include <map>

namespace {

const QString kGuardarComoCsv =
    QStringLiteral("Guárdelo desde la hoja de cálculo como «CSV (delimitado por punto y coma)» e inténtelo de nuevo.");

struct Partidor
{
    QList<QList<QByteArray>> *registros = nullptr;
    QList<QByteArray> actual;
    qsizetype maximo = -1;
};

void alCampo(void *datos, size_t largo, void *estado)
{
    auto *p = static_cast<Partidor *>(estado);
    p->actual.append(QByteArray(static_cast<const char *>(datos), qsizetype(largo)));
}

void alRegistro(int, void *estado)
{
    auto *p = static_cast<Partidor *>(estado);
    p->registros->append(std::move(p->actual));
    p->actual.clear();
}

// libcsv trims blanks and tabs around unquoted fields; with the tab as
// separator only the blank may go.
int soloBlanco(unsigned char c)
{
    return c == ' ';
}

bool vacio(const QList<QByteArray> &registro)
{
    return std::all_of(registro.begin(), registro.end(), [](const QByteArray &c) { return c.trimmed().isEmpty(); });
}

// How well `separador` splits the first records: the share of them that have
// the usual number of fields, and that number. -1 when it breaks the quoting.
double acuerdo(const QByteArray &bytes, char separador, int *columnas)
{
    QList<QList<QByteArray>> muestra;
    if (!LectorCsv::partir(bytes, separador, muestra, 200))
        return -1;
    std::map<qsizetype, int> cuentas;
    int total = 0;
    for (const auto &r : std::as_const(muestra)) {
        if (vacio(r))
            continue;
        ++cuentas[r.size()];
        ++total;
    }
    if (total == 0)
        return -1;
    const auto moda = std::max_element(cuentas.begin(), cuentas.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    *columnas = int(moda->first);
    return double(moda->second) / total;
}

} // namespace

bool LectorCsv::partir(const QByteArray &bytes, char separador, QList<QList<QByteArray>> &registros,
                       qsizetype maximo)
{
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return false;
    csv_set_delim(&parser, static_cast<unsigned char>(separador));
    if (separador == '\t')
        csv_set_space_func(&parser, soloBlanco);
    Partidor estado;
    estado.registros = &registros;
    estado.maximo = maximo;
    constexpr qsizetype kTrozo = 64 * 1024;
    bool bien = true;
    for (qsizetype desde = 0; desde < bytes.size(); desde += kTrozo) {
        const qsizetype largo = std::min(kTrozo, bytes.size() - desde);
        if (csv_parse(&parser, bytes.constData() + desde, size_t(largo), alCampo, alRegistro, &estado) !=
            size_t(largo)) {
            bien = false;
            break;
        }
        // A sample: the rest of the file does not change the answer.
        if (maximo >= 0 && registros.size() >= maximo) {
            csv_free(&parser);
            return true;
        }
    }
    if (bien && csv_fini(&parser, alCampo, alRegistro, &estado) != 0)
        bien = false;
    if (bien && csv_error(&parser) != CSV_SUCCESS)
        bien = false;
    csv_free(&parser);
    return bien;
}

LecturaCsv LectorCsv::leerFichero(const QString &ruta)
{
    LecturaCsv lectura;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        lectura.error = QStringLiteral("No se puede abrir el fichero. Compruebe que existe y que tiene permiso para leerlo.");
        return lectura;
    }
    if (fichero.size() > kTamanoMaximo) {
        lectura.error = QStringLiteral("El fichero es demasiado grande para ser una relación de entregas.");
        return lectura;
    }
    const QByteArray bytes = fichero.readAll();
    if (fichero.error() != QFileDevice::NoError) {
        lectura.error = QStringLiteral("No se ha podido leer el fichero entero: el disco o la unidad ha fallado.");
        return lectura;
    }
    return leer(bytes);
}

LecturaCsv LectorCsv::leer(const QByteArray &original)
{
    LecturaCsv lectura;
    QByteArray bytes = original;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        lectura.codificacion = LecturaCsv::Codificacion::Utf8ConBom;
        bytes.remove(0, 3);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // What some spreadsheets call "Unicode text": read as UTF-8 from here.
        const auto de = bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        QStringDecoder decodificar(de);
        const QString texto = decodificar(bytes.mid(2));
        if (decodificar.hasError()) {
            lectura.error = QStringLiteral("El fichero está dañado: su texto no se puede leer. ") + kGuardarComoCsv;
            return lectura;
        }
        bytes = texto.toUtf8();
        lectura.codificacion = LecturaCsv::Codificacion::Utf16ConBom;
    } else {
        QStringDecoder utf8(QStringConverter::Utf8);
        (void)QString(utf8(bytes));
        lectura.codificacion =
            utf8.hasError() ? LecturaCsv::Codificacion::Windows1252 : LecturaCsv::Codificacion::Utf8;
    }

    // Blank rows of a spreadsheet still come out as separators and quotes.
    const bool nada = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == ',' || c == '"';
    });
    if (nada) {
        lectura.error = QStringLiteral("El fichero está vacío: no contiene ninguna entrega.");
        return lectura;
    }
    if (bytes.contains('\0')) {
        lectura.error = QStringLiteral("El fichero no es un fichero de texto CSV. ") + kGuardarComoCsv;
        return lectura;
    }

    // Ties go to the separator spreadsheets use in Spain, then the tab:
    // "1.234,56" split on commas would otherwise look like two columns. A
    // file of one column keeps the first separator that reads it.
    char elegido = 0;
    char unaColumna = 0;
    double mejor = -1;
    for (char candidato : {';', '\t', ','}) {
        int columnas = 0;
        const double a = acuerdo(bytes, candidato, &columnas);
        if (a < 0)
            continue;
        if (columnas < 2) {
            if (unaColumna == 0)
                unaColumna = candidato;
        } else if (a > mejor) {
            mejor = a;
            elegido = candidato;
        }
    }
    if (elegido == 0)
        elegido = unaColumna;

    QList<QList<QByteArray>> crudos;
    if (elegido == 0 || !partir(bytes, elegido, crudos)) {
        lectura.error = QStringLiteral("El fichero está dañado: tiene comillas sin cerrar o mal colocadas. ") +
                        kGuardarComoCsv;
        return lectura;
    }
    lectura.separador = QLatin1Char(elegido);
    const bool windows = lectura.codificacion == LecturaCsv::Codificacion::Windows1252;
    lectura.registros.reserve(crudos.size());
    for (const auto &r : std::as_const(crudos)) {
        QStringList campos;
        campos.reserve(r.size());
        for (const QByteArray &c : r)
            campos.append(windows ? Cp1252::decodificar(c) : QString::fromUtf8(c));
        lectura.columnas = std::max(lectura.columnas, int(campos.size()));
        lectura.registros.append(std::move(campos));
    }
    const bool todoVacio = std::all_of(crudos.begin(), crudos.end(), vacio);
    if (todoVacio) {
        lectura.registros.clear();
        lectura.error = QStringLiteral("El fichero está vacío: no contiene ninguna entrega.");
    }
    return lectura;
}
