#pragma once

#include "store/FicheroRegistros.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The journal of a change in place (EscrituraEnSitio), as bytes and back,
// and whether it can have been made for the files found beside it.
//
// "ZEDIDI738-DIARIO-2\n", then a QDataStream (Qt 6.0) of the files: for
// each, its name, its device and inode before the change, its length before
// and after, the last bytes before its old length that the change does not
// touch (kBorde at most), the bytes each changed stretch held and the bytes
// it takes; then an FNV-1a sum of all of it (8 bytes, little-endian). The
// first release of the journal ("ZEDIDI738-DIARIO-1\n") held only the names,
// the lengths before and the bytes held: it is still read, and judged by
// what it says.
class DiarioEnSitio
{
public:
    static constexpr int kBorde = 256;

    struct Fichero
    {
        QString nombre; // within the journal's folder
        bool conIdentidad = false; // false for a journal of the first release
        quint64 dispositivo = 0;
        quint64 inodo = 0;
        qint64 longitudAnterior = 0;
        qint64 longitudNueva = 0;
        QByteArray borde; // the bytes just before longitudAnterior that no stretch covers
        QList<FicheroRegistros::Tramo> anteriores;
        QList<FicheroRegistros::Tramo> nuevos; // only where the old length reached
    };

    enum class Estado {
        Cortado, // cut short or ended by zeros while it was written: no file was touched
        Valido,
        Extrano  // whole, but not a journal this program writes
    };

    struct Lectura
    {
        Estado estado = Estado::Cortado;
        QList<Fichero> ficheros;
    };

    // What a file is now, for encaja(): its size, identity and bytes.
    struct Actual
    {
        quint64 dispositivo = 0;
        quint64 inodo = 0;
        qint64 tamano = 0;
        // `n` bytes from `desde` (both inside the file); empty when unreadable.
        std::function<QByteArray(qint64 desde, qint64 n)> leer;
    };

    // `f.nuevos` and `f.anteriores` as EscrituraEnSitio hands them over;
    // `contenido` gives the file's bytes before the change.
    static Fichero preparar(const QString &nombre, quint64 dispositivo, quint64 inodo, qint64 longitudAnterior,
                            qint64 longitudNueva, const QList<FicheroRegistros::Tramo> &anteriores,
                            const QList<FicheroRegistros::Tramo> &nuevos, const QByteArray &borde);
    // Which stretch before the old length `borde` must be taken from.
    static void bordeDe(qint64 longitudAnterior, const QList<FicheroRegistros::Tramo> &anteriores, qint64 *desde,
                        qint64 *hasta);

    static QByteArray componer(const QList<Fichero> &ficheros);
    static Lectura leer(const QByteArray &bytes);

    // Whether playing `f` back into the file as it is now can only put back
    // what the change overwrote: the same file (its identity), lengths and
    // offsets that the file can have had, and at every byte the change may
    // have reached either the byte before or the one after. A journal of the
    // first release is judged only by its lengths and offsets.
    static bool encaja(const Fichero &f, const Actual &actual);
};
