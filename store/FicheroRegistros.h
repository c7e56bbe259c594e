#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// A file of fixed-length records as read, with the changes made since kept
// beside it: the bytes read are never copied, so they may be a mapping of
// the file. Record k (from 1) starts at (k - 1) x length whatever the bytes
// say: a damaged record is kept exactly as it is and still takes its
// number, so nothing after it ever moves and no number is given twice.
class FicheroRegistros
{
public:
    enum class Estado {
        Valido,    // full length, ends in CR LF, no other control byte
        Danado,    // full length but not a record
        Incompleto // the file's tail, shorter than a record
    };

    static inline const char kMarcaRetirado = '*';

    // A stretch of the file at `desde`: the bytes it held when read, or the
    // ones it holds now.
    struct Tramo
    {
        qsizetype desde = 0;
        QByteArray bytes;
    };

    explicit FicheroRegistros(int longitud, QByteArray contenido = {});

    // A missing file reads as empty. Returns 0 or the system's error number.
    static int leer(const QString &ruta, int longitud, FicheroRegistros &destino);

    int longitud() const { return m_longitud; }
    // Records, counting an incomplete tail as one.
    int cantidad() const;
    Estado estado(int numero) const;
    // The raw bytes; shorter than a record for an incomplete tail.
    QByteArray registro(int numero) const;
    const char *datos(int numero) const;
    // The record's bytes where they were read, without looking for a
    // replacement of the record made since: for a walk that replaces each
    // record only after reading it, and should not pay a look-up for each.
    const char *leidos(int numero) const;
    qsizetype tamano() const { return m_desdeCola + m_cola.size(); }
    // The whole file as it stands; built on demand once anything changed.
    const QByteArray &contenido() const;

    // Only for records of full length.
    void sustituir(int numero, const QByteArray &registro);
    // An incomplete tail is first closed with blanks and CR LF into a whole
    // record, so the new one lands on its own boundary. If the closed tail
    // would read as a record, its first byte becomes '*' (a deleted header,
    // or a slot owner no declaration can have): a cut record is never taken
    // for a live one.
    int anadir(const QByteArray &registro);

    // What the changes since reading did, so that only that is written in
    // place: the file's length then, the bytes each changed stretch held
    // (the tail an append closed included), and what those stretches and
    // everything appended hold now.
    qsizetype longitudLeida() const { return m_longitudLeida; }
    const QList<Tramo> &anteriores() const { return m_anteriores; }
    QList<Tramo> actuales() const;

private:
    QByteArray copia(qsizetype desde, qsizetype hasta) const;

    int m_longitud;
    QByteArray m_contenido; // as read
    // Records changed before m_desdeCola, by where they start.
    QHash<qsizetype, QByteArray> m_cambiados;
    QByteArray m_cola; // the bytes from m_desdeCola on
    mutable QByteArray m_compuesto;
    mutable bool m_compuestoAlDia = false;
    qsizetype m_longitudLeida = 0;
    // From here to the end the bytes are new: the length read, or where an
    // append began to close the tail.
    qsizetype m_desdeCola = 0;
    QList<Tramo> m_anteriores;
};
