#pragma once

#include "printrecord/PrintRecord.h"

#include <QString>
#include <QtGlobal>

// What tells the copies of a print apart: the texts and pictures each copy
// shows, its footers and the title of every page's print job.
class EjemplarImpresion
{
public:
    enum Modo {
        Borrador = 1,
        Oficial = 2,  // the Administration's copy, then the interested party's
        Interesado = 3,
        Administracion = 4,
        CopiaPresentacion = 5,  // the taxpayer's copy of a submitted declaration
    };
    enum class Pagina { Hoja1, Continuacion, Nubes };
    enum class Pie { Vacio, Codigo, CodigoCopia };

    struct Ajustes
    {
        QString piePagina;        // lblPiePagina, footer on the right
        Pie piePagina2;           // lblPiePagina2, footer on the left
        bool marcaAgua;           // imgBorrador
        bool etiquetaBorrador;    // lblBorrador
        bool codigoBarras;        // imgNumeroJustificante and rptNumeroJustificante
        bool textosInformativos;  // lblTextoInformativo, 1 and 2
        bool paginaNubes;
    };

    // Settings of one copy (modes 1, 3, 4 and 5; any other gives the interested party's).
    static const Ajustes &ajustes(int modo);

    // `hoja` is the continuation sheet's number k and `hojas` their count K.
    static QString TituloTrabajo(int modo, Pagina pagina, int hoja = 0, int hojas = 0);
    // "XK-738-<version>-<NIF>-<Ejercicio>-<receipt>", at the bottom left of official pages.
    static QString CodigoPie(const PrintRecord &registro, const QString &recibo);
    static QString CodigoPieCopia(const PrintRecord &registro);

    // Sheets a declaration of `filas` deliveries needs: sheet 1 and its continuation sheets.
    static int NumeroPaginas(qsizetype filas);
};
