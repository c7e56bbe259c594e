/*
 * Builds a throwaway program folder for one test. The constructor creates Datos/ inside a
 * QTemporaryDir, optionally copies in the files of the folder named by ZEDIDI_DATOS_FUENTE, and
 * then points CarpetaPrograma at the folder. The destructor points CarpetaPrograma at an empty
 * path again.
 */
#include "CarpetaDePrueba.h"

#include "base/CarpetaPrograma.h"

#include <QDir>
#include <QFile>

CarpetaDePrueba::CarpetaDePrueba(bool conDatosDeSerie)
{
    QDir raiz(m_dir.path());
    raiz.mkdir(QStringLiteral("Datos"));
    if (conDatosDeSerie) {
        const QDir fuente(QStringLiteral(ZEDIDI_DATOS_FUENTE));
        // Copy failures are ignored; Datos/ starts empty, so no existing file blocks a copy.
        for (const QString &nombre : fuente.entryList(QDir::Files))
            QFile::copy(fuente.filePath(nombre), datos() + nombre);
    }
    // This is set last, so the folder is already filled when the code under test first looks at
    // it.
    CarpetaPrograma::fijar(m_dir.path());
}

CarpetaDePrueba::~CarpetaDePrueba()
{
    CarpetaPrograma::fijar(QString());
}

void CarpetaDePrueba::escribir(const QString &ficheroEnDatos, const QByteArray &bytes) const
{
    QFile f(datos() + ficheroEnDatos);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray CarpetaDePrueba::leer(const QString &ficheroEnDatos) const
{
    QFile f(datos() + ficheroEnDatos);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
