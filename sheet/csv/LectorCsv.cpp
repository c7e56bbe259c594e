#include "LectorCsv.h"

#include "sheet/Cp1252.h"
#include "sheet/FormatoEspanol.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>

#include <csv.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

const QString kGuardarComoCsv =
    QStringLiteral("Guárdelo desde la hoja de cálculo como «CSV (delimitado por punto y coma)» e inténtelo de nuevo.");
const QString kDanado =
    QStringLiteral("El fichero está dañado: tiene comillas sin cerrar o mal colocadas. ") + kGuardarComoCsv;
const QString kVacio = QStringLiteral("El fichero está vacío: no contiene ninguna entrega.");
const QString kCancelada = QStringLiteral("Se ha cancelado la lectura del fichero.");

constexpr qint64 kTrozo = 64 * 1024;
// Records enough to tell how a separator splits the file.
constexpr int kMuestra = 200;

QString cantidad(qint64 n)
{
    return FormatoEspanol::numero(double(n), 0, true);
}

bool blanco(QByteArrayView campo)
{
    return std::all_of(campo.begin(), campo.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; });
}

// The file's text from its start, past any byte order mark, in pieces; as
// UTF-8 when it is UTF-16: the separators and the quote are then the same
// byte in every encoding read here.
class Fuente
{
public:
    Fuente(QIODevice &entrada, qint64 inicio, std::optional<QStringConverter::Encoding> utf16)
        : m_entrada(entrada)
        , m_inicio(inicio)
        , m_utf16(utf16)
    {
    }

    bool rebobinar()
    {
        m_leidos = 0;
        if (m_utf16)
            m_decodificador = QStringDecoder(*m_utf16);
        return m_entrada.seek(m_inicio);
    }

    // Empty at the end of the file, or when it could not be read (fallo()).
    QByteArray siguiente()
    {
        QByteArray trozo = m_entrada.read(kTrozo);
        if (trozo.isEmpty()) {
            m_fallo = !m_entrada.atEnd();
            return trozo;
        }
        m_leidos += trozo.size();
        if (!m_utf16)
            return trozo;
        const QString texto = m_decodificador(trozo);
        if (m_decodificador.hasError())
            m_utf16Danado = true;
        return texto.toUtf8();
    }

    qint64 leidos() const { return m_leidos; }
    bool fallo() const { return m_fallo; }
    bool utf16Danado() const { return m_utf16Danado; }

private:
    QIODevice &m_entrada;
    qint64 m_inicio;
    std::optional<QStringConverter::Encoding> m_utf16;
    QStringDecoder m_decodificador;
    qint64 m_leidos = 0;
    bool m_fallo = false;
    bool m_utf16Danado = false;
};

// What a first look at the whole file finds, without keeping any of it.
struct Examen
{
    bool utf8 = true;
    bool nada = true;
    bool nulo = false;
};

// libcsv trims blanks and tabs around unquoted fields; with the tab as
// separator only the blank may go.
int soloBlanco(unsigned char c)
{
    return c == ' ';
}

// A libcsv parser for one separator, freed with the object.
class Partidor
{
public:
    explicit Partidor(char separador)
    {
        m_bien = csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI) == 0;
        if (!m_bien)
            return;
        csv_set_delim(&m_parser, static_cast<unsigned char>(separador));
        if (separador == '\t')
            csv_set_space_func(&m_parser, soloBlanco);
    }
    ~Partidor()
    {
        if (m_bien)
            csv_free(&m_parser);
    }
    Partidor(const Partidor &) = delete;
    Partidor &operator=(const Partidor &) = delete;

    template<typename Estado>
    bool partir(const QByteArray &trozo, Estado &estado)
    {
        return m_bien
               && csv_parse(&m_parser, trozo.constData(), size_t(trozo.size()), &Estado::alCampo, &Estado::alRegistro,
                            &estado)
                      == size_t(trozo.size());
    }
    template<typename Estado>
    bool terminar(Estado &estado)
    {
        return m_bien && csv_fini(&m_parser, &Estado::alCampo, &Estado::alRegistro, &estado) == 0
               && csv_error(&m_parser) == CSV_SUCCESS;
    }
    // The field being gathered: libcsv keeps it whole until it ends.
    size_t campoEnCurso() const { return m_parser.entry_pos; }

private:
    csv_parser m_parser{};
    bool m_bien = false;
};

// Counts the fields of the first records and whether they hold anything.
struct Muestra
{
    QList<int> campos;
    int actual = 0;
    bool vacio = true;
    std::map<int, int> cuentas;
    int noVacios = 0;

    static void alCampo(void *datos, size_t largo, void *estado)
    {
        auto *m = static_cast<Muestra *>(estado);
        ++m->actual;
        if (!blanco(QByteArrayView(static_cast<const char *>(datos), qsizetype(largo))))
            m->vacio = false;
    }
    static void alRegistro(int, void *estado)
    {
        auto *m = static_cast<Muestra *>(estado);
        if (!m->vacio) {
            ++m->cuentas[m->actual];
            ++m->noVacios;
        }
        m->campos << m->actual;
        m->actual = 0;
        m->vacio = true;
    }
};

// How well `separador` splits the first records: the share of them that have
// the usual number of fields, and that number. -1 when it breaks the quoting.
double acuerdo(Fuente &fuente, char separador, int *columnas)
{
    if (!fuente.rebobinar())
        return -1;
    Partidor partidor(separador);
    Muestra muestra;
    bool entera = true;
    while (muestra.campos.size() < kMuestra) {
        const QByteArray trozo = fuente.siguiente();
        if (trozo.isEmpty()) {
            entera = partidor.terminar(muestra);
            break;
        }
        if (!partidor.partir(trozo, muestra))
            return -1;
        // A field longer than any row: the reading will say so; the sample ends here.
        if (partidor.campoEnCurso() > size_t(LectorCsv::kLargoMaximoRegistro))
            break;
    }
    if (!entera || fuente.fallo() || muestra.noVacios == 0)
        return -1;
    const auto moda = std::max_element(muestra.cuentas.begin(), muestra.cuentas.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    *columnas = moda->first;
    return double(moda->second) / muestra.noVacios;
}

// The records themselves, each field as text as soon as it is read.
struct Recogida
{
    enum class Parada { Ninguna, Largo, Muchos };

    QList<QStringList> *registros = nullptr;
    bool windows = false;
    QStringList actual;
    qsizetype bytes = 0;
    bool vacio = true;
    int noVacios = 0;
    int columnas = 0;
    bool todoVacio = true;
    Parada parada = Parada::Ninguna;

    static void alCampo(void *datos, size_t largo, void *estado)
    {
        auto *r = static_cast<Recogida *>(estado);
        if (r->parada != Parada::Ninguna)
            return;
        r->bytes += qsizetype(largo) + 1;
        if (r->bytes > LectorCsv::kLargoMaximoRegistro) {
            r->parada = Parada::Largo;
            return;
        }
        const QByteArrayView campo(static_cast<const char *>(datos), qsizetype(largo));
        if (!blanco(campo))
            r->vacio = false;
        r->actual.append(r->windows ? Cp1252::decodificar(campo) : QString::fromUtf8(campo));
    }
    static void alRegistro(int, void *estado)
    {
        auto *r = static_cast<Recogida *>(estado);
        if (r->parada != Parada::Ninguna)
            return;
        if (!r->vacio && ++r->noVacios > LectorCsv::kRegistrosMaximos) {
            r->parada = Parada::Muchos;
            return;
        }
        r->todoVacio = r->todoVacio && r->vacio;
        r->columnas = std::max(r->columnas, int(r->actual.size()));
        r->registros->append(std::move(r->actual));
        r->actual = QStringList();
        r->bytes = 0;
        r->vacio = true;
    }
};

} // namespace

LecturaCsv LectorCsv::leerFichero(const QString &ruta, const Progreso &progreso)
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
    return leerDe(fichero, progreso);
}

LecturaCsv LectorCsv::leer(const QByteArray &bytes)
{
    QBuffer memoria;
    memoria.setData(bytes);
    memoria.open(QIODevice::ReadOnly);
    return leerDe(memoria, {});
}

LecturaCsv LectorCsv::leerDe(QIODevice &entrada, const Progreso &progreso)
{
    LecturaCsv lectura;
    const QString fallo = QStringLiteral("No se ha podido leer el fichero entero: el disco o la unidad ha fallado.");
    // The first look and the reading each count for half of the way.
    const qint64 total = 2 * std::max<qint64>(1, entrada.size());
    const auto seguir = [&progreso, total](qint64 hechos) { return !progreso || progreso(hechos, total); };
    const auto cancelar = [&lectura] {
        lectura = LecturaCsv();
        lectura.cancelada = true;
        lectura.error = kCancelada;
        return lectura;
    };

    const QByteArray marca = entrada.peek(3);
    qint64 inicio = 0;
    std::optional<QStringConverter::Encoding> utf16;
    if (marca.startsWith("\xEF\xBB\xBF")) {
        lectura.codificacion = LecturaCsv::Codificacion::Utf8ConBom;
        inicio = 3;
    } else if (marca.startsWith("\xFF\xFE") || marca.startsWith("\xFE\xFF")) {
        // What some spreadsheets call "Unicode text": read as UTF-8 from here.
        utf16 = marca.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        lectura.codificacion = LecturaCsv::Codificacion::Utf16ConBom;
        inicio = 2;
    }
    Fuente fuente(entrada, inicio, utf16);

    // A first look at the whole file: its encoding, and whether it is text at all.
    Examen examen;
    QStringDecoder utf8(QStringConverter::Utf8);
    if (!fuente.rebobinar()) {
        lectura.error = fallo;
        return lectura;
    }
    for (QByteArray trozo = fuente.siguiente(); !trozo.isEmpty(); trozo = fuente.siguiente()) {
        // Blank rows of a spreadsheet still come out as separators and quotes.
        if (examen.nada)
            examen.nada = std::all_of(trozo.begin(), trozo.end(), [](char c) {
                return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == ',' || c == '"';
            });
        examen.nulo = examen.nulo || trozo.contains('\0');
        if (!utf16 && inicio == 0 && examen.utf8) {
            (void)QString(utf8(trozo));
            examen.utf8 = !utf8.hasError();
        }
        if (!seguir(fuente.leidos()))
            return cancelar();
    }
    if (fuente.fallo()) {
        lectura.error = fallo;
        return lectura;
    }
    if (fuente.utf16Danado()) {
        lectura.error = QStringLiteral("El fichero está dañado: su texto no se puede leer. ") + kGuardarComoCsv;
        return lectura;
    }
    if (!utf16 && inicio == 0)
        lectura.codificacion = examen.utf8 ? LecturaCsv::Codificacion::Utf8 : LecturaCsv::Codificacion::Windows1252;
    if (examen.nada) {
        lectura.error = kVacio;
        return lectura;
    }
    if (examen.nulo) {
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
        const double a = acuerdo(fuente, candidato, &columnas);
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
    if (elegido == 0 || !fuente.rebobinar()) {
        lectura.error = kDanado;
        return lectura;
    }
    lectura.separador = QLatin1Char(elegido);

    Partidor partidor(elegido);
    Recogida recogida;
    recogida.registros = &lectura.registros;
    recogida.windows = lectura.codificacion == LecturaCsv::Codificacion::Windows1252;
    bool bien = true;
    for (;;) {
        const QByteArray trozo = fuente.siguiente();
        if (trozo.isEmpty()) {
            bien = !fuente.fallo() && partidor.terminar(recogida);
            break;
        }
        if (!partidor.partir(trozo, recogida)) {
            bien = false;
            break;
        }
        // A quote left open gathers the rest of the file into one field.
        if (recogida.parada == Recogida::Parada::Ninguna
            && qsizetype(partidor.campoEnCurso()) + recogida.bytes > kLargoMaximoRegistro)
            recogida.parada = Recogida::Parada::Largo;
        if (recogida.parada != Recogida::Parada::Ninguna)
            break;
        if (!seguir(total / 2 + fuente.leidos()))
            return cancelar();
    }
    const qsizetype fila = lectura.registros.size() + 1;
    switch (recogida.parada) {
    case Recogida::Parada::Largo:
        lectura = LecturaCsv();
        lectura.error = QStringLiteral("La fila %1 del fichero ocupa más de %2 caracteres, más que cualquier entrega: "
                                       "no parece una relación de entregas. ")
                            .arg(cantidad(fila), cantidad(kLargoMaximoRegistro)) +
                        kGuardarComoCsv;
        return lectura;
    case Recogida::Parada::Muchos:
        lectura = LecturaCsv();
        lectura.error = QStringLiteral("El fichero tiene más de %1 filas y una declaración admite como mucho %2 "
                                       "entregas exentas: no se ha leído entero. Divídalo en ficheros más pequeños "
                                       "o compruebe que ha elegido el fichero de las entregas.")
                            .arg(cantidad(kRegistrosMaximos), cantidad(VectorEntregas::kMaxFilas));
        return lectura;
    case Recogida::Parada::Ninguna:
        break;
    }
    if (!bien) {
        lectura = LecturaCsv();
        lectura.error = fuente.fallo() ? fallo : kDanado;
        return lectura;
    }
    lectura.columnas = recogida.columnas;
    if (recogida.todoVacio) {
        lectura.registros.clear();
        lectura.error = kVacio;
    }
    return lectura;
}
