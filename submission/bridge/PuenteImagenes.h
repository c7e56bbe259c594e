#pragma once

#include <QByteArray>
#include <QLibrary>
#include <QString>

// The program's way to the barcode library: loads libpdfvrx32.so at run time
// from a folder (the program's own by default) and asks it for the two
// images the printed forms carry. Failures come back as a Spanish text for
// the print driver to show.
class PuenteImagenes
{
public:
    // Settings of the dot-cloud request, measured so that a 1300-character
    // chunk fills its 4575 x 1320 twip box at 300 dpi and reads back (see
    // barcode/README.md).
    static constexpr int kColumnasNube = 14;
    static constexpr int kResolucionNube = 300;

    static QString nombreBiblioteca();

    PuenteImagenes();
    explicit PuenteImagenes(const QString &carpetaBiblioteca);

    // texto: Windows-1252 bytes; numero: the chunk number, for the messages.
    bool ImagenNubePuntos(const QByteArray &texto, int numero, const QString &ruta);
    bool ImagenCodigoBarras(const QByteArray &texto, const QString &ruta);

    // The reason for the last failure; empty after a success.
    QString error() const { return m_error; }

private:
    QFunctionPointer resolver(const char *funcion);
    bool fallo(const QString &motivo);
    bool comprobarFichero(const QString &ruta);
    static QString motivoNube(int codigo, const QString &ruta);
    static QString motivoBarras(int codigo, const QByteArray &texto, const QString &ruta);

    QLibrary m_biblioteca;
    QString m_error;
};
