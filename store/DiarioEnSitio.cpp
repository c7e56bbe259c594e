/*
 * Turns the journal of a change in place into bytes and back, and judges whether a journal found
 * at startup can be played into the files as they are now. preparar builds one entry per file from
 * the stretches the change holds and takes, with a border chosen by bordeDe. componer serialises
 * the entries and seals them with a sum. leer checks the marker and the sum before it parses, so a
 * journal cut short reads as Cortado. encaja compares an entry with the file's current identity,
 * size and bytes, and calls bordeDe again so that writer and reader agree on the same border
 * range.
 */
#include "DiarioEnSitio.h"

#include <QDataStream>
#include <QIODevice>
#include <QMap>

#include <algorithm>

namespace {

const QByteArray kMarcaPrimera = QByteArrayLiteral("ZEDIDI738-DIARIO-1\n");
const QByteArray kMarca = QByteArrayLiteral("ZEDIDI738-DIARIO-2\n");
// Width in bytes of the trailing sum; componer appends it low byte first, and leer compares it in
// the same order.
constexpr int kSuma = 8;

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

// Writes the count, then each stretch as offset and bytes; leerTramos reads them in this order, so
// the two must change together.
void escribirTramos(QDataStream &s, const QList<FicheroRegistros::Tramo> &tramos)
{
    s << quint32(tramos.size());
    for (const FicheroRegistros::Tramo &t : tramos)
        s << qint64(t.desde) << t.bytes;
}

bool leerTramos(QDataStream &s, QList<FicheroRegistros::Tramo> *tramos)
{
    quint32 n = 0;
    s >> n;
    // The loop stops at the first stream error, so a huge count in a damaged body ends as soon as
    // the data runs out rather than after n rounds.
    for (quint32 t = 0; t < n && s.status() == QDataStream::Ok; ++t) {
        qint64 desde = 0;
        QByteArray trozo;
        s >> desde >> trozo;
        tramos->append({qsizetype(desde), trozo});
    }
    return s.status() == QDataStream::Ok;
}

// Offsets of a stretch inside [0, limite), without overflowing on the way.
bool dentro(const FicheroRegistros::Tramo &t, qint64 limite)
{
    // Writing the test as size <= limite - desde, after desde <= limite, keeps the subtraction
    // non-negative where desde + size could overflow. Example: desde 90, 20 bytes and limite 100
    // give 20 <= 10, which is false.
    return t.desde >= 0 && t.desde <= limite && qint64(t.bytes.size()) <= limite - t.desde;
}

} // namespace

void DiarioEnSitio::bordeDe(qint64 longitudAnterior, const QList<FicheroRegistros::Tramo> &anteriores,
                            qint64 *desde, qint64 *hasta)
{
    // Changed stretches are whole records that never overlap: walked from the
    // end, each one that reaches into the border pushes it further down.
    QList<FicheroRegistros::Tramo> porFinal = anteriores;
    // Sorting by end offset, latest first, lets the walk stop at the first stretch that ends
    // wholly below the border.
    std::sort(porFinal.begin(), porFinal.end(),
              [](const auto &a, const auto &b) { return a.desde + a.bytes.size() > b.desde + b.bytes.size(); });
    qint64 h = std::max<qint64>(longitudAnterior, 0);
    for (const FicheroRegistros::Tramo &t : porFinal) {
        const qint64 fin = t.desde + t.bytes.size();
        // Example: with old length 1000 and h still at 1000, a stretch ending at 744 or below
        // cannot reach [744, 1000), and neither can any stretch after it in this order.
        if (fin <= h - kBorde)
            break;
        // A stretch starting below h pulls the top of the border down to its start. A stretch at
        // 900 that ends at 1000 sets h to 900, so the border becomes [644, 900) and later
        // stretches are tested against 644.
        if (t.desde < h)
            h = std::max<qint64>(std::min<qint64>(h, t.desde), 0);
    }
    *hasta = h;
    *desde = std::max<qint64>(h - kBorde, 0);
}

DiarioEnSitio::Fichero DiarioEnSitio::preparar(const QString &nombre, quint64 dispositivo, quint64 inodo,
                                               qint64 longitudAnterior, qint64 longitudNueva,
                                               const QList<FicheroRegistros::Tramo> &anteriores,
                                               const QList<FicheroRegistros::Tramo> &nuevos, const QByteArray &borde)
{
    // The old stretches are kept whole; nuevos starts empty and receives only the clipped new
    // stretches.
    Fichero f{nombre, true, dispositivo, inodo, longitudAnterior, longitudNueva, borde, anteriores, {}};
    // Appended bytes are cut away when the journal is played: only what the
    // change writes over old bytes is worth checking.
    for (const FicheroRegistros::Tramo &t : nuevos) {
        if (t.desde >= longitudAnterior)
            continue;
        // A stretch that straddles the old length keeps only its part below it: a stretch at 950
        // with 100 bytes and an old length of 1000 keeps 50.
        f.nuevos.append({t.desde, t.bytes.left(qsizetype(longitudAnterior - t.desde))});
    }
    return f;
}

QByteArray DiarioEnSitio::componer(const QList<Fichero> &ficheros)
{
    // The marker is among the bytes the sum covers.
    QByteArray bytes = kMarca;
    {
        // Append mode places the stream after the marker; the inner scope ends the stream before
        // the sum is taken over the finished bytes.
        QDataStream s(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        s.setVersion(QDataStream::Qt_6_0);
        s << quint32(ficheros.size());
        for (const Fichero &f : ficheros) {
            // The field order must match what leer reads for a second-release entry.
            s << f.nombre << f.dispositivo << f.inodo << f.longitudAnterior << f.longitudNueva << f.borde;
            escribirTramos(s, f.anteriores);
            escribirTramos(s, f.nuevos);
        }
    }
    const quint64 h = suma(bytes.constData(), bytes.size());
    for (int i = 0; i < kSuma; ++i)
        bytes.append(char((h >> (8 * i)) & 0xff));
    return bytes;
}

DiarioEnSitio::Lectura DiarioEnSitio::leer(const QByteArray &bytes)
{
    Lectura lectura;
    const bool primera = bytes.startsWith(kMarcaPrimera);
    // Anything too short for a marker and a sum, or without either known marker, stays Cortado, as
    // does a wrong sum below. Both markers have the same length, so kMarca.size() serves for
    // either.
    if (bytes.size() < kMarca.size() + kSuma || !(primera || bytes.startsWith(kMarca)))
        return lectura;
    const qsizetype cuerpo = bytes.size() - kSuma;
    const quint64 h = suma(bytes.constData(), cuerpo);
    for (int i = 0; i < kSuma; ++i) {
        if (static_cast<unsigned char>(bytes[cuerpo + i]) != ((h >> (8 * i)) & 0xff))
            return lectura;
    }
    // From here on, the bytes are known to have been written whole, so any parsing failure means
    // Extrano and not a cut-short write.
    lectura.estado = Estado::Extrano;
    QByteArray datos = bytes.mid(kMarca.size(), cuerpo - kMarca.size());
    QDataStream s(&datos, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 n = 0;
    s >> n;
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        Fichero f;
        // A first-release entry holds only its name, old length and old stretches; its identity,
        // new length, border and new stretches stay at their defaults.
        f.conIdentidad = !primera;
        s >> f.nombre;
        if (primera)
            s >> f.longitudAnterior;
        else
            s >> f.dispositivo >> f.inodo >> f.longitudAnterior >> f.longitudNueva >> f.borde;
        if (!leerTramos(s, &f.anteriores) || (!primera && !leerTramos(s, &f.nuevos)))
            return lectura;
        lectura.ficheros.append(f);
    }
    // Bytes left over after the last entry, or a read past the end, also give Extrano and drop
    // every entry read.
    if (s.status() != QDataStream::Ok || !s.atEnd())
        return {Estado::Extrano, {}};
    lectura.estado = Estado::Valido;
    return lectura;
}

bool DiarioEnSitio::encaja(const Fichero &f, const Actual &actual)
{
    // A change in place never shortens a file: it overwrites records and
    // appends. Whatever it wrote, the file is at least as long as before.
    if (f.longitudAnterior < 0 || actual.tamano < f.longitudAnterior)
        return false;
    // Old stretches must lie below the old length in both releases, since playing them back writes
    // there before truncating the file to that length.
    for (const FicheroRegistros::Tramo &t : f.anteriores) {
        if (!dentro(t, f.longitudAnterior))
            return false;
    }
    if (!f.conIdentidad)
        return true;

    if (f.dispositivo != actual.dispositivo || f.inodo != actual.inodo)
        return false;
    // Together with the check above, this keeps the current size within [longitudAnterior,
    // longitudNueva].
    if (f.longitudNueva < f.longitudAnterior || actual.tamano > f.longitudNueva)
        return false;
    // Keying the new stretches by offset lets nuevoEn find the one covering a byte; for a repeated
    // offset, the last one inserted is kept.
    QMap<qint64, const QByteArray *> nuevos;
    for (const FicheroRegistros::Tramo &t : f.nuevos) {
        if (!dentro(t, f.longitudAnterior))
            return false;
        nuevos.insert(t.desde, &t.bytes);
    }
    qint64 desde = 0;
    qint64 hasta = 0;
    bordeDe(f.longitudAnterior, f.anteriores, &desde, &hasta);
    // The border recomputed from the old stretches must match the stored border, both in length
    // and in the bytes the file holds there now; an empty border skips the read.
    if (f.borde.size() != hasta - desde || (hasta > desde && actual.leer(desde, hasta - desde) != f.borde))
        return false;

    // Every byte a stretch covers holds what it held or what it was to take
    // (a crash may stop a write between the two).
    auto nuevoEn = [&](qint64 p, char *b) {
        // upperBound gives the first stretch that starts after p, so the one before it is the
        // candidate to cover p. Example: with stretches at 100 (10 bytes) and 200, p = 105 lands
        // on 100, and byte 5 of that stretch is used.
        auto it = nuevos.upperBound(p);
        if (it == nuevos.begin())
            return false;
        --it;
        if (p >= it.key() + it.value()->size())
            return false;
        *b = it.value()->at(qsizetype(p - it.key()));
        return true;
    };
    for (const FicheroRegistros::Tramo &t : f.anteriores) {
        if (t.bytes.isEmpty())
            continue;
        // A short read means the file cannot give those bytes, so the entry does not fit.
        const QByteArray ahora = actual.leer(t.desde, t.bytes.size());
        if (ahora.size() != t.bytes.size())
            return false;
        if (ahora == t.bytes)
            continue;
        for (qsizetype i = 0; i < ahora.size(); ++i) {
            char nuevo = 0;
            // Each differing byte must equal the new byte at that offset. A byte that no new
            // stretch covers can only hold its old value.
            if (ahora[i] != t.bytes[i] && !(nuevoEn(t.desde + i, &nuevo) && nuevo == ahora[i]))
                return false;
        }
    }
    return true;
}
