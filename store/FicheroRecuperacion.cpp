/*
 * Keeps a crash copy of the declaration being edited in one file, and decides when it is read back
 * whether it still holds unsaved work. serializar() and escribir() lay it out as an opening line,
 * then the header as stored, the header as edited, and one fixed-width record per row. The opening
 * holds the id, the row count, the time written, a digest of the stored rows the edit began from,
 * and a digest over that and the rest. escribir() builds a whole new copy beside the file and
 * renames it in only once it is synced. leer() first lets ordenar() settle copies a crash left
 * beside it, then interpretar() checks every length, digest and line end before decoding, and a
 * valid copy is finally weighed against AlmacenDeclaraciones.
 */
#include "FicheroRecuperacion.h"

#include "base/CarpetaPrograma.h"
#include "base/Reloj.h"
#include "sheet/Cp1252.h"
#include "sheet/VectorEntregas.h"
#include "store/AlmacenDeclaraciones.h"
#include "store/EscrituraSegura.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kCabecera = DeclarationHeader::kLongitud;
constexpr int kEntrega = ExemptDelivery::kLongitud;
// Fourteen characters, the width apertura() pads the time to and interpretar() reads back.
const QString kFormatoHora = QStringLiteral("yyyyMMddHHmmss");

QByteArray nativa(const QString &ruta)
{
    return QFile::encodeName(ruta);
}

int error()
{
    return errno != 0 ? errno : EIO;
}

// lstat() does not follow links, so a symbolic link is never taken for a file, even one pointing
// at a regular file.
bool esFichero(const QString &ruta)
{
    struct stat st;
    return ::lstat(nativa(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QByteArray resumen(const QByteArray &cuerpo)
{
    // MD5 as lower-case hex, 32 characters: the width of each digest in the opening.
    return QCryptographicHash::hash(cuerpo, QCryptographicHash::Md5).toHex();
}

bool terminaEnFinRegistro(const QByteArray &bytes, qsizetype fin)
{
    // Callers pass a `fin` of at least 2 that lies within `bytes`. Every record of the copy ends
    // in CR LF, so checking each expected boundary catches a shifted or cut record.
    return bytes.at(fin - 2) == '\r' && bytes.at(fin - 1) == '\n';
}

// A number of the opening: digits only, blank-padded as the store writes them.
int numero(const QByteArray &campo, bool *ok)
{
    // Surrounding blanks are dropped, so "12   " reads 12. An empty or non-digit field clears
    // `*ok`, which is only ever cleared, so one bad field spoils the whole opening.
    const QByteArray t = campo.trimmed();
    bool bien = !t.isEmpty();
    for (const char c : t)
        bien = bien && c >= '0' && c <= '9';
    *ok = *ok && bien;
    return bien ? t.toInt() : 0;
}

// The same rows, whoever owns them.
bool mismasFilas(const QList<ExemptDelivery> &a, const QList<ExemptDelivery> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Copies, so the owners can be blanked without touching the caller's lists: rows read from
        // a copy have their owner cleared, while stored rows may carry one.
        ExemptDelivery x = a[i];
        ExemptDelivery y = b[i];
        x.IdDeclaracion.clear();
        y.IdDeclaracion.clear();
        if (!(x == y))
            return false;
    }
    return true;
}

// What the user typed, leaving out what every save stamps anew.
bool mismaCabecera(DeclarationHeader a, DeclarationHeader b)
{
    // Both go through their text form and back, so each compares as it would read once stored. The
    // three fields made equal next are then ignored.
    a = DeclarationHeader::desdeTexto(a.texto());
    b = DeclarationHeader::desdeTexto(b.texto());
    a.MarcaBorrado = b.MarcaBorrado;
    a.VersionPrograma = b.VersionPrograma;
    a.Zedidi = b.Zedidi;
    return a == b;
}

// A new declaration whose every field and row is already in an active
// record: it was saved and the program stopped before the copy went.
bool yaGuardada(const FicheroRecuperacion::Estado &estado, const AlmacenDeclaraciones &almacen)
{
    // Every listed declaration is read in full. A header or rows that cannot be read, or rows
    // marked incomplete, count as no match.
    const AlmacenDeclaraciones::Listado listado = almacen.listar();
    for (const DeclaracionGuardada &d : listado.declaraciones) {
        const AlmacenDeclaraciones::Leida leida = almacen.leer(d.numero);
        if (!leida.resultado.ok() || !mismaCabecera(leida.cabecera, estado.cabecera))
            continue;
        const AlmacenDeclaraciones::Entregas entregas = almacen.leerEntregas(d.numero);
        if (entregas.resultado.ok() && !entregas.incompletas && mismasFilas(entregas.filas, estado.filas))
            return true;
    }
    return false;
}

} // namespace

FicheroRecuperacion::FicheroRecuperacion(QString carpeta)
    : m_carpeta(std::move(carpeta))
{
}

QString FicheroRecuperacion::ruta() const
{
    // An empty folder given to the constructor means the program's data folder, the same rule
    // carpeta() keeps.
    return (m_carpeta.isEmpty() ? CarpetaPrograma::datos() : m_carpeta) + kFichero;
}

QString FicheroRecuperacion::carpeta() const
{
    return m_carpeta.isEmpty() ? CarpetaPrograma::datos() : m_carpeta;
}

bool FicheroRecuperacion::existe() const
{
    return QFileInfo::exists(ruta());
}

// With no previous state nor body, every row is encoded afresh.
QByteArray FicheroRecuperacion::cuerpo(const Estado &estado)
{
    return cuerpo(estado, {}, {});
}

bool FicheroRecuperacion::compartenValores(const ExemptDelivery &a, const ExemptDelivery &b)
{
    // Same data pointer and length: true only when the strings share one buffer, as an untouched
    // row copied from the previous state does. Equal values held in separate buffers give false,
    // which only costs encoding that row again.
    const auto mismo = [](const QString &x, const QString &y) {
        return x.constData() == y.constData() && x.size() == y.size();
    };
    return mismo(a.NifAdquiriente, b.NifAdquiriente) && mismo(a.NomAdquiriente, b.NomAdquiriente)
        && mismo(a.PosEst, b.PosEst) && mismo(a.Importe, b.Importe);
}

QByteArray FicheroRecuperacion::cuerpo(const Estado &estado, const Estado &previo, const QByteArray &cuerpoPrevio)
{
    // Rows of a stored declaration carry its number as owner. A new one (id 0 or below) writes
    // them with an empty owner.
    const QString propietario = estado.idDeclaracion > 0 ? QString::number(estado.idDeclaracion) : QString();
    // A character the code page cannot hold is kept as '?': the rest of the
    // work matters more than refusing the whole copy.
    QByteArray bytes = Cp1252::codificar(estado.base.size() == kCabecera
                                             ? estado.base
                                             : QString(kCabecera - 2, QLatin1Char(' ')) + QStringLiteral("\r\n"));
    bytes += Cp1252::codificar(estado.cabecera.texto());
    // Rows go straight into their place: a copy may hold tens of thousands.
    const qsizetype inicio = bytes.size();
    bytes.resize(inicio + qsizetype(kEntrega) * estado.filas.size());
    // The previous body is reused only when it belongs to the same declaration and its length fits
    // its own row count. For example, 3 previous rows need cuerpoPrevio.size() == inicio + 3 *
    // kEntrega; otherwise previas is 0 and every row is encoded.
    const qsizetype previas = previo.idDeclaracion == estado.idDeclaracion
            && cuerpoPrevio.size() == inicio + qsizetype(kEntrega) * previo.filas.size()
        ? previo.filas.size()
        : 0;
    QByteArray fila;
    for (qsizetype i = 0; i < estado.filas.size(); ++i) {
        char *destino = bytes.data() + inicio + i * kEntrega;
        // A row takes its old bytes only when its index existed before and all four values share
        // buffers with the old row. The owner is the same because the ids matched.
        if (i < previas && compartenValores(estado.filas.at(i), previo.filas.at(i))) {
            const char *origen = cuerpoPrevio.constData() + inicio + i * kEntrega;
            std::copy(origen, origen + kEntrega, destino);
            continue;
        }
        // `fila` is reused across rows. The room at `destino` is kEntrega bytes, so codificar() is
        // relied on to fill exactly that many.
        estado.filas.at(i).codificar(propietario, &fila);
        std::copy(fila.cbegin(), fila.cend(), destino);
    }
    return bytes;
}

QByteArray FicheroRecuperacion::resumenFilas(const QList<ExemptDelivery> &filas)
{
    QCryptographicHash h(QCryptographicHash::Md5);
    // Values are encoded as they stand, not cut to their width and trimmed as the store keeps
    // them.
    digerir(h, filas, 0, filas.size(), false);
    return h.result().toHex();
}

QByteArray FicheroRecuperacion::resumenFilasGuardadas(const QList<ExemptDelivery> &filas, qsizetype cuantas)
{
    QCryptographicHash h(QCryptographicHash::Md5);
    // Values are cut to their width and trimmed, as they read back from the store, over at most
    // the first `cuantas` rows. A count past the end is clamped to the list's size.
    digerir(h, filas, 0, std::min(cuantas, filas.size()), true);
    return h.result().toHex();
}

void FicheroRecuperacion::resumirFilasGuardadas(QCryptographicHash &hash, const QList<ExemptDelivery> &filas,
                                                qsizetype desde, qsizetype hasta)
{
    // Feeds rows [desde, hasta) into a running digest, so the stored rows' digest can be built in
    // pieces. A `hasta` past the end is clamped.
    digerir(hash, filas, desde, std::min(hasta, filas.size()), true);
}

void FicheroRecuperacion::digerir(QCryptographicHash &h, const QList<ExemptDelivery> &filas, qsizetype desde,
                                  qsizetype hasta, bool comoGuardadas)
{
    // The text record of each row without its owner, in Windows-1252, made
    // field by field into one buffer: a declaration may have tens of
    // thousands of rows, and a save may wait for their digest.
    const auto campo = [comoGuardadas](const QString &valor, int ancho, char *destino) {
        QStringView v(valor);
        // Stored fields are cut to their width and come back trimmed, so a value with edge blanks,
        // or one too long, digests as the store will return it.
        if (comoGuardadas)
            v = v.left(ancho).trimmed();
        Cp1252::codificarCampo(v, ancho, destino);
    };
    char registro[kEntrega];
    // The owner field stays blank and the CR LF stays fixed for all rows. Only the four value
    // fields are overwritten per row, so the digest does not depend on who owns the rows.
    std::fill(registro, registro + ExemptDelivery::kAnchoId, ' ');
    registro[kEntrega - 2] = '\r';
    registro[kEntrega - 1] = '\n';
    constexpr int pNif = ExemptDelivery::kAnchoId;
    constexpr int pNombre = pNif + ExemptDelivery::kAnchoNif;
    constexpr int pPosEst = pNombre + ExemptDelivery::kAnchoNombre;
    constexpr int pImporte = pPosEst + ExemptDelivery::kAnchoPosEst;
    static_assert(pImporte + ExemptDelivery::kAnchoImporte + 2 == kEntrega);
    for (qsizetype i = desde; i < hasta; ++i) {
        const ExemptDelivery &f = filas.at(i);
        campo(f.NifAdquiriente, ExemptDelivery::kAnchoNif, registro + pNif);
        campo(f.NomAdquiriente, ExemptDelivery::kAnchoNombre, registro + pNombre);
        campo(f.PosEst, ExemptDelivery::kAnchoPosEst, registro + pPosEst);
        campo(f.Importe, ExemptDelivery::kAnchoImporte, registro + pImporte);
        h.addData(QByteArrayView(registro, kEntrega));
    }
}

QByteArray FicheroRecuperacion::serializar(const Estado &estado, const QByteArray &cuerpoHecho)
{
    // An empty `cuerpoHecho` means none was built, so the body is made here.
    const QByteArray resto = cuerpoHecho.isEmpty() ? cuerpo(estado) : cuerpoHecho;
    return apertura(estado, resto) + resto;
}

QByteArray FicheroRecuperacion::apertura(const Estado &estado, const QByteArray &resto)
{
    // A rows digest that is not 32 characters is written as 32 zeros, which interpretar() reads as
    // unknown.
    const QByteArray filasBase = estado.filasBase.size() == 32 ? estado.filasBase : QByteArray(32, '0');
    QByteArray bytes = kMarca;
    // leftJustified with truncation keeps these fields at exactly 5, 5 and 14 bytes, so the
    // offsets interpretar() reads stay fixed.
    bytes += QByteArray::number(estado.idDeclaracion).leftJustified(5, ' ', true);
    bytes += QByteArray::number(estado.filas.size()).leftJustified(5, ' ', true);
    bytes += estado.escrito.toString(kFormatoHora).toLatin1().leftJustified(14, ' ', true);
    bytes += filasBase;
    QCryptographicHash h(QCryptographicHash::Md5);
    // The final digest covers the rows digest as well as the body, so a changed byte in either
    // makes interpretar() refuse the copy.
    h.addData(filasBase);
    h.addData(resto);
    bytes += h.result().toHex();
    bytes += "\r\n";
    return bytes;
}

FicheroRecuperacion::Lectura FicheroRecuperacion::interpretar(const QByteArray &bytes)
{
    Lectura lectura;
    lectura.hallazgo = Hallazgo::Danado;
    // An earlier release's opening ends where this one's rows digest begins.
    const bool anterior = bytes.size() >= kAperturaAnterior && terminaEnFinRegistro(bytes, kAperturaAnterior);
    // The body is laid out the same in both layouts; only where it starts and where the final
    // digest sits differ.
    const int apertura = anterior ? kAperturaAnterior : kApertura;
    if (bytes.size() < apertura + 2 * kCabecera || !bytes.startsWith(kMarca) || !terminaEnFinRegistro(bytes, apertura))
        return lectura;
    bool ok = true;
    // Offsets follow apertura(): the marker, then the id at 22, the row count at 27 and the time
    // at 32, each as wide as written there.
    const int id = numero(bytes.mid(22, 5), &ok);
    const int filas = numero(bytes.mid(27, 5), &ok);
    const QDateTime escrito = QDateTime::fromString(QString::fromLatin1(bytes.mid(32, 14)), kFormatoHora);
    // The length must match the row count exactly. With 2 rows the file is apertura + 2 *
    // kCabecera + 2 * kEntrega bytes, so a cut or padded copy is refused before anything is
    // decoded.
    if (!ok || filas > VectorEntregas::kMaxFilas || !escrito.isValid()
        || bytes.size() != apertura + 2 * kCabecera + qsizetype(filas) * kEntrega)
        return lectura;
    const QByteArray resto = bytes.mid(apertura);
    const QByteArray filasBase = anterior ? QByteArray() : bytes.mid(46, 32);
    // The older opening has no rows digest, so its final digest covers only the body and sits at
    // 46 instead of 78.
    if (resumen(filasBase + resto) != bytes.mid(anterior ? 46 : 78, 32))
        return lectura;
    // Both header records must end in CR LF at their fixed ends.
    for (qsizetype fin = kCabecera; fin <= 2 * kCabecera; fin += kCabecera) {
        if (!terminaEnFinRegistro(resto, fin))
            return lectura;
    }
    // Then each row record, from the end of the first row to the end of the file.
    for (qsizetype fin = 2 * kCabecera + kEntrega; fin <= resto.size(); fin += kEntrega) {
        if (!terminaEnFinRegistro(resto, fin))
            return lectura;
    }

    Estado &e = lectura.estado;
    e.idDeclaracion = id;
    e.escrito = escrito;
    // Written as zeros when not known.
    if (filasBase != QByteArray(32, '0'))
        e.filasBase = filasBase;
    const QString base = Cp1252::decodificar(resto.left(kCabecera));
    // A base left blank by cuerpo() comes back empty.
    e.base = base.trimmed().isEmpty() ? QString() : base;
    e.cabecera = DeclarationHeader::desdeTexto(Cp1252::decodificar(resto.mid(kCabecera, kCabecera)));
    // A header whose Zedidi is not this value marks the copy damaged even when every digest
    // matched.
    if (e.cabecera.Zedidi != QLatin1String("738"))
        return lectura;
    e.filas.reserve(filas);
    for (int i = 0; i < filas; ++i) {
        ExemptDelivery fila = ExemptDelivery::desdeTexto(
            Cp1252::decodificar(resto.mid(2 * kCabecera + qsizetype(i) * kEntrega, kEntrega)));
        // Owners are dropped so rows compare by value alone, as mismasFilas() also does.
        fila.IdDeclaracion.clear();
        e.filas << fila;
    }
    lectura.hallazgo = Hallazgo::Valido;
    return lectura;
}

int FicheroRecuperacion::escribir(const Estado &estado, const QByteArray &cuerpoHecho,
                                  const std::function<QByteArray()> &filasBase) const
{
    const QString destino = ruta();
    const QString nuevo = destino + QStringLiteral(".nuevo");
    // A leftover working copy would make the exclusive open below fail; only a regular file at
    // that name is removed.
    if (esFichero(nuevo))
        ::unlink(nativa(nuevo).constData());
    const int fd = ::open(nativa(nuevo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return error();
    const QByteArray resto = cuerpoHecho.isEmpty() ? cuerpo(estado) : cuerpoHecho;
    const auto escribirEn = [fd](const QByteArray &bytes, off_t desde) {
        for (qsizetype hecho = 0; hecho < bytes.size();) {
            const ssize_t n =
                ::pwrite(fd, bytes.constData() + hecho, size_t(bytes.size() - hecho), desde + off_t(hecho));
            if (n < 0 && errno != EINTR)
                return error();
            if (n > 0)
                hecho += n;
        }
        return 0;
    };
    // The content first, on its way to the disk while the digests of the
    // opening are made: a save waits for the whole copy.
    int fallo = escribirEn(resto, kApertura);
#ifdef SYNC_FILE_RANGE_WRITE
    // Starts the body on its way to the disk without waiting. The fsync() below is still what
    // makes it durable.
    if (fallo == 0)
        ::sync_file_range(fd, kApertura, off_t(resto.size()), SYNC_FILE_RANGE_WRITE);
#endif
    // filasBase is called only after the body is written, so its digest is made while the body is
    // being flushed. Without it, the opening carries the digest already in `estado`.
    if (fallo == 0 && filasBase) {
        Estado conBase = estado;
        conBase.filasBase = filasBase();
        fallo = escribirEn(apertura(conBase, resto), 0);
    } else if (fallo == 0) {
        fallo = escribirEn(apertura(estado, resto), 0);
    }
    // The copy must be whole on the disk before the rename below makes it the copy read next.
    if (fallo == 0 && ::fsync(fd) != 0)
        fallo = error();
    if (::close(fd) != 0 && fallo == 0)
        fallo = error();
    // Only a copy whole on the disk takes the place of the previous one.
    if (fallo == 0 && ::rename(nativa(nuevo).constData(), nativa(destino).constData()) != 0)
        fallo = error();
    // On any failure the working file goes, and the previous copy stays as it was.
    if (fallo != 0) {
        ::unlink(nativa(nuevo).constData());
        return fallo;
    }
    // Makes the rename durable. Its error is returned even though the new copy is already in
    // place.
    return EscrituraSegura::sincronizarCarpeta(destino);
}

void FicheroRecuperacion::ordenar() const
{
    const QString destino = ruta();
    // A whole copy kept from its place by a crash is the latest one; one
    // cut short is nothing. (An earlier release also left the previous copy,
    // or an empty stand-in where there was none, as "<file>.anterior".)
    const QString anterior = destino + QStringLiteral(".anterior");
    const QString nuevo = destino + QStringLiteral(".nuevo");
    auto entero = [](const QString &r) {
        QFile f(r);
        return f.open(QIODevice::ReadOnly) && interpretar(f.readAll()).hallazgo == Hallazgo::Valido;
    };
    // A copy from an earlier release is put back only when there is no current copy and that copy
    // is whole; otherwise it is removed.
    if (esFichero(anterior)) {
        if (!QFileInfo::exists(destino) && entero(anterior))
            ::rename(nativa(anterior).constData(), nativa(destino).constData());
        else
            ::unlink(nativa(anterior).constData());
    }
    // Checked after .anterior, so a whole .nuevo replaces whatever that step put in place.
    if (esFichero(nuevo)) {
        if (entero(nuevo))
            ::rename(nativa(nuevo).constData(), nativa(destino).constData());
        else
            ::unlink(nativa(nuevo).constData());
    }
}

FicheroRecuperacion::Lectura FicheroRecuperacion::leer(const AlmacenDeclaraciones &almacen) const
{
    // Leftovers beside the copy are settled first, so the copy read is the one a crash left as
    // latest.
    ordenar();
    QFile fichero(ruta());
    if (!fichero.exists())
        return {};
    // A copy that exists but cannot be opened is reported as Danado rather than as no copy.
    if (!fichero.open(QIODevice::ReadOnly)) {
        Lectura danada;
        danada.hallazgo = Hallazgo::Danado;
        return danada;
    }
    Lectura lectura = interpretar(fichero.readAll());
    if (lectura.hallazgo != Hallazgo::Valido)
        return lectura;

    const Estado &e = lectura.estado;
    if (e.idDeclaracion > 0) {
        // A record saved since the changes began, or a different declaration
        // under that number now: what the store holds is the later word. So
        // it is when the rows stored are no longer those the changes began
        // from, or when the store already holds this very copy.
        const AlmacenDeclaraciones::Leida guardada = almacen.leer(e.idDeclaracion);
        // The store's record is weighed only when it reads and begins with a blank; otherwise the
        // copy stays Valido.
        if (guardada.resultado.ok() && guardada.registro.startsWith(QLatin1Char(' '))) {
            const AlmacenDeclaraciones::Entregas filas = almacen.leerEntregas(e.idDeclaracion);
            const bool filasLeidas = filas.resultado.ok() && !filas.incompletas;
            // The tests run in order: a stored record differing from base, then stored rows whose
            // digest differs from the recorded one, then a store already equal to this copy. The
            // first that holds makes the copy Anterior, and an unknown rows digest skips the
            // second test.
            if (guardada.registro != e.base)
                lectura.hallazgo = Hallazgo::Anterior;
            else if (filasLeidas && !e.filasBase.isEmpty() && resumenFilas(filas.filas) != e.filasBase)
                lectura.hallazgo = Hallazgo::Anterior;
            else if (filasLeidas && mismaCabecera(guardada.cabecera, e.cabecera) && mismasFilas(filas.filas, e.filas))
                lectura.hallazgo = Hallazgo::Anterior;
        }
    } else if (yaGuardada(e, almacen)) {
        // A new declaration has no number to look up, so every stored declaration is searched for
        // one equal to it.
        lectura.hallazgo = Hallazgo::Anterior;
    }
    return lectura;
}

bool FicheroRecuperacion::quitar() const
{
    const QString r = ruta();
    // A missing copy counts as removed.
    if (!QFileInfo::exists(r))
        return true;
    return QFile::remove(r);
}

QString FicheroRecuperacion::apartar() const
{
    const QString r = ruta();
    const QString carpeta = QFileInfo(r).absolutePath() + QLatin1Char('/');
    const QString sello = Reloj::ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Tries the plain dated name, then -1 to -99. When all 100 are taken or the rename fails, an
    // empty name comes back and the copy stays where it is.
    for (int n = 0; n < 100; ++n) {
        const QString nombre = QStringLiteral("Recuperacion-%1%2.txt")
                                   .arg(sello, n == 0 ? QString() : QStringLiteral("-%1").arg(n));
        if (QFileInfo::exists(carpeta + nombre))
            continue;
        // QFile::rename never replaces a file already there.
        return QFile::rename(r, carpeta + nombre) ? nombre : QString();
    }
    return {};
}
