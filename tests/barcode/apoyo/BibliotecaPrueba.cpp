/*
 * Loads libpdfvrx32.so from the PDFVRX32_CARPETA folder and resolves CREARPDF and CREARBARRA; if
 * loading or a lookup fails, that pointer stays null.
 */
#include "BibliotecaPrueba.h"

#include <QDir>

QString BibliotecaPrueba::carpeta()
{
    return QStringLiteral(PDFVRX32_CARPETA);
}

BibliotecaPrueba::BibliotecaPrueba() : m_biblioteca(QDir(carpeta()).absoluteFilePath(QStringLiteral("libpdfvrx32.so")))
{
    if (m_biblioteca.load()) {
        m_crearPdf = reinterpret_cast<PDFVRX32_CrearPdf>(m_biblioteca.resolve("CREARPDF"));
        m_crearBarra = reinterpret_cast<PDFVRX32_CrearBarra>(m_biblioteca.resolve("CREARBARRA"));
    }
}
