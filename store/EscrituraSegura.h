#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Replaces one or more files so that either all of them take their new
// contents or all keep the old ones. Each new content is written and synced
// beside its file ("<file><sufijoNuevo>"); the old file stays reachable
// through a hard link, or a synced copy where links are missing
// ("<file><sufijoAnterior>"), until every file has been renamed into place,
// so a refused rename can be undone. Left-overs of an interrupted run are
// rolled back by recuperar() before the files are read. Errors are the
// system's error numbers, 0 meaning success.
class EscrituraSegura
{
public:
    struct Fichero
    {
        QString ruta;
        QByteArray contenido;
    };

    // `grupo`: every file that must stay consistent with the others, even
    // when a single call replaces only some of them.
    EscrituraSegura(QStringList grupo, QString sufijoNuevo, QString sufijoAnterior);

    // On failure every file reads as before the call; working files whose
    // removal could not be made safe are left for recuperar() to finish.
    // When only the last step (making the renames durable) was refused and
    // the files could not be put back, they keep their new contents: the
    // call returns 0 and `sinConfirmar` the refusal.
    int escribir(const QList<Fichero> &ficheros, int *sinConfirmar = nullptr) const;

    // Undoes a replacement that was cut short (a crash between two renames)
    // and removes working files of the whole group. Until it returns 0 the
    // files may disagree with each other and must not be used; every working
    // file it could not yet do without is kept for the next call.
    int recuperar() const;

    // A new file `hasta` (it must not exist) holding what `desde` holds,
    // synced to the disk.
    static int copiar(const QString &desde, const QString &hasta);
    // Makes the names in the folder holding `ruta` durable. A file system
    // that cannot sync a folder at all is taken at its word.
    static int sincronizarCarpeta(const QString &ruta);
    // Writes all `cuantos` bytes to `fd`, at `desde` when it is not
    // negative (else where the file stands), going on after a signal: 0 or
    // the system's error number.
    static int escribirTodo(int fd, const char *datos, qsizetype cuantos, qint64 desde = -1);

private:
    QString nuevo(const QString &ruta) const { return ruta + m_sufijoNuevo; }
    QString anterior(const QString &ruta) const { return ruta + m_sufijoAnterior; }
    int escribirTemporal(const QString &ruta, const QByteArray &contenido) const;
    void quitarCopiasDeQt() const;

    QStringList m_grupo;
    QString m_sufijoNuevo;
    QString m_sufijoAnterior;
};
