/*
 * Per-copy print settings and texts. ajustes maps a mode number to one of four fixed settings
 * blocks. TituloTrabajo names each page's print job from the mode and the page kind. The two
 * footer-code builders join the program version with the record's NIF and year. NumeroPaginas
 * counts sheets from the number of delivery rows, using the layouts' slot counts.
 */
#include "EjemplarImpresion.h"

#include "DisenosImpresion.h"

#include "base/Programa.h"

namespace {

const QString kTitulo = QStringLiteral("Zedidi 738 - ");

QString copia(int modo)
{
    // Any mode other than 1 and 4, Oficial included, is titled as the interested party's copy.
    switch (modo) {
    case EjemplarImpresion::Borrador:
        return QStringLiteral("Borrador");
    case EjemplarImpresion::Administracion:
        return QStringLiteral("Ejemplar para la Administración");
    default:
        return QStringLiteral("Ejemplar para el interesado");
    }
}

} // namespace

const EjemplarImpresion::Ajustes &EjemplarImpresion::ajustes(int modo)
{
    // Function-local statics are built once, so the returned references stay valid for the life of
    // the program.
    static const Ajustes borrador{.piePagina = QString(), .piePagina2 = Pie::Vacio, .marcaAgua = true,
                                  .etiquetaBorrador = true, .codigoBarras = false, .textosInformativos = false,
                                  .paginaNubes = false};
    static const Ajustes interesado{.piePagina = QStringLiteral("Ejemplar para el interesado"),
                                    .piePagina2 = Pie::Codigo, .marcaAgua = false, .etiquetaBorrador = false,
                                    .codigoBarras = true, .textosInformativos = false, .paginaNubes = false};
    static const Ajustes administracion{.piePagina = QStringLiteral("Ejemplar para la Administración"),
                                        .piePagina2 = Pie::Codigo, .marcaAgua = false, .etiquetaBorrador = false,
                                        .codigoBarras = true, .textosInformativos = false, .paginaNubes = true};
    static const Ajustes presentacion{.piePagina = QStringLiteral("Ejemplar para el sujeto pasivo"),
                                      .piePagina2 = Pie::CodigoCopia, .marcaAgua = true, .etiquetaBorrador = false,
                                      .codigoBarras = false, .textosInformativos = true, .paginaNubes = false};
    switch (modo) {
    case Borrador:
        return borrador;
    case Administracion:
        return administracion;
    case CopiaPresentacion:
        return presentacion;
    default:
        return interesado;
    }
}

QString EjemplarImpresion::TituloTrabajo(int modo, Pagina pagina, int hoja, int hojas)
{
    // The taxpayer's copy has one title for every page, with no page or sheet number.
    if (modo == CopiaPresentacion)
        return kTitulo + QStringLiteral("Copia de la autoliquidación");
    const QString base = kTitulo + copia(modo);
    switch (pagina) {
    case Pagina::Hoja1:
        break;
    case Pagina::Continuacion:
        // The draft's title is spaced differently from the official copies'; both are kept as they were.
        if (modo == Borrador)
            return base + QStringLiteral(" - Página 2 - Hoja %1/%2").arg(hoja).arg(hojas);
        // Mode 4 on sheet 2 of 3 gives "Zedidi 738 - Ejemplar para la Administración - Página
        // 2-Hoja2/3".
        return base + QStringLiteral(" - Página 2-Hoja%1/%2").arg(hoja).arg(hojas);
    case Pagina::Nubes:
        // With at least one continuation sheet the clouds are page 3; otherwise they are page 2.
        return base + (hojas >= 1 ? QStringLiteral(" - Página 3") : QStringLiteral(" - Página 2"));
    }
    return base + QStringLiteral(" - Página 1");
}

QString EjemplarImpresion::CodigoPie(const PrintRecord &registro, const QString &recibo)
{
    return QStringLiteral("XK-738-") + Programa::VersionPrograma() + QLatin1Char('-') + registro.NIF + QLatin1Char('-')
        + registro.Ejercicio + QLatin1Char('-') + recibo;
}

QString EjemplarImpresion::CodigoPieCopia(const PrintRecord &registro)
{
    // Same pattern as CodigoPie but without the receipt, under its own prefix.
    return QStringLiteral("PT-Copia de la autoliquidación-738-") + Programa::VersionPrograma() + QLatin1Char('-')
        + registro.NIF + QLatin1Char('-') + registro.Ejercicio;
}

int EjemplarImpresion::NumeroPaginas(qsizetype filas)
{
    if (filas <= DisenosImpresion::kFilasHoja1)
        return 1;
    const qsizetype resto = filas - DisenosImpresion::kFilasHoja1;
    // Sheet 1 holds 10 rows and each further sheet 21, rounded up. 10 rows give 1 sheet, 11 and 31
    // give 2, and 32 gives 3; zero or negative counts still give 1.
    return 1 + int((resto + DisenosImpresion::kFilasContinuacion - 1) / DisenosImpresion::kFilasContinuacion);
}
