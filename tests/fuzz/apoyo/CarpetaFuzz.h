#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The program folder the targets work in: made once for the whole run (in
// TMPDIR, which scripts/fuzz points at memory), its Datos/ emptied and
// written again for every input.
class CarpetaFuzz
{
public:
    CarpetaFuzz();

    QString datos() const { return m_dir.path() + QStringLiteral("/Datos/"); }

    // Removes everything in Datos/, subfolders included.
    void vaciar() const;
    // Writes the bytes as they are. Every write gets its own modification
    // time: the tables kept in memory are read again only when a file's time
    // or size changes, and two writes within the same clock tick would
    // otherwise look alike.
    void escribir(const QString &fichero, const QByteArray &bytes);
    // Writes the part when the input has it; leaves the file absent otherwise.
    void escribirSiHay(const QString &fichero, bool hay, const QByteArray &bytes);
    QByteArray leer(const QString &fichero) const;

    // A file as shipped in data/Datos.
    static QByteArray deSerie(const QString &fichero);

private:
    QTemporaryDir m_dir;
    qint64 m_momento;
};
