#pragma once

#include "store/FicheroRegistros.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Changes files of a group in place so that either all of them take their
// new bytes or all keep the old ones, writing only what changes. Before any
// byte of the files is touched, the bytes about to be overwritten and the
// files' lengths are kept in a journal beside them, synced with its folder;
// the files are then written and synced, and the journal removed. A journal
// found later (a run cut short) is played backwards by recuperar() before
// the files are read. Errors are the system's error numbers, 0 meaning
// success.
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

    // `diario`: the journal's path; `grupo`: the files it may name.
    EscrituraEnSitio(QString diario, QStringList grupo);

    // On failure every file reads as before the call, or, when even undoing
    // was refused, the journal stays for recuperar() to finish.
    int escribir(const QList<Fichero> &ficheros) const;

    // Puts back what a journal left behind says, then removes it. A journal
    // cut short while being written means no file was touched yet. Until it
    // returns 0 the files may disagree with each other and must not be used.
    int recuperar() const;

    const QString &diario() const { return m_diario; }

private:
    struct Deshacer
    {
        QString ruta;
        qsizetype longitud = 0;
        QList<FicheroRegistros::Tramo> tramos;
    };

    QByteArray componer(const QList<Fichero> &ficheros) const;
    // False for a journal that never reached its end: nothing was touched.
    bool interpretar(const QByteArray &bytes, QList<Deshacer> *deshacer) const;
    // `tocado` comes back true once the file was open for writing.
    static int aplicar(const QString &ruta, const QList<FicheroRegistros::Tramo> &tramos, qsizetype longitud,
                       bool alReves, bool *tocado);
    static int deshacer(const QList<Deshacer> &cambios);
    int quitarDiario() const;

    QString m_diario;
    QStringList m_grupo;
};
