/*
 * Builds a file's fingerprint from its metadata alone, without opening the file. On Unix a single
 * stat call fills device, inode, size and both timestamps. Elsewhere std::filesystem gives only
 * size and modification time, and device, inode and change time stay at zero. A missing path,
 * something that is not a regular file, or any failed query returns the default fingerprint, with
 * existe false and size -1.
 */
#include "HuellaFichero.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#else
#include <filesystem>
#endif

HuellaFichero HuellaFichero::de(const QString &ruta)
{
    // Every early return hands back this untouched value, so a half-filled fingerprint never
    // escapes.
    HuellaFichero huella;
    const QByteArray nombre = QFile::encodeName(ruta);
#ifdef Q_OS_UNIX
    // One system call: validation asks before every row it checks, and the
    // store before every save.
    struct stat datos {};
    // A directory or device counts as absent, the same as a missing path.
    if (::stat(nombre.constData(), &datos) != 0 || !S_ISREG(datos.st_mode))
        return huella;
    huella.existe = true;
    huella.dispositivo = quint64(datos.st_dev);
    huella.inodo = quint64(datos.st_ino);
    huella.tamano = qint64(datos.st_size);
    // Seconds and nanoseconds combine into one count: tv_sec 2 and tv_nsec 5 give 2000000005.
    huella.modificado = qint64(datos.st_mtim.tv_sec) * 1'000'000'000 + qint64(datos.st_mtim.tv_nsec);
    huella.cambiado = qint64(datos.st_ctim.tv_sec) * 1'000'000'000 + qint64(datos.st_ctim.tv_nsec);
#else
    namespace fs = std::filesystem;
    const fs::path camino(nombre.toStdString());
    std::error_code error;
    if (!fs::is_regular_file(camino, error))
        return huella;
    const auto tamano = fs::file_size(camino, error);
    if (error)
        return huella;
    const auto momento = fs::last_write_time(camino, error);
    if (error)
        return huella;
    huella.existe = true;
    huella.tamano = qint64(tamano);
    huella.modificado = qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   momento.time_since_epoch()).count());
#endif
    return huella;
}
