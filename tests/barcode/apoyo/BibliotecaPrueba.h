#pragma once

#include "pdfvrx32.h"

#include <QLibrary>

// The real libpdfvrx32.so of this build, loaded at run time as the program loads it.
class BibliotecaPrueba
{
public:
    BibliotecaPrueba();

    bool cargada() const { return m_crearPdf && m_crearBarra; }
    QString error() const { return m_biblioteca.errorString(); }
    static QString carpeta();

    PDFVRX32_CrearPdf crearPdf() const { return m_crearPdf; }
    PDFVRX32_CrearBarra crearBarra() const { return m_crearBarra; }

private:
    QLibrary m_biblioteca;
    PDFVRX32_CrearPdf m_crearPdf = nullptr;
    PDFVRX32_CrearBarra m_crearBarra = nullptr;
};
