/*
 * Keeps one temporary program folder for the whole run, with a Datos/ subfolder that the program
 * is pointed at through CarpetaPrograma::fijar. Between inputs it is emptied and refilled. Each
 * write stamps the file with a modification time one millisecond after the previous one. The clock
 * starts from a fixed instant.
 */
#include "CarpetaFuzz.h"

#include "base/CarpetaPrograma.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

CarpetaFuzz::CarpetaFuzz()
    : m_momento(QDateTime(QDate(2020, 1, 1), QTime(0, 0)).toMSecsSinceEpoch())
{
    // Without the working folder no target can run, so the run stops at once.
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkdir(QStringLiteral("Datos"))) {
        std::fprintf(stderr, "No se puede crear la carpeta de trabajo en %s\n", qPrintable(QDir::tempPath()));
        std::abort();
    }
    CarpetaPrograma::fijar(m_dir.path());
}

void CarpetaFuzz::vaciar() const
{
    QDir carpeta(datos());
    const auto entradas = carpeta.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entradas) {
        // A link to a folder is removed as a link; its target is left alone.
        if (e.isDir() && !e.isSymLink())
            QDir(e.filePath()).removeRecursively();
        else
            QFile::remove(e.filePath());
    }
}

void CarpetaFuzz::escribir(const QString &fichero, const QByteArray &bytes)
{
    QFile f(datos() + fichero);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "No se puede escribir %s\n", qPrintable(f.fileName()));
        std::abort();
    }
    // ++m_momento makes each write one millisecond later than the one before, whatever the real
    // clock says.
    f.setFileTime(QDateTime::fromMSecsSinceEpoch(++m_momento), QFileDevice::FileModificationTime);
}

void CarpetaFuzz::escribirSiHay(const QString &fichero, bool hay, const QByteArray &bytes)
{
    if (hay)
        escribir(fichero, bytes);
    else
        QFile::remove(datos() + fichero);
}

QByteArray CarpetaFuzz::leer(const QString &fichero) const
{
    QFile f(datos() + fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray CarpetaFuzz::deSerie(const QString &fichero)
{
    // Reads from the source tree's data folder, not from the working copy.
    QFile f(QStringLiteral(ZEDIDI_DATOS_FUENTE "/") + fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
