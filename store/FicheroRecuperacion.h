#pragma once

#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class AlmacenDeclaraciones;
class QCryptographicHash;

// A declaration with unsaved changes, kept in the data folder so that a
// crash or a power cut costs at most the last half minute of typing.
// "Recuperacion.txt" is Windows-1252 text in the store's own record formats,
// every record ending in CR LF:
//   a 112-byte opening: "ZEDIDI738-RECUPERACION", the declaration's
//     identity (5), its row count (5), when it was written (yyyyMMddhhmmss),
//     the MD5 of the rows the store held when the changes began and the MD5
//     of that digest and everything after the opening (32 hex digits each);
//     copies of an earlier release have an 80-byte opening without the rows'
//     digest, and are still read;
//   the header as the store held it when the changes began (252 bytes,
//     blank for a declaration never saved): it tells a copy left behind by
//     an older state of a declaration that was saved again later;
//   the header on the sheet (252 bytes);
//   one 120-byte slot per row, owned by the declaration's identity.
// Errors of writing are the system's error numbers, 0 meaning success.
class FicheroRecuperacion
{
public:
    static inline const QString kFichero = QStringLiteral("Recuperacion.txt");
    static inline const QByteArray kMarca = QByteArrayLiteral("ZEDIDI738-RECUPERACION");
    static constexpr int kApertura = 22 + 5 + 5 + 14 + 32 + 32 + 2;
    static constexpr int kAperturaAnterior = 22 + 5 + 5 + 14 + 32 + 2;

    struct Estado
    {
        int idDeclaracion = 0;
        QString base; // the stored record (252 characters), empty for a new declaration
        // resumenFilas() of the rows stored with `base`; empty when unknown
        // (a copy of an earlier release).
        QByteArray filasBase;
        DeclarationHeader cabecera;
        QList<ExemptDelivery> filas; // without the sheet's trailing empty row
        QDateTime escrito;
    };

    enum class Hallazgo {
        Ninguno,  // no file: nothing was left behind
        Valido,   // a declaration that can be put back on the sheet
        Danado,   // unreadable: cut short, altered, or not ours
        Anterior, // the store holds a later save of that declaration
    };

    struct Lectura
    {
        Hallazgo hallazgo = Hallazgo::Ninguno;
        Estado estado;
    };

    // An empty folder means the program's data folder at the time of each call.
    explicit FicheroRecuperacion(QString carpeta = {});

    QString ruta() const;
    bool existe() const;

    // The bytes of the file; the opening's time is `estado.escrito`.
    // `cuerpoHecho`, when given, is cuerpo(estado) made already.
    static QByteArray serializar(const Estado &estado, const QByteArray &cuerpoHecho = {});
    // The content without its opening: equal bytes mean nothing new to write.
    static QByteArray cuerpo(const Estado &estado);
    // As cuerpo(estado), but each row whose values share their storage with
    // those of the row at the same place in `previo` (compartenValores()),
    // under the same identity, is taken from `cuerpoPrevio`, the content
    // made of `previo`: a change to a few rows of tens of thousands encodes
    // only those.
    static QByteArray cuerpo(const Estado &estado, const Estado &previo, const QByteArray &cuerpoPrevio);
    // True when every value of `a` shares its storage with that of `b`:
    // equal without a look at them. False says nothing.
    static bool compartenValores(const ExemptDelivery &a, const ExemptDelivery &b);
    static Lectura interpretar(const QByteArray &bytes);
    // What tells one set of stored rows from another, whoever owns them.
    static QByteArray resumenFilas(const QList<ExemptDelivery> &filas);
    // resumenFilas() of the first `cuantas` of `filas` as the store will give
    // them back once saved: each value cut to its width and trimmed.
    static QByteArray resumenFilasGuardadas(const QList<ExemptDelivery> &filas, qsizetype cuantas);
    // Adds rows `desde` to `hasta` (excluded) to an MD5 digest as
    // resumenFilasGuardadas() makes it: the digest made a part at a time.
    static void resumirFilasGuardadas(QCryptographicHash &hash, const QList<ExemptDelivery> &filas, qsizetype desde,
                                      qsizetype hasta);

    // Replaces the file as one: written beside it ("<file>.nuevo"), synced,
    // renamed over it. Cut short at any step, there is afterwards either the
    // previous copy, or none, or the new one whole. `filasBase`, when given,
    // makes the opening's `estado.filasBase` once the rest of the file is
    // on its way to the disk, so that the two overlap.
    int escribir(const Estado &estado, const QByteArray &cuerpoHecho = {},
                 const std::function<QByteArray()> &filasBase = {}) const;
    // The folder the file is in, as a path ending in '/': where a copy of
    // this object made now writes, whatever the program folder later is.
    QString carpeta() const;
    // Reads the file and, when it is sound, compares it with the store. A
    // whole new copy that a crash kept from its place is put there first;
    // anything less is dropped.
    Lectura leer(const AlmacenDeclaraciones &almacen) const;
    // True when no file is left.
    bool quitar() const;
    // Moves the file out of the way under a name of its own in the same
    // folder ("Recuperacion-yyyyMMdd-hhmmss.txt"), so it is neither offered
    // again nor lost. Returns that name, empty when it could not be moved.
    QString apartar() const;

private:
    // Adds to `hash` rows `desde` to `hasta` (excluded) as text records
    // without their owner, each value first cut and trimmed as a save
    // stores it when `comoGuardadas`.
    static void digerir(QCryptographicHash &hash, const QList<ExemptDelivery> &filas, qsizetype desde,
                        qsizetype hasta, bool comoGuardadas);
    // The opening of the file whose content after it is `resto`.
    static QByteArray apertura(const Estado &estado, const QByteArray &resto);
    // Settles what a write cut short left beside the file.
    void ordenar() const;

    QString m_carpeta;
};
