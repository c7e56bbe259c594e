#include "EscrituraEnSitio.h"

#include "store/EscrituraSegura.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kMarca = QByteArrayLiteral("ZEDIDI738-DIARIO-1\n");
constexpr int kSuma = 8;

QByteArray nativa(const QString &ruta)
{
    return QFile::encodeName(ruta);
}

int error()
{
    return errno != 0 ? errno : EIO;
}

// Tells a journal written whole from one a crash cut short or left with
// a tail of zeros.
quint64 suma(const char *datos, qsizetype n)
{
    quint64 h = 14695981039346656037ull;
    for (qsizetype i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(datos[i]);
        h *= 1099511628211ull;
    }
    return h;
}

int escribirEn(int fd, const char *datos, qsizetype cuantos, qsizetype desde)
{
    qsizetype hecho = 0;
    while (hecho < cuantos) {
        const ssize_t n = ::pwrite(fd, datos + hecho, size_t(cuantos - hecho), off_t(desde + hecho));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return error();
        }
        hecho += n;
    }
    return 0;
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

QByteArray EscrituraEnSitio::componer(const QList<Fichero> &ficheros) const
{
    QByteArray bytes = kMarca;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        s.setVersion(QDataStream::Qt_6_0);
        s << quint32(ficheros.size());
        for (const Fichero &f : ficheros) {
            s << QFileInfo(f.ruta).fileName() << qint64(f.longitudAnterior) << quint32(f.anteriores.size());
            for (const FicheroRegistros::Tramo &t : f.anteriores)
                s << qint64(t.desde) << t.bytes;
        }
    }
    const quint64 h = suma(bytes.constData(), bytes.size());
    for (int i = 0; i < kSuma; ++i)
        bytes.append(char((h >> (8 * i)) & 0xff));
    return bytes;
}

bool EscrituraEnSitio::interpretar(const QByteArray &bytes, QList<Deshacer> *deshacer) const
{
    if (bytes.size() < kMarca.size() + kSuma || !bytes.startsWith(kMarca))
        return false;
    const qsizetype cuerpo = bytes.size() - kSuma;
    const quint64 h = suma(bytes.constData(), cuerpo);
    for (int i = 0; i < kSuma; ++i) {
        if (static_cast<unsigned char>(bytes[cuerpo + i]) != ((h >> (8 * i)) & 0xff))
            return false;
    }
    QByteArray datos = bytes.mid(kMarca.size(), cuerpo - kMarca.size());
    QDataStream s(&datos, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 n = 0;
    s >> n;
    const QString carpeta = QFileInfo(m_diario).absolutePath() + QLatin1Char('/');
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        QString nombre;
        qint64 longitud = 0;
        quint32 tramos = 0;
        s >> nombre >> longitud >> tramos;
        Deshacer d{carpeta + nombre, qsizetype(longitud), {}};
        for (quint32 t = 0; t < tramos && s.status() == QDataStream::Ok; ++t) {
            qint64 desde = 0;
            QByteArray trozo;
            s >> desde >> trozo;
            d.tramos.append({qsizetype(desde), trozo});
        }
        // Only the files of the group are ever put back.
        bool delGrupo = false;
        for (const QString &g : m_grupo)
            delGrupo = delGrupo || QFileInfo(g).fileName() == nombre;
        if (!delGrupo)
            return false;
        deshacer->append(d);
    }
    return s.status() == QDataStream::Ok && s.atEnd();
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
        fallo = escribirEn(fd, t.bytes.constData(), t.bytes.size(), t.desde);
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

int EscrituraEnSitio::escribir(const QList<Fichero> &ficheros) const
{
    QList<Fichero> cambiados;
    for (const Fichero &f : ficheros) {
        if (!f.nuevos.isEmpty() || f.longitudNueva != f.longitudAnterior)
            cambiados.append(f);
    }
    if (cambiados.isEmpty())
        return 0;

    const QByteArray diario = componer(cambiados);
    // Anything already at the journal's name is not ours to replace: the
    // caller recovered before reading the files.
    const int fd = ::open(nativa(m_diario).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return error();
    int fallo = escribirEn(fd, diario.constData(), diario.size(), 0);
    if (fallo == 0 && ::fsync(fd) != 0)
        fallo = error();
    if (::close(fd) != 0 && fallo == 0)
        fallo = error();
    if (fallo == 0)
        fallo = EscrituraSegura::sincronizarCarpeta(m_diario);
    if (fallo != 0) {
        // No file was touched: a journal that stays would only put back the
        // bytes they still hold.
        ::unlink(nativa(m_diario).constData());
        return fallo;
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
    if (::unlink(nativa(m_diario).constData()) != 0)
        return volver(error());
    if (const int e = EscrituraSegura::sincronizarCarpeta(m_diario)) {
        // The journal's removal may not survive a crash, the new bytes would
        // then be undone: the save is undone now, so that what the user is
        // told holds either way.
        deshacer(atras);
        return e;
    }
    return 0;
}

int EscrituraEnSitio::recuperar() const
{
    struct stat st;
    if (::lstat(nativa(m_diario).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    QFile f(m_diario);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        return error();
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return error();
    f.close();
    QList<Deshacer> cambios;
    if (interpretar(bytes, &cambios)) {
        if (const int fallo = deshacer(cambios))
            return fallo;
    }
    return quitarDiario();
}
