/*
 * Wraps a barcode library loaded at run time. Each image method first clears the last error. It
 * then resolves its entry point by name through resolver, which loads the QLibrary if it is not
 * loaded yet. Next it calls the function with the path in the file system's encoding and maps any
 * non-success code to a Spanish reason. Last, it checks that the output file exists. Every failure
 * goes through fallo, which stores m_error and returns false, so a caller reads error() after a
 * false return.
 */
#include "PuenteImagenes.h"

#include "pdfvrx32.h"
#include "sheet/Cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString PuenteImagenes::nombreBiblioteca()
{
    return QStringLiteral("libpdfvrx32.so");
}

// The default folder is the one holding the executable.
PuenteImagenes::PuenteImagenes() : PuenteImagenes(QCoreApplication::applicationDirPath()) {}

// Nothing is loaded here. A missing library shows up only at the first image request.
PuenteImagenes::PuenteImagenes(const QString &carpetaBiblioteca)
    : m_biblioteca(QDir(carpetaBiblioteca).absoluteFilePath(nombreBiblioteca()))
{
}

bool PuenteImagenes::ImagenNubePuntos(const QByteArray &texto, int numero, const QString &ruta)
{
    // Clearing first keeps error() empty after a success, including after an earlier failure.
    m_error.clear();
    const auto crearPdf = reinterpret_cast<PDFVRX32_CrearPdf>(resolver("CREARPDF"));
    if (!crearPdf)
        return false;

    // The library writes the symbol's size into these. This code does not use them.
    int16_t alto = 0;
    int16_t ancho = 0;
    // The encoded path must outlive the call, because constData points into it.
    const QByteArray fichero = QFile::encodeName(ruta);
    const int codigo = crearPdf(texto.constData(), kColumnasNube, kResolucionNube, PDFVRX32_SALIDA_BMP_FICHERO,
                                fichero.constData(), &alto, &ancho);
    if (codigo != PDFVRX32_PDF_CORRECTO) {
        return fallo(QStringLiteral("No se ha podido generar la nube de puntos %1: %2")
                         .arg(numero)
                         .arg(motivoNube(codigo, ruta)));
    }
    // A success code is not taken as proof that the image exists. The file is checked as well.
    return comprobarFichero(ruta);
}

bool PuenteImagenes::ImagenCodigoBarras(const QByteArray &texto, const QString &ruta)
{
    m_error.clear();
    const auto crearBarra = reinterpret_cast<PDFVRX32_CrearBarra>(resolver("CREARBARRA"));
    if (!crearBarra)
        return false;

    const QByteArray fichero = QFile::encodeName(ruta);
    const int codigo = crearBarra(texto.constData(), fichero.constData());
    if (codigo != PDFVRX32_BARRA_CORRECTO) {
        return fallo(QStringLiteral("No se ha podido generar el código de barras: %1")
                         .arg(motivoBarras(codigo, texto, ruta)));
    }
    return comprobarFichero(ruta);
}

QFunctionPointer PuenteImagenes::resolver(const char *funcion)
{
    // A failed load leaves isLoaded false, so the next request tries to load again.
    if (!m_biblioteca.isLoaded() && !m_biblioteca.load()) {
        fallo(QStringLiteral("No se puede cargar la biblioteca de códigos de barras \"%1\".")
                  .arg(QDir::toNativeSeparators(m_biblioteca.fileName())));
        return nullptr;
    }
    const QFunctionPointer funcionEncontrada = m_biblioteca.resolve(funcion);
    if (!funcionEncontrada) {
        fallo(QStringLiteral("La biblioteca de códigos de barras \"%1\" no contiene la función %2.")
                  .arg(QDir::toNativeSeparators(m_biblioteca.fileName()), QString::fromLatin1(funcion)));
    }
    // A null result has already set m_error, so callers only need to return false.
    return funcionEncontrada;
}

bool PuenteImagenes::fallo(const QString &motivo)
{
    m_error = motivo;
    return false;
}

bool PuenteImagenes::comprobarFichero(const QString &ruta)
{
    if (QFileInfo(ruta).isFile())
        return true;
    return fallo(QStringLiteral("La biblioteca de códigos de barras no ha creado el fichero \"%1\".")
                     .arg(QDir::toNativeSeparators(ruta)));
}

QString PuenteImagenes::motivoNube(int codigo, const QString &ruta)
{
    switch (codigo) {
    case PDFVRX32_PDF_COLUMNAS:
        return QStringLiteral("el número de columnas no es válido.");
    case PDFVRX32_PDF_NO_CABE:
        return QStringLiteral("el texto no cabe en un símbolo de %1 columnas.").arg(kColumnasNube);
    case PDFVRX32_PDF_IMAGEN:
        return QStringLiteral("no se ha podido escribir la imagen en \"%1\".").arg(QDir::toNativeSeparators(ruta));
    case PDFVRX32_PDF_AJUSTES:
        return QStringLiteral("el codificador PDF417 ha rechazado los ajustes.");
    case PDFVRX32_PDF_SALIDA:
        return QStringLiteral("no se ha podido crear el fichero \"%1\".").arg(QDir::toNativeSeparators(ruta));
    case PDFVRX32_PDF_RESOLUCION_BAJA:
        return QStringLiteral("la resolución de la impresora es inferior a 300 puntos por pulgada.");
    case PDFVRX32_PDF_SIN_RESOLUCION:
        return QStringLiteral("no se ha podido leer la resolución de la impresora predeterminada.");
    case PDFVRX32_PDF_DETALLES:
        return QStringLiteral("no se han podido obtener las dimensiones del símbolo.");
    default:
        // Codes with no known meaning keep their number in the text.
        return QStringLiteral("error %1 de la biblioteca de códigos de barras.").arg(codigo);
    }
}

QString PuenteImagenes::motivoBarras(int codigo, const QByteArray &texto, const QString &ruta)
{
    // A positive code is the one-based position of the offending byte. Code 3 picks texto.mid(2,
    // 1), the third byte, which is decoded for the message.
    if (codigo >= 1) {
        const QString caracter = Cp1252::decodificar(texto.mid(codigo - 1, 1));
        return QStringLiteral("el carácter \"%1\" (posición %2) no se puede representar en Code 39.")
            .arg(caracter)
            .arg(codigo);
    }
    if (codigo == PDFVRX32_BARRA_PORTAPAPELES)
        return QStringLiteral("no se ha indicado el fichero de la imagen.");
    if (codigo == PDFVRX32_BARRA_FICHERO)
        return QStringLiteral("no se ha podido escribir la imagen en \"%1\".").arg(QDir::toNativeSeparators(ruta));
    return QStringLiteral("error %1 de la biblioteca de códigos de barras.").arg(codigo);
}
