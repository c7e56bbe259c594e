#pragma once

#include "DisenoInforme.h"
#include "EjemplarImpresion.h"

#include "printrecord/FilasImpresion.h"
#include "printrecord/PrintRecord.h"
#include "sheet/ExemptDelivery.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class SalidaPaginas;

// The print driver: turns a print record and its deliveries into printed
// pages, each page a job of its own, in this order (EjemplarImpresion::Modo):
//   mode 1 (draft): sheet 1 and the continuation sheets, marked BORRADOR;
//   mode 5 (the taxpayer's copy of a submitted declaration): the same, with
//     the watermark and the notes about the telematic presentation;
//   mode 2 (official), and any mode other than 1 and 5: the Administration's
//     copy (sheet 1, continuation sheets, the dot-cloud page), then the
//     interested party's copy (sheet 1, continuation sheets); both carry the
//     receipt number as a Code 39 bar code.
// The bar code and the dot clouds come from the barcode library through the
// files CODBAR.BMP and PDF.BMP in the program folder; they are deleted after
// a successful job and left in place after a failure, for diagnosis.
//
// It runs on the user-interface thread and lets events be processed between
// pages; while it runs, trabajoEnCurso() is true and the commands that
// rebuild the print record must not start.
//
// Failures return false with a number (one of ErrorImpresion) and a Spanish
// text, for the caller to pass to the incident report. Pages handed over
// before a failure stay printed.
class ImpresorDeclaracion
{
public:
    enum ErrorImpresion {
        SinError = 0,
        // An amount cannot be written in a print row, or a dot cloud would
        // carry a character the library cannot take; amounts are checked
        // before the first page.
        ErrorDatos = 601,
        // The official print needs more dot clouds than its page holds; found
        // before the first page, so nothing is printed.
        ErrorDemasiadosTrozos = 602,
        // A layout lacks an element the composer sets.
        ErrorCampoDiseno = 603,
        // The barcode library is missing or failed, or wrote no picture.
        ErrorBibliotecaCodigos = 604,
        // A picture written by the library cannot be read.
        ErrorImagen = 605,
        // The printer or the PDF file did not take a page, or the file could not be saved.
        ErrorSalida = 606,
        // Another print is still running.
        ErrorTrabajoEnCurso = 607,
    };

    struct Datos
    {
        // Built with MoverPantallaARegistroImpresion just before the print.
        PrintRecord registro;
        // The declaration's rows, without the trailing empty one of the sheet.
        QList<ExemptDelivery> entregas;
        // Printed after the informative text of the submission copy
        // (PortalWeb::DireccionPublica()).
        QString direccionPortal;
        // Where CODBAR.BMP and PDF.BMP are written; empty: CarpetaPrograma::programa().
        QString carpetaPrograma;
        // Where libpdfvrx32.so lies; empty: the program's own folder.
        QString carpetaBiblioteca;
    };

    static inline const QString kFicheroCodigoBarras = QStringLiteral("CODBAR.BMP");
    static inline const QString kFicheroNube = QStringLiteral("PDF.BMP");

    ImpresorDeclaracion(Datos datos, SalidaPaginas &salida);

    // `recibo` is the 13-digit receipt number in modes 2 and 5, empty in mode 1.
    bool ImprimirDeclaracion(int modo, const QString &recibo, int *numError, QString *textoError);

    static bool trabajoEnCurso();

    // Told before each page goes out: its number from 1, and how many the job has.
    void fijarAvance(std::function<void(int pagina, int total)> avance) { m_avance = std::move(avance); }

    // Layouts to print from instead of the designed ones (tests).
    void fijarDisenos(const DisenoInforme &hoja1, const DisenoInforme &hoja2, const DisenoInforme &hoja3);

private:
    enum Hoja { Hoja1, Hoja2, Hoja3 };

    bool imprimirEjemplares(int modo, const QString &recibo);
    bool ComponerEjemplar(int modo, const QString &recibo, int paginas);
    void RellenarHoja1();
    void RellenarHojaContinuacion();
    void LimpiarHojaContinuacion();
    bool ConstruirPaginaNubes(const QString &recibo);

    bool comprobarTrozos(const QString &recibo);
    bool cargarFilas(int pagina);
    void aplicarAjustes(DisenoInforme &diseno, int modo);
    bool ponerCodigoBarras(DisenoInforme &diseno, const QString &recibo);
    void fijarPies(DisenoInforme &diseno, int modo, const QString &recibo);
    bool imprimirPagina(DisenoInforme &diseno, const QString &titulo);
    bool cargarImagen(const QString &ruta, QImage *imagen);
    QString rutaTemporal(const QString &fichero) const;
    bool fallo(int numero, const QString &texto);

    Datos m_datos;
    SalidaPaginas &m_salida;
    std::array<DisenoInforme, 3> m_disenos;
    std::array<DisenoInforme, 3> m_hojas;
    FilasImpresion m_filas;
    std::function<void(int pagina, int total)> m_avance;
    int m_pagina = 0;
    int m_totalPaginas = 0;
    int m_numError = SinError;
    QString m_textoError;
};
