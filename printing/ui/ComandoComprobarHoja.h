#pragma once

#include "printing/comprobacion/ComprobacionHoja.h"
#include "printrecord/ui/ComprobacionPrevia.h"

#include <QString>

#include <functional>
#include <optional>

class EscaneoHoja;
class QWidget;

// "Comprobar hoja impresa…": the user chooses a scan of the dot-cloud page
// of the declaration on the sheet, and sees which of its dot clouds read and
// carry this declaration. Nothing on the sheet or in the store changes.
class ComandoComprobarHoja
{
public:
    // Gets the scan's path from the user; empty when the user cancels.
    // Tests install their own answer in place of the file dialog.
    using Pregunta = std::function<QString(QWidget *parent)>;

    ComandoComprobarHoja(ComprobacionPrevia comprobacion, QWidget *ventana);

    void Comprobar();

    // Installs a question (an empty one brings the file dialog back) and
    // returns the one it replaces.
    static Pregunta instalar(Pregunta pregunta);
    // Tests load the scan module from a folder of their own (empty brings
    // back the program's folder); returns the folder it replaces.
    static QString instalarCarpetaEscaneo(QString carpeta);

    static QString textoSinImprimir();

private:
    QString elegirFichero() const;
    // Reads the scan on a thread of its own behind a progress dialog with
    // "Cancelar"; std::nullopt and an empty error when the user cancels.
    std::optional<ComprobacionHoja::Revision> leer(EscaneoHoja &escaneo, const QString &fichero,
                                                    const ComprobacionHoja::Esperado &esperado, QString *error) const;

    ComprobacionPrevia m_comprobacion;
    QWidget *m_ventana;
};
