#include "EscrituraSegura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativa(const QString &ruta)
{
    return QFile::encodeName(ruta);
}

bool existe(const QString &ruta)
{
    struct stat st;
    return ::lstat(nativa(ruta).constData(), &st) == 0;
}

bool esFichero(const QString &ruta)
{
    struct stat st;
    return ::lstat(nativa(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

int error()
{
    return errno != 0 ? errno : EIO;
}

// A working file is only ever a regular file we made; anything else at that
// name (a folder, say) is left for a person to look at.
bool quitar(const QString &ruta)
{
    return !esFichero(ruta) || ::unlink(nativa(ruta).constData()) == 0;
}

int renombrar(const QString &desde, const QString &hasta)
{
    return ::rename(nativa(desde).constData(), nativa(hasta).constData()) == 0 ? 0 : error();
}

} // namespace

// Renames and removals are only durable once the folder itself reaches the
// disk. A file system that cannot sync a folder at all says so with EINVAL:
// nothing more is to be had from it, and refusing every save there would
// help nobody.
int EscrituraSegura::sincronizarCarpeta(const QString &ruta)
{
    const int fd = ::open(nativa(QFileInfo(ruta).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return error();
    int fallo = 0;
    if (::fsync(fd) != 0 && errno != EINVAL)
        fallo = error();
    ::close(fd);
    return fallo;
}

namespace {

// Syncs and closes a file this run created; removes it when anything failed.
int cerrarEscrito(int fd, int fallo, const QString &ruta)
{
    if (fallo == 0 && ::fsync(fd) != 0)
        fallo = error();
    if (::close(fd) != 0 && fallo == 0)
        fallo = error();
    if (fallo != 0)
        ::unlink(nativa(ruta).constData());
    return fallo;
}

} // namespace

EscrituraSegura::EscrituraSegura(QStringList grupo, QString sufijoNuevo, QString sufijoAnterior)
    : m_grupo(std::move(grupo))
    , m_sufijoNuevo(std::move(sufijoNuevo))
    , m_sufijoAnterior(std::move(sufijoAnterior))
{
}

int EscrituraSegura::escribirTemporal(const QString &ruta, const QByteArray &contenido) const
{
    const QString destino = nuevo(ruta);
    mode_t modo = 0644;
    struct stat st;
    if (::stat(nativa(ruta).constData(), &st) == 0)
        modo = st.st_mode & 07777;
    const int fd = ::open(nativa(destino).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd < 0)
        return error();
    return cerrarEscrito(fd, EscrituraSegura::escribirTodo(fd, contenido.constData(), contenido.size()), destino);
}

int EscrituraSegura::copiar(const QString &desde, const QString &hasta)
{
    const int origen = ::open(nativa(desde).constData(), O_RDONLY | O_CLOEXEC);
    if (origen < 0)
        return error();
    struct stat st;
    const mode_t modo = ::fstat(origen, &st) == 0 ? (st.st_mode & 07777) : 0644;
    const int destino = ::open(nativa(hasta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (destino < 0) {
        const int fallo = error();
        ::close(origen);
        return fallo;
    }
    int fallo = 0;
    char bloque[65536];
    while (fallo == 0) {
        const ssize_t n = ::read(origen, bloque, sizeof bloque);
        if (n == 0)
            break;
        if (n < 0)
            fallo = errno == EINTR ? 0 : error();
        else
            fallo = EscrituraSegura::escribirTodo(destino, bloque, n);
    }
    ::close(origen);
    return cerrarEscrito(destino, fallo, hasta);
}

int EscrituraSegura::escribir(const QList<Fichero> &ficheros, int *sinConfirmar) const
{
    if (sinConfirmar)
        *sinConfirmar = 0;
    QStringList rutas;
    for (const Fichero &f : ficheros)
        rutas << f.ruta;
    if (rutas.isEmpty())
        return 0;
    if (const int fallo = recuperar())
        return fallo;
    // A working file that outlived recovery would be taken for part of this
    // run if it were cut short; so would one whose removal has not reached
    // the disk yet.
    for (const QString &r : m_grupo) {
        if (existe(nuevo(r)) || existe(anterior(r)))
            return EEXIST;
    }
    if (const int fallo = sincronizarCarpeta(rutas.first()))
        return fallo;

    auto descartarTemporales = [&] {
        for (const QString &r : rutas)
            quitar(nuevo(r));
    };

    for (const Fichero &f : ficheros) {
        if (const int fallo = escribirTemporal(f.ruta, f.contenido)) {
            descartarTemporales();
            return fallo;
        }
    }

    // Each old file stays reachable under its second name until the last
    // new one has landed, so a refusal half-way can be undone. A file that
    // did not exist gets an empty stand-in: a run cut short by a crash is
    // then rolled back to "no declarations" rather than to a mixed pair.
    QList<bool> existia;
    auto deshacer = [&](qsizetype hasta, int fallo) {
        bool deshecho = true;
        for (qsizetype j = hasta - 1; j >= 0; --j) {
            if (existia[j])
                deshecho = renombrar(anterior(rutas[j]), rutas[j]) == 0 && deshecho;
            else
                deshecho = quitar(rutas[j]) && deshecho;
        }
        // What could not be put back stays with its old copy and the new
        // files beside it, for recuperar() to finish before the next read;
        // so does everything while what was put back may not be on disk.
        if (!deshecho || (hasta > 0 && sincronizarCarpeta(rutas.first()) != 0))
            return fallo;
        for (const QString &q : rutas)
            quitar(anterior(q));
        descartarTemporales();
        return fallo;
    };
    for (qsizetype i = 0; i < rutas.size(); ++i) {
        const QString &r = rutas[i];
        const bool habia = existe(r);
        existia << habia;
        const QString copia = anterior(r);
        if (habia) {
            // Some file systems have no hard links: a copy on disk serves
            // the same end.
            if (::link(nativa(r).constData(), nativa(copia).constData()) != 0) {
                if (const int fallo = copiar(r, copia))
                    return deshacer(i, fallo);
            }
        } else {
            const int fd = ::open(nativa(copia).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0)
                return deshacer(i, error());
            ::close(fd);
        }
        if (const int fallo = sincronizarCarpeta(r))
            return deshacer(i, fallo);
        if (const int fallo = renombrar(nuevo(r), r))
            return deshacer(i, fallo);
    }
    if (const int fallo = sincronizarCarpeta(rutas.first())) {
        // Every new file is in place. Put back one by one, the old files
        // come back whole, or, at the first refusal, the ones already put
        // back take their new contents again: the user is told one state or
        // the other, never a mixture.
        qsizetype deshechos = 0;
        for (qsizetype j = rutas.size() - 1; j >= 0; --j) {
            const bool vuelto = existia[j] ? renombrar(anterior(rutas[j]), rutas[j]) == 0 : quitar(rutas[j]);
            if (!vuelto)
                break;
            ++deshechos;
        }
        if (deshechos == rutas.size()) {
            // Kept until what was put back is on the disk, as any undoing.
            if (sincronizarCarpeta(rutas.first()) == 0) {
                for (const QString &q : rutas)
                    quitar(anterior(q));
                descartarTemporales();
            }
            return fallo;
        }
        bool colocados = true;
        for (qsizetype j = rutas.size() - deshechos; j < rutas.size() && colocados; ++j) {
            colocados = escribirTemporal(rutas[j], ficheros[j].contenido) == 0
                && renombrar(nuevo(rutas[j]), rutas[j]) == 0;
        }
        if (!colocados)
            return fallo;
        for (const QString &r : rutas)
            quitar(anterior(r));
        if (sinConfirmar)
            *sinConfirmar = fallo;
        return 0;
    }
    for (const QString &r : rutas)
        quitar(anterior(r));
    return 0;
}

// QFile::copy, which an earlier release used where hard links are missing,
// writes through "qt_temp.XXXXXX" beside the copy and leaves it there when
// cut short.
void EscrituraSegura::quitarCopiasDeQt() const
{
    static const QRegularExpression nombre(QStringLiteral("^qt_temp\\.[A-Za-z0-9]{6}$"));
    const QString carpeta = QFileInfo(m_grupo.first()).absolutePath() + QLatin1Char('/');
    const QStringList restos =
        QDir(carpeta).entryList({QStringLiteral("qt_temp.*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : restos) {
        if (nombre.match(n).hasMatch())
            quitar(carpeta + n);
    }
}

int EscrituraSegura::recuperar() const
{
    const QStringList &rutas = m_grupo;
    if (rutas.isEmpty())
        return 0;
    quitarCopiasDeQt();

    int fallo = 0;
    bool devuelto = false;
    auto devolver = [&](const QString &r) {
        if (const int e = renombrar(anterior(r), r))
            fallo = fallo != 0 ? fallo : e;
        else
            devuelto = true;
    };
    // A file missing with its old copy beside it was being replaced by an
    // earlier release (rename away, then rename in): the copy is the store.
    for (const QString &r : rutas) {
        if (!existe(r) && esFichero(anterior(r)))
            devolver(r);
    }
    bool pendiente = false;
    for (const QString &r : rutas)
        pendiente = pendiente || esFichero(nuevo(r));
    if (pendiente) {
        // Not every new file reached its place: put back those that did.
        for (const QString &r : rutas) {
            if (esFichero(anterior(r)) && !esFichero(nuevo(r)))
                devolver(r);
        }
    }
    // The old copies are the only way back: none goes while one of them is
    // still out of place.
    if (fallo != 0)
        return fallo;
    // The new files are what tells a later call that there is something to
    // undo: they go only once the files put back have reached the disk.
    if (devuelto || pendiente) {
        if (const int e = sincronizarCarpeta(rutas.first()))
            return e;
    }
    // From here on the files agree whatever happens; a working file that
    // cannot go is harmless to readers and refused by escribir().
    for (const QString &r : rutas)
        quitar(anterior(r));
    for (const QString &r : rutas)
        quitar(nuevo(r));
    return 0;
}

int EscrituraSegura::escribirTodo(int fd, const char *datos, qsizetype cuantos, qint64 desde)
{
    qsizetype hecho = 0;
    while (hecho < cuantos) {
        const size_t resto = size_t(cuantos - hecho);
        const ssize_t n = desde < 0 ? ::write(fd, datos + hecho, resto)
                                    : ::pwrite(fd, datos + hecho, resto, off_t(desde + hecho));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return error();
        }
        hecho += n;
    }
    return 0;
}
