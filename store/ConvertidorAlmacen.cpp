/*
 * Rewrites a store of old 237-byte declaration headers in the current 252-byte layout. examinar
 * reads the declarations file as old records and judges the stamp of its first active record.
 * convertir then takes one of three ways. When every record is whole, it converts them all. When
 * the file reads better as current records, it leaves the files alone. Otherwise it keeps dated
 * copies and converts only the whole records. Surviving declarations are numbered again from 1,
 * and each delivery slot's owner id is rewritten to match. Both files are replaced in one write
 * through the store's conversion writer.
 */
#include "ConvertidorAlmacen.h"

#include "base/CarpetaPrograma.h"
#include "base/Programa.h"
#include "base/Reloj.h"
#include "sheet/CampoFijo.h"
#include "sheet/Cp1252.h"
#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"
#include "store/AlmacenDeclaraciones.h"
#include "store/EscrituraSegura.h"
#include "store/FicheroRegistros.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cerrno>

namespace {

constexpr int kNueva = DeclarationHeader::kLongitud;
constexpr int kAntigua = ConvertidorAlmacen::kLongitudAntigua;

bool enOrden(const FicheroRegistros &fichero, int numero)
{
    // A record is whole only when it is valid and its mark is a space (active) or an asterisk
    // (kept but skipped); any other first byte means the bytes are not a header.
    if (fichero.estado(numero) != FicheroRegistros::Estado::Valido)
        return false;
    const char marca = fichero.datos(numero)[0];
    return marca == ' ' || marca == '*';
}

// Headers in good order when the file is read as records of `longitud`.
int cuantosEnOrden(const QByteArray &contenido, int longitud)
{
    const FicheroRegistros fichero(longitud, contenido);
    int n = 0;
    for (int k = 1; k <= fichero.cantidad(); ++k)
        n += enOrden(fichero, k) ? 1 : 0;
    return n;
}

bool todoEnOrden(const QByteArray &contenido, int longitud)
{
    // An empty file has zero whole records out of zero, so it counts as all in order.
    return cuantosEnOrden(contenido, longitud) == FicheroRegistros(longitud, contenido).cantidad();
}

QByteArray registroNuevo(const char *antiguo)
{
    // Layout traced: byte 0 is the mark, 1..3 are copied, 4..11 take the program version padded to
    // 8, 12..15 take the exercise, 16..30 stay blank for the new fields, 31..249 take the old data
    // and 250..251 end the record, 252 bytes in all.
    QByteArray nuevo(kNueva, ' ');
    nuevo[0] = antiguo[0];
    nuevo.replace(1, 3, antiguo + 1, 3);
    nuevo.replace(4, 8, CampoFijo::ajustar(Programa::VersionPrograma(), 8).toLatin1());
    nuevo.replace(12, 4, QByteArray::number(Programa::EjercicioVersion));
    // From the administration code to the print date the old fields keep
    // their order and widths; the three new fields before them push them 15
    // bytes on (old 16..234 to new 31..249).
    nuevo.replace(31, 219, antiguo + 16, 219);
    nuevo.replace(250, 2, "\r\n", 2);
    return nuevo;
}

} // namespace

ConvertidorAlmacen::ConvertidorAlmacen(QString carpeta)
    : m_carpeta(std::move(carpeta))
{
}

QString ConvertidorAlmacen::ruta(const QString &fichero) const
{
    // The file name is appended to the folder as is, so a given folder must end with its
    // separator.
    return (m_carpeta.isEmpty() ? CarpetaPrograma::datos() : m_carpeta) + fichero;
}

bool ConvertidorAlmacen::sello(const QByteArray &contenido, QByteArray *campo)
{
    // Walks the lines, dropping a trailing CR, and takes bytes 4..11 of the first line whose first
    // byte, trimmed, is not an asterisk; a blank mark trims to empty, so active records qualify.
    qsizetype desde = 0;
    while (desde < contenido.size()) {
        qsizetype fin = contenido.indexOf('\n', desde);
        if (fin < 0)
            fin = contenido.size();
        QByteArray linea = contenido.mid(desde, fin - desde);
        if (linea.endsWith('\r'))
            linea.chop(1);
        desde = fin + 1;
        if (linea.left(1).trimmed() != "*") {
            *campo = linea.mid(4, 8);
            return true;
        }
    }
    return false;
}

ConvertidorAlmacen::Accion ConvertidorAlmacen::decidir(const QByteArray &campo)
{
    // Releases stamp major.minor.revision, compared as numbers: in text
    // order 10.0.0 would come before 2.1.4.
    static const QRegularExpression patron(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})(?:\\.(\\d{1,3}))?$"));
    if (const auto m = patron.match(QString::fromLatin1(campo).trimmed()); m.hasMatch()) {
        // A missing revision captures empty, and toInt gives 0. Examples: "2.1.3" is {2,1,3},
        // below 2.1.4 and above 2.1.1, so Avisar; "2.1" is {2,1,0}, so Convertir; "10.0.0" is
        // Ninguna.
        const Version version{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
        if (version >= Version{2, 1, 4})
            return Accion::Ninguna;
        return version > Version{2, 1, 1} ? Accion::Avisar : Accion::Convertir;
    }
    // Any other stamp is judged as the earlier program judged every stamp:
    // its first five characters as text, and without their dots.
    const QString sellado = QString::fromLatin1(campo.left(5)).trimmed();
    const QString codigo = QString(sellado).remove(QLatin1Char('.')).left(3);
    if (codigo.isEmpty() || sellado >= QLatin1String("2.1.4"))
        return Accion::Ninguna;
    return codigo > QLatin1String("211") ? Accion::Avisar : Accion::Convertir;
}

ConvertidorAlmacen::Accion ConvertidorAlmacen::examinar(QByteArray *antiguo) const
{
    antiguo->clear();
    const QString declaraciones = ruta(AlmacenDeclaraciones::kDeclaraciones);
    if (!QFileInfo::exists(declaraciones))
        return Accion::Ninguna;
    FicheroRegistros fichero(kAntigua);
    // An unreadable store is reported by each operation that needs it.
    if (FicheroRegistros::leer(declaraciones, kAntigua, fichero) != 0)
        return Accion::Ninguna;
    QByteArray campo;
    const Accion accion = sello(fichero.contenido(), &campo) ? decidir(campo) : Accion::Ninguna;
    // The bytes are handed out only when something is to be done, so an empty buffer always goes
    // with Ninguna.
    if (accion != Accion::Ninguna)
        *antiguo = fichero.contenido();
    return accion;
}

ConvertidorAlmacen::Conversion ConvertidorAlmacen::convertir(const QByteArray &antiguo) const
{
    Conversion hecha;
    // Counting whole records at both lengths tells a current store under an old stamp from a
    // damaged old one. It is taken as current only when more records look whole at 252 bytes than
    // at 237. If no branch succeeds, the result keeps its default, SinConvertir.
    if (todoEnOrden(antiguo, kAntigua)) {
        if (convertirRegistros(antiguo, nullptr, nullptr))
            hecha.desenlace = Desenlace::Convertido;
    } else if (cuantosEnOrden(antiguo, kNueva) > cuantosEnOrden(antiguo, kAntigua)) {
        // Records of the current layout under an old stamp: nothing to
        // convert, and the store reads as it is.
        hecha.desenlace = Desenlace::ActualBajoSelloViejo;
    } else if (convertirDanado(antiguo, &hecha)) {
        hecha.desenlace = Desenlace::ConvertidoConDanos;
    }
    return hecha;
}

QString ConvertidorAlmacen::copiaFechada(const QString &fichero) const
{
    const QString base = QFileInfo(fichero).completeBaseName() + QStringLiteral("-copia-")
        + Reloj::ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString extension = QStringLiteral(".") + QFileInfo(fichero).suffix();
    // Tries the dated name, then -2 up to -99. Only an existing file (EEXIST) moves on to the next
    // name; any other failure gives up with an empty name.
    for (int intento = 1; intento < 100; ++intento) {
        const QString nombre = base + (intento > 1 ? QStringLiteral("-%1").arg(intento) : QString()) + extension;
        const int fallo = EscrituraSegura::copiar(ruta(fichero), ruta(nombre));
        if (fallo == 0)
            return nombre;
        if (fallo != EEXIST)
            break;
    }
    return {};
}

bool ConvertidorAlmacen::convertirDanado(const QByteArray &antiguo, Conversion *hecha) const
{
    QStringList copias;
    // Copies already made are removed again when a later copy fails or the conversion fails.
    auto quitarCopias = [&] {
        for (const QString &c : copias)
            QFile::remove(ruta(c));
    };
    for (const QString &fichero : {AlmacenDeclaraciones::kDeclaraciones, AlmacenDeclaraciones::kEntregas}) {
        if (!QFileInfo::exists(ruta(fichero)))
            continue;
        const QString copia = copiaFechada(fichero);
        if (copia.isEmpty()) {
            quitarCopias();
            return false;
        }
        copias << copia;
    }
    if (!convertirRegistros(antiguo, &hecha->apartados, &hecha->convertidas)) {
        // Nothing was replaced: the copies would only repeat the files.
        quitarCopias();
        hecha->apartados.clear();
        hecha->convertidas = 0;
        return false;
    }
    hecha->copias = copias;
    return true;
}

bool ConvertidorAlmacen::convertirRegistros(const QByteArray &antiguo, QList<int> *apartados, int *convertidas) const
{
    const FicheroRegistros viejo(kAntigua, antiguo);
    QByteArray nuevo;
    // Keys and values are decimal text, so they match the trimmed owner field of a slot directly.
    // Example: record 1 marked "*" and records 2 and 3 active map 2 to 1 and 3 to 2.
    QHash<QByteArray, QByteArray> numeros; // old record number -> new one
    for (int k = 1; k <= viejo.cantidad(); ++k) {
        // Anything but a whole, well-formed old record would be converted
        // into nonsense.
        if (!enOrden(viejo, k)) {
            if (!apartados)
                return false;
            apartados->append(k);
            continue;
        }
        // Whole records marked "*" are dropped without being counted as set aside.
        if (viejo.datos(k)[0] != ' ')
            continue;
        nuevo += registroNuevo(viejo.datos(k));
        numeros.insert(QByteArray::number(k), QByteArray::number(numeros.size() + 1));
    }
    if (convertidas)
        *convertidas = int(numeros.size());

    const QString declaraciones = ruta(AlmacenDeclaraciones::kDeclaraciones);
    const QString entregas = ruta(AlmacenDeclaraciones::kEntregas);
    QList<EscrituraSegura::Fichero> ficheros{{declaraciones, nuevo}};

    FicheroRegistros huecos(ExemptDelivery::kLongitud);
    // A deliveries file that cannot be read stops the conversion before either file is written.
    if (FicheroRegistros::leer(entregas, ExemptDelivery::kLongitud, huecos) != 0)
        return false;
    if (QFileInfo::exists(entregas)) {
        // Slots owned by a declaration that got no new number are overwritten with an empty
        // delivery, encoded in CP1252 like the file.
        const QByteArray libre = Cp1252::codificar(ExemptDelivery().texto());
        for (int k = 1; k <= huecos.cantidad(); ++k) {
            // Slots that do not read as whole records are left byte for byte.
            if (huecos.estado(k) != FicheroRegistros::Estado::Valido)
                continue;
            const QByteArray dueno = QByteArray(huecos.datos(k), ExemptDelivery::kAnchoId).trimmed();
            if (dueno.isEmpty())
                continue;
            // Rows of dropped declarations would otherwise fall to whichever
            // declaration now bears their old number.
            const auto it = numeros.constFind(dueno);
            if (it == numeros.constEnd()) {
                huecos.sustituir(k, libre);
                continue;
            }
            QByteArray slot = huecos.registro(k);
            // Only the owner id is rewritten, left-justified and space-padded to its width; the
            // rest of the slot is kept.
            slot.replace(0, ExemptDelivery::kAnchoId, it.value().leftJustified(ExemptDelivery::kAnchoId, ' '));
            huecos.sustituir(k, slot);
        }
        ficheros.append({entregas, huecos.contenido()});
    }
    // Both files go to a single write call, and only a zero result counts as success.
    return AlmacenDeclaraciones(m_carpeta).conversion().escribir(ficheros) == 0;
}
