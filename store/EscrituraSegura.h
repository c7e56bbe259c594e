#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Replaces one or more files so that either all of them take their new
// contents or all keep the old ones. Each new content is written and synced
// beside its file ("<file><sufijoNuevo>"); the old file stays reachable
// through a hard link ("<file><sufijoAnterior>") until every file has been
// renamed into place, so a refused rename can be undone. Left-overs of an
// interrupted run are rolled back by recuperar() before the files are read.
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

    // Returns 0 on success, otherwise the system's error number; on failure
    // every file is as it was before the call.
    int escribir(const QList<Fichero> &ficheros) const;

    // Undoes a replacement that was cut short (a crash between two renames)
    // and removes working files of the whole group.
    void recuperar() const;

private:
    QString nuevo(const QString &ruta) const { return ruta + m_sufijoNuevo; }
    QString anterior(const QString &ruta) const { return ruta + m_sufijoAnterior; }
    int escribirTemporal(const QString &ruta, const QByteArray &contenido) const;

    QStringList m_grupo;
    QString m_sufijoNuevo;
    QString m_sufijoAnterior;
};
