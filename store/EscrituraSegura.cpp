#include "EscrituraSegura.h"

#include <QFile>
#include <QFileInfo>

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

// Renames are only durable once the folder itself reaches the disk.
void sincronizarCarpeta(const QString &ruta)
{
    const int fd = ::open(nativa(QFileInfo(ruta).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
    quitar(destino);
    mode_t modo = 0644;
    struct stat st;
    if (::stat(nativa(ruta).constData(), &st) == 0)
        modo = st.st_mode & 07777;
    const int fd = ::open(nativa(destino).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd < 0)
        return error();
    qsizetype hecho = 0;
    int fallo = 0;
    while (hecho < contenido.size()) {
        const ssize_t n = ::write(fd, contenido.constData() + hecho, size_t(contenido.size() - hecho));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fallo = error();
            break;
        }
        hecho += n;
    }
    if (fallo == 0 && ::fsync(fd) != 0)
        fallo = error();
    if (::close(fd) != 0 && fallo == 0)
        fallo = error();
    if (fallo != 0)
        quitar(destino);
    return fallo;
}

int EscrituraSegura::escribir(const QList<Fichero> &ficheros) const
{
    QStringList rutas;
    for (const Fichero &f : ficheros)
        rutas << f.ruta;
    if (rutas.isEmpty())
        return 0;
    recuperar();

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
        // files beside it, for recuperar() to finish before the next read.
        if (!deshecho)
            return fallo;
        for (const QString &q : rutas)
            quitar(anterior(q));
        descartarTemporales();
        sincronizarCarpeta(rutas.first());
        return fallo;
    };
    for (qsizetype i = 0; i < rutas.size(); ++i) {
        const QString &r = rutas[i];
        const bool habia = existe(r);
        existia << habia;
        const QString copia = anterior(r);
        quitar(copia);
        if (habia) {
            // Some file systems have no hard links: a copy serves the same end.
            if (::link(nativa(r).constData(), nativa(copia).constData()) != 0) {
                const int fallo = error();
                if (existe(copia) || !QFile::copy(r, copia))
                    return deshacer(i, fallo);
            }
        } else {
            QFile vacio(copia);
            if (!vacio.open(QIODevice::WriteOnly))
                return deshacer(i, EIO);
        }
        sincronizarCarpeta(r);
        if (const int fallo = renombrar(nuevo(r), r))
            return deshacer(i, fallo);
    }
    sincronizarCarpeta(rutas.first());
    for (const QString &r : rutas)
        quitar(anterior(r));
    return 0;
}

void EscrituraSegura::recuperar() const
{
    const QStringList &rutas = m_grupo;
    bool habiaCambio = false;
    // A file missing with its old copy beside it was being replaced by an
    // earlier release (rename away, then rename in): the copy is the store.
    for (const QString &r : rutas) {
        if (!existe(r) && esFichero(anterior(r))) {
            renombrar(anterior(r), r);
            habiaCambio = true;
        }
    }
    bool pendiente = false;
    for (const QString &r : rutas)
        pendiente = pendiente || esFichero(nuevo(r));
    if (pendiente) {
        // Not every new file reached its place: put back those that did.
        for (const QString &r : rutas) {
            if (esFichero(anterior(r)) && !esFichero(nuevo(r)))
                renombrar(anterior(r), r);
        }
    }
    for (const QString &r : rutas) {
        if (esFichero(nuevo(r)) || esFichero(anterior(r)))
            habiaCambio = true;
        quitar(nuevo(r));
        quitar(anterior(r));
    }
    if (habiaCambio && !rutas.isEmpty())
        sincronizarCarpeta(rutas.first());
}
