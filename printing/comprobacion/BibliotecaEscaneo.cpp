/*
 * Loads the scan module by path on demand and returns a reader made by its factory function. The
 * path is fixed at construction as a folder plus nombreFichero. crear checks that the file exists,
 * loads it, resolves EscaneoHoja::kFuncionCrear and calls it. Each failure returns nullptr and,
 * when an error string is given, a Spanish reason followed by the reinstall advice.
 */
#include "BibliotecaEscaneo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

const QString kReinstalar = QStringLiteral("Vuelva a instalar Zedidi 738 para poder comprobar hojas impresas.");

// Joins the specific reason and the advice with a carriage return. When the error pointer is null,
// the text is simply dropped.
std::unique_ptr<EscaneoHoja> fallo(QString *error, const QString &texto)
{
    if (error)
        *error = texto + u'\r' + kReinstalar;
    return nullptr;
}

} // namespace

QString BibliotecaEscaneo::nombreFichero()
{
    return QStringLiteral("libzedidi738-escaneo.so");
}

BibliotecaEscaneo::BibliotecaEscaneo() : BibliotecaEscaneo(QCoreApplication::applicationDirPath()) {}

BibliotecaEscaneo::BibliotecaEscaneo(const QString &carpeta)
    : m_ruta(QDir(carpeta).absoluteFilePath(nombreFichero()))
{
}

std::unique_ptr<EscaneoHoja> BibliotecaEscaneo::crear(QString *error) const
{
    const QString nombre = QDir::toNativeSeparators(m_ruta);
    // Checking the file first gives the user a plainer message than the loader's own when the
    // module is absent.
    if (!QFileInfo(m_ruta).isFile())
        return fallo(error, QStringLiteral("Falta la biblioteca de lectura de hojas escaneadas \"%1\".").arg(nombre));
    // Never unloaded: a QLibrary going out of scope leaves the module loaded.
    QLibrary biblioteca(m_ruta);
    if (!biblioteca.load()) {
        // The loader's reason is English and technical: for the log, not the user.
        qWarning().noquote() << biblioteca.errorString();
        return fallo(error, QStringLiteral("No se puede cargar la biblioteca de lectura de hojas escaneadas \"%1\".")
                                .arg(nombre));
    }
    const auto crearEscaneo = reinterpret_cast<EscaneoHoja::Crear>(biblioteca.resolve(EscaneoHoja::kFuncionCrear));
    if (!crearEscaneo) {
        // A module that lacks the factory function is released rather than kept loaded.
        biblioteca.unload();
        return fallo(error,
                     QStringLiteral("La biblioteca de lectura de hojas escaneadas \"%1\" no contiene la función %2.")
                         .arg(nombre, QString::fromLatin1(EscaneoHoja::kFuncionCrear)));
    }
    // The returned pointer takes ownership of whatever object the module's factory creates.
    return std::unique_ptr<EscaneoHoja>(crearEscaneo());
}
