#pragma once

#include <QString>

#include <functional>

class QWidget;

// The question for the PDF file the pages are saved to instead of being
// printed. Tests install their own answer in place of the file dialog, as
// they do with Mensajes.
class ElegirFicheroPdf
{
public:
    // Gets a path from the user, starting from the suggested one; empty when
    // the user cancels.
    using Pregunta = std::function<QString(QWidget *parent, const QString &sugerido)>;

    // The chosen path, always ending in ".pdf"; empty when the user
    // cancelled, or did not want to replace an existing file.
    static QString elegir(QWidget *parent, const QString &sugerido);

    // Installs a question (an empty one brings the file dialog back) and
    // returns the one it replaces.
    static Pregunta instalar(Pregunta pregunta);

    // The suggestion when the caller has none: "Zedidi 738.pdf" in the
    // user's documents folder.
    static QString sugerenciaPorDefecto();
};
