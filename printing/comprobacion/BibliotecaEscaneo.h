#pragma once

#include "EscaneoHoja.h"

#include <QString>

#include <memory>

// The program's way to the scan module: loads libzedidi738-escaneo.so at
// run time from a folder (the program's own by default), never at start-up.
// Failures come back as a Spanish text for the command to show.
class BibliotecaEscaneo
{
public:
    static QString nombreFichero();

    BibliotecaEscaneo();
    explicit BibliotecaEscaneo(const QString &carpeta);

    QString ruta() const { return m_ruta; }

    // A reader from the module, loading it if it is not yet; nullptr and
    // the reason in `error` when the module is missing or not this
    // program's. Once loaded the module stays for the life of the program.
    std::unique_ptr<EscaneoHoja> crear(QString *error) const;

private:
    QString m_ruta;
};
