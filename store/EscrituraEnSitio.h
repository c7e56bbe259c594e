#pragma once

#include "store/FicheroRegistros.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Changes files of a group in place so that either all of them take their
// new bytes or all keep the old ones, writing only what changes. Before any
// byte of the files is touched, the bytes about to be overwritten and the
// files' lengths are kept in a journal beside them, synced with its folder;
// the files are then written and synced, and the journal removed. A journal
// found later (a run cut short) is played backwards by recuperar() before
// the files are read, but only into the files it was made for: the journal
// names each file's identity and lengths and holds the bytes each changed
// stretch takes, so that a file replaced since (a backup copied back) or a
// journal that cannot be right is told apart and left unplayed. Errors are
// the system's error numbers, 0 meaning success.
class EscrituraEnSitio
{
public:
    struct Fichero
    {
        QString ruta; // an existing file of the group
        qsizetype longitudAnterior = 0;
        QList<FicheroRegistros::Tramo> anteriores; // the bytes each changed stretch holds now
        QList<FicheroRegistros::Tramo> nuevos;     // what goes there, appended bytes included
        qsizetype longitudNueva = 0;

        static Fichero de(const QString &ruta, const FicheroRegistros &registros);
    };

    // What recuperar() found.
    enum class Desenlace {
        Nada,         // no journal, or one cut short before any file was touched
        Deshecho,     // the files were put back as the journal says
        NoEncaja,     // the journal does not fit the files there now: left as it is
        FaltaFichero, // a file the journal repairs is missing: left as it is
    };

    struct Recuperacion
    {
        Desenlace desenlace = Desenlace::Nada;
        int error = 0;   // recovery was refused: the files must not be used yet
        QString fichero; // FaltaFichero: the name of the missing file
    };

    // `diario`: the journal's path; `grupo`: the files it may name.
    EscrituraEnSitio(QString diario, QStringList grupo);

    // On failure every file reads as before the call, or, when even undoing
    // was refused, the journal stays for recuperar() to finish. When only
    // the last step (making the journal's removal durable) was refused and
    // the change could not be undone safely, the files keep their new bytes:
    // the call returns 0 and `sinConfirmar` the refusal. `antesDeConfirmar`,
    // when given, is called once the files hold their new bytes and before
    // the journal goes (or when nothing is to change): until then a crash
    // leaves every file as it was.
    int escribir(const QList<Fichero> &ficheros, int *sinConfirmar = nullptr,
                 const std::function<void()> &antesDeConfirmar = {}) const;

    // Puts back what a journal left behind says, then removes it. A journal
    // cut short while being written means no file was touched yet. Until it
    // returns without error the files may disagree with each other and must
    // not be used; a journal that does not fit them stays where it is.
    Recuperacion recuperar() const;
    // Moves the journal out of the way under a dated name beside it
    // ("<diario>-yyyyMMdd-HHmmss"), never played again nor lost. The name
    // given, empty with `error` set when it could not be moved.
    QString apartar(int *error = nullptr) const;

    const QString &diario() const { return m_diario; }

private:
    struct Deshacer
    {
        QString ruta;
        qsizetype longitud = 0;
        QList<FicheroRegistros::Tramo> tramos;
    };

    QByteArray componer(const QList<Fichero> &ficheros, int *error) const;
    // Writes the journal beside the files and makes it durable; `entero`
    // comes back true once its bytes are whole on the disk, even when its
    // name may not be yet.
    int crearDiario(const QByteArray &bytes, bool *entero) const;
    // `tocado` comes back true once the file was open for writing.
    static int aplicar(const QString &ruta, const QList<FicheroRegistros::Tramo> &tramos, qsizetype longitud,
                       bool alReves, bool *tocado);
    static int deshacer(const QList<Deshacer> &cambios);
    int quitarDiario() const;

    QString m_diario;
    QStringList m_grupo;
};
