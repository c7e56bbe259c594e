/*
 * Collects every page of a print into one PDF. The first imprimirPagina opens the target through
 * QSaveFile and starts a QPdfWriter that writes into an in-memory buffer, and each later page asks
 * the writer for a new page. terminar ends the painter, has PreferenciasPdf mark the bytes for
 * printing at actual size, then writes and commits them in one go. The destructor cancels the
 * save, so an output dropped without terminar leaves any earlier file as it was.
 */
#include "SalidaPdf.h"

#include "PintorInforme.h"
#include "PreferenciasPdf.h"

#include "base/ErroresSistema.h"
#include "base/Programa.h"

#include <QDir>
#include <QPageSize>
#include <QPdfWriter>

#include <cerrno>

namespace {

bool fallo(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
    return false;
}

// Why the file was refused, in Spanish: Qt's own text is English.
QString motivo(const QSaveFile &fichero, int codigo)
{
    if (codigo != 0)
        return ErroresSistema::texto(codigo);
    switch (fichero.error()) {
    case QFileDevice::PermissionsError:
        return ErroresSistema::texto(EACCES);
    case QFileDevice::ResourceError:
        return ErroresSistema::texto(ENOSPC);
    default:
        return QStringLiteral("el sistema no lo permite");
    }
}

} // namespace

SalidaPdf::SalidaPdf(const QString &ruta, const QString &titulo)
    : m_ruta(ruta), m_titulo(titulo.isEmpty() ? Programa::TituloAplicacion() : titulo), m_fichero(ruta)
{
}

SalidaPdf::~SalidaPdf()
{
    if (m_pintor.isActive())
        m_pintor.end();
    // Without terminar() the print did not succeed: nothing replaces the file.
    m_fichero.cancelWriting();
}

QPageLayout SalidaPdf::pagina()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0.36, 0.4, 0.36, 0.4),
                       QPageLayout::Inch);
}

bool SalidaPdf::empezar(QString *error)
{
    const QString nombre = QDir::toNativeSeparators(m_ruta);
    // Cleared first so that a value read after the call belongs to this failure; zero means motivo
    // falls back on the file's own error.
    errno = 0;
    if (!m_fichero.open(QIODevice::WriteOnly)) {
        const int codigo = errno;
        return fallo(error, QStringLiteral("No se puede crear el fichero \"%1\": %2").arg(nombre, motivo(m_fichero, codigo)));
    }
    m_bytes.open(QIODevice::WriteOnly);
    m_escritor = std::make_unique<QPdfWriter>(&m_bytes);
    m_escritor->setResolution(kResolucion);
    m_escritor->setPageLayout(pagina());
    m_escritor->setTitle(m_titulo);
    m_escritor->setCreator(Programa::TituloAplicacion() + QLatin1Char(' ') + Programa::VersionPrograma());
    if (!m_pintor.begin(m_escritor.get()))
        return fallo(error, QStringLiteral("No se puede escribir el fichero PDF \"%1\".").arg(nombre));
    return true;
}

bool SalidaPdf::imprimirPagina(const DisenoInforme &diseno, const QString &, QString *error)
{
    // m_paginas counts the pages drawn so far. At zero nothing has been opened yet, so the first
    // page starts the file and the writer, and every later page only needs a new page from the
    // writer.
    if (m_paginas == 0) {
        if (!empezar(error))
            return false;
    } else if (!m_escritor->newPage()) {
        return fallo(error, QStringLiteral("No se puede añadir una página al fichero PDF \"%1\".")
                                .arg(QDir::toNativeSeparators(m_ruta)));
    }
    PintorInforme::pintar(m_pintor, diseno);
    ++m_paginas;
    return true;
}

bool SalidaPdf::terminar(QString *error)
{
    const QString nombre = QDir::toNativeSeparators(m_ruta);
    if (m_paginas == 0)
        return fallo(error, QStringLiteral("No hay ninguna página que guardar en \"%1\".").arg(nombre));
    if (!m_pintor.end())
        return fallo(error, QStringLiteral("No se ha podido guardar el fichero PDF \"%1\".").arg(nombre));
    const QByteArray pdf = PreferenciasPdf::imprimirATamanoReal(m_bytes.data());
    errno = 0;
    if (m_fichero.write(pdf) != pdf.size() || !m_fichero.commit()) {
        const int codigo = errno;
        return fallo(error, QStringLiteral("No se ha podido guardar el fichero PDF \"%1\": %2")
                                .arg(nombre, motivo(m_fichero, codigo)));
    }
    return true;
}
