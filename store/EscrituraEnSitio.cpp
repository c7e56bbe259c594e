#include "EscrituraEnSitio.h"

#include "store/DiarioEnSitio.h"
#include "store/EscrituraSegura.h"

#include "base/Reloj.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativa(const QString &ruta)
{
    return QFile::encodeName(ruta);
}

int error()
{
    return errno != 0 ? errno : EIO;
}

// A journal of the store is a few megabytes at most; one far larger was
// not written by a save, and is not read into memory.
constexpr qint64 kDiarioMaximo = qint64(1) << 30;

// `n` bytes of an open file from `desde`, fewer when it cannot give them.
QByteArray leerEn(int fd, qint64 desde, qint64 n)
{
    QByteArray bytes(qsizetype(n), Qt::Uninitialized);
    qsizetype hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t r = ::pread(fd, bytes.data() + hecho, size_t(bytes.size() - hecho), off_t(desde + hecho));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        hecho += r;
    }
    bytes.truncate(hecho);
    return bytes;
}

} // namespace

EscrituraEnSitio::Fichero EscrituraEnSitio::Fichero::de(const QString &ruta, const FicheroRegistros &registros)
{
    return Fichero{ruta, registros.longitudLeida(), registros.anteriores(), registros.actuales(),
                   registros.tamano()};
}

EscrituraEnSitio::EscrituraEnSitio(QString diario, QStringList grupo)
    : m_diario(std::move(diario))
    , m_grupo(std::move(grupo))
{
}

QByteArray EscrituraEnSitio::componer(const QList<Fichero> &ficheros, int *fallo) const
{
    QList<DiarioEnSitio::Fichero> entradas;
    for (const Fichero &f : ficheros) {
        // The identity and the untouched border are taken from the file the
        // change is about to be made to.
        const int fd = ::open(nativa(f.ruta).constData(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            *fallo = error();
            if (fd >= 0)
                ::close(fd);
            return {};
        }
        qint64 desde = 0;
        qint64 hasta = 0;
        DiarioEnSitio::bordeDe(f.longitudAnterior, f.anteriores, &desde, &hasta);
        const QByteArray borde = leerEn(fd, desde, hasta - desde);
        ::close(fd);
        if (borde.size() != hasta - desde) {
            *fallo = EIO;
            return {};
        }
        entradas.append(DiarioEnSitio::preparar(QFileInfo(f.ruta).fileName(), quint64(st.st_dev),
                                                quint64(st.st_ino), f.longitudAnterior, f.longitudNueva,
                                                f.anteriores, f.nuevos, borde));
    }
    *fallo = 0;
    return DiarioEnSitio::componer(entradas);
}

int EscrituraEnSitio::crearDiario(const QByteArray &bytes, bool *entero) const
{
    *entero = false;
    // Anything already at the journal's name is not ours to replace: the
    // caller recovered before reading the files.
    const int fd = ::open(nativa(m_diario).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return error();
    int fallo = EscrituraSegura::escribirTodo(fd, bytes.constData(), bytes.size(), 0);
    if (fallo == 0 && ::fsync(fd) != 0)
        fallo = error();
    if (::close(fd) != 0 && fallo == 0)
        fallo = error();
    *entero = fallo == 0;
    if (fallo == 0)
        fallo = EscrituraSegura::sincronizarCarpeta(m_diario);
    return fallo;
}

int EscrituraEnSitio::aplicar(const QString &ruta, const QList<FicheroRegistros::Tramo> &tramos, qsizetype longitud,
                              bool alReves, bool *tocado)
{
    const int fd = ::open(nativa(ruta).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return error();
    if (tocado)
        *tocado = true;
    int fallo = 0;
    // Played backwards, a stretch changed twice ends with the bytes it had first.
    for (qsizetype i = 0; i < tramos.size() && fallo == 0; ++i) {
        const FicheroRegistros::Tramo &t = tramos[alReves ? tramos.size() - 1 - i : i];
        fallo = EscrituraSegura::escribirTodo(fd, t.bytes.constData(), t.bytes.size(), t.desde);
    }
    if (fallo == 0 && ::ftruncate(fd, off_t(longitud)) != 0)
        fallo = error();
    if (fallo == 0 && ::fsync(fd) != 0)
        fallo = error();
    if (::close(fd) != 0 && fallo == 0)
        fallo = error();
    return fallo;
}

int EscrituraEnSitio::deshacer(const QList<Deshacer> &cambios)
{
    for (const Deshacer &d : cambios) {
        if (const int fallo = aplicar(d.ruta, d.tramos, d.longitud, true, nullptr))
            return fallo;
    }
    return 0;
}

int EscrituraEnSitio::quitarDiario() const
{
    if (::unlink(nativa(m_diario).constData()) != 0 && errno != ENOENT)
        return error();
    return EscrituraSegura::sincronizarCarpeta(m_diario);
}

int EscrituraEnSitio::escribir(const QList<Fichero> &ficheros, int *sinConfirmar,
                               const std::function<void()> &antesDeConfirmar) const
{
    if (sinConfirmar)
        *sinConfirmar = 0;
    QList<Fichero> cambiados;
    for (const Fichero &f : ficheros) {
        if (!f.nuevos.isEmpty() || f.longitudNueva != f.longitudAnterior)
            cambiados.append(f);
    }
    if (cambiados.isEmpty()) {
        if (antesDeConfirmar)
            antesDeConfirmar();
        return 0;
    }

    int fallo = 0;
    const QByteArray diario = componer(cambiados, &fallo);
    if (fallo != 0)
        return fallo;
    bool entero = false;
    if (const int e = crearDiario(diario, &entero)) {
        // No file was touched: a journal that stays would only put back the
        // bytes they still hold. Something else at its name is left alone.
        if (e != EEXIST)
            ::unlink(nativa(m_diario).constData());
        return e;
    }

    QList<Deshacer> atras;
    auto volver = [&](int motivo) {
        // What cannot be put back now is put back from the journal by the
        // next operation, which refuses the files until it can.
        if (deshacer(atras) == 0)
            quitarDiario();
        return motivo;
    };
    for (const Fichero &f : cambiados) {
        atras.append({f.ruta, f.longitudAnterior, f.anteriores});
        bool tocado = false;
        if (const int e = aplicar(f.ruta, f.nuevos, f.longitudNueva, false, &tocado)) {
            // A file that could not even be opened holds what it held.
            if (!tocado)
                atras.removeLast();
            return volver(e);
        }
    }
    if (antesDeConfirmar)
        antesDeConfirmar();
    if (::unlink(nativa(m_diario).constData()) != 0)
        return volver(error());
    if (const int e = EscrituraSegura::sincronizarCarpeta(m_diario)) {
        // The journal's removal may not survive a crash, which would then
        // undo the new bytes. Undoing them now is safe only behind a journal
        // again; without one the change stays, and is reported as done but
        // not confirmed by the disk, which is what it is.
        const int rehecho = crearDiario(diario, &entero);
        if (rehecho == 0 || entero)
            return volver(e);
        // What was begun of it goes; a whole one that cannot go would undo
        // the change later, so it undoes it now.
        if (rehecho != EEXIST && ::unlink(nativa(m_diario).constData()) != 0 && errno != ENOENT)
            return volver(e);
        if (sinConfirmar)
            *sinConfirmar = e;
        return 0;
    }
    return 0;
}

EscrituraEnSitio::Recuperacion EscrituraEnSitio::recuperar() const
{
    Recuperacion r;
    struct stat st;
    if (::lstat(nativa(m_diario).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return r;
    if (st.st_size > kDiarioMaximo) {
        r.desenlace = Desenlace::NoEncaja;
        return r;
    }
    QFile f(m_diario);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = error();
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.error = error();
        return r;
    }
    f.close();

    const DiarioEnSitio::Lectura lectura = DiarioEnSitio::leer(bytes);
    if (lectura.estado == DiarioEnSitio::Estado::Cortado) {
        r.error = quitarDiario();
        return r;
    }
    if (lectura.estado == DiarioEnSitio::Estado::Extrano) {
        r.desenlace = Desenlace::NoEncaja;
        return r;
    }
    const QString carpeta = QFileInfo(m_diario).absolutePath() + QLatin1Char('/');
    QList<Deshacer> cambios;
    QStringList vistos;
    for (const DiarioEnSitio::Fichero &d : lectura.ficheros) {
        // Only the files of the group are ever put back, each once.
        bool delGrupo = false;
        for (const QString &g : m_grupo)
            delGrupo = delGrupo || QFileInfo(g).fileName() == d.nombre;
        if (!delGrupo || vistos.contains(d.nombre)) {
            r.desenlace = Desenlace::NoEncaja;
            return r;
        }
        vistos << d.nombre;
        const QString ruta = carpeta + d.nombre;
        struct stat fichero;
        if (::lstat(nativa(ruta).constData(), &fichero) != 0 || !S_ISREG(fichero.st_mode)) {
            r.desenlace = Desenlace::FaltaFichero;
            r.fichero = d.nombre;
            return r;
        }
        const int fd = ::open(nativa(ruta).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            r.error = error();
            return r;
        }
        DiarioEnSitio::Actual actual{quint64(fichero.st_dev), quint64(fichero.st_ino), qint64(fichero.st_size),
                                     [fd](qint64 desde, qint64 n) { return leerEn(fd, desde, n); }};
        const bool encaja = DiarioEnSitio::encaja(d, actual);
        ::close(fd);
        if (!encaja) {
            r.desenlace = Desenlace::NoEncaja;
            return r;
        }
        cambios.append({ruta, qsizetype(d.longitudAnterior), d.anteriores});
    }
    if ((r.error = deshacer(cambios)) != 0)
        return r;
    r.desenlace = Desenlace::Deshecho;
    r.error = quitarDiario();
    return r;
}

QString EscrituraEnSitio::apartar(int *fallo) const
{
    const QString sello = Reloj::ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    int e = EEXIST;
    for (int n = 0; n < 100 && e == EEXIST; ++n) {
        const QString destino =
            m_diario + QLatin1Char('-') + sello + (n == 0 ? QString() : QStringLiteral("-%1").arg(n));
        // A link, unlike a rename, never replaces what is already there.
        if (::link(nativa(m_diario).constData(), nativa(destino).constData()) != 0) {
            e = error();
            continue;
        }
        e = ::unlink(nativa(m_diario).constData()) == 0 ? EscrituraSegura::sincronizarCarpeta(m_diario) : error();
        if (e == 0)
            return QFileInfo(destino).fileName();
        ::unlink(nativa(destino).constData());
    }
    if (fallo)
        *fallo = e;
    return {};
}
