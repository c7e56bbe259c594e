/*
 * Builds the three page layouts as ordered element lists measured in twips. Small helpers each set
 * up one element kind: fixed captions, named fields the composer fills, named captions it shows or
 * hides, named pictures, frames, coloured bands and rules. Later entries draw over earlier ones,
 * so the sheets end with their footers and a full-page watermark. Slot names are numbered across
 * pages: sheet 1 takes 00 to 09 and the continuation sheet 10 to 30. Each call builds a new list.
 */
#include "DisenosImpresion.h"

#include "ImagenesInforme.h"

namespace {

using E = ElementoInforme;
using Letra = ElementoInforme::Letra;
using Ajuste = ElementoInforme::Ajuste;

constexpr Qt::Alignment kIzq = Qt::AlignLeft;
constexpr Qt::Alignment kCentro = Qt::AlignHCenter;
constexpr Qt::Alignment kDcha = Qt::AlignRight;

// Fonts by point size; the names ending in N also pass true as the second field.
constexpr Letra k825{8.25};
constexpr Letra k825N{8.25, true};
constexpr Letra k75{7.5};
constexpr Letra k9{9};
constexpr Letra k9N{9, true};
constexpr Letra k975{9.75};
constexpr Letra k975N{9.75, true};
constexpr Letra k1125N{11.25, true};
constexpr Letra k12{12};
constexpr Letra k12N{12, true};
constexpr Letra k1425N{14.25, true};
constexpr Letra k3225N{32.25, true};
constexpr Letra k36N{36, true};
constexpr Letra kPieIzq{6.75, true, true};

// Shared fills: the title bands, the grey headings with white captions, and the shaded first
// column of the slot sections.
const QColor kAzulTitulo(180, 221, 236);
const QColor kGrisCabecera(128, 128, 128);
const QColor kGrisColumna(224, 224, 224);

const QString kBorrador = QStringLiteral("BORRADOR");
const QString kInformativo1 = QStringLiteral("Copia de la Autoliquidación");
const QString kInformativo2 = QStringLiteral("La impresión de esta autoliquidación no supone la correcta finalización "
                                             "de la Presentación Telemática");
// The composer adds the portal's address after it.
const QString kInformativo = QStringLiteral("Compruebe que el archivo a presentar haya sido enviado a la Sede "
                                            "electrónica de la Agencia Tributaria Velmorana: ");

// Base builder for fixed captions. By default it gives left-aligned black text in the 8.25 font,
// and every other text helper starts from it.
E texto(const QString &t, int x, int y, int w, int h, Letra letra = k825, Qt::Alignment a = kIzq,
        const QColor &color = Qt::black)
{
    E e;
    e.tipo = E::Tipo::Texto;
    e.texto = t;
    e.caja = QRect(x, y, w, h);
    e.letra = letra;
    e.alineacion = a;
    e.color = color;
    return e;
}

// A text the composer shows or hides by name.
E etiqueta(const QString &nombre, const QString &t, int x, int y, int w, int h, Letra letra, Qt::Alignment a = kIzq)
{
    E e = texto(t, x, y, w, h, letra, a);
    // The name is what lets fijarVisible and fijarTexto reach this caption.
    e.nombre = nombre;
    return e;
}

E campo(const QString &nombre, int x, int y, int w, int h, Letra letra = k9, Qt::Alignment a = kIzq)
{
    // A field starts with no text and prints empty unless fijarTexto sets one.
    E e = texto(QString(), x, y, w, h, letra, a);
    e.tipo = E::Tipo::Campo;
    e.nombre = nombre;
    return e;
}

// A picture may start empty, as the receipt bar code does, and be set later by fijarImagen.
// altoBarras is passed only for the Barras pictures here.
E imagen(const QString &nombre, int x, int y, int w, int h, Ajuste ajuste, const QImage &img = QImage(),
         int altoBarras = 0)
{
    E e;
    e.tipo = E::Tipo::Imagen;
    e.nombre = nombre;
    e.caja = QRect(x, y, w, h);
    e.ajuste = ajuste;
    e.imagen = img;
    e.altoBarras = altoBarras;
    return e;
}

E marco(int x, int y, int w, int h)
{
    E e;
    e.tipo = E::Tipo::Marco;
    e.caja = QRect(x, y, w, h);
    return e;
}

E banda(int x, int y, int w, int h, const QColor &color)
{
    E e = marco(x, y, w, h);
    e.tipo = E::Tipo::Banda;
    e.color = color;
    return e;
}

E horizontal(int y, int desde, int hasta)
{
    // Rules reuse the frame box with a height of 0, so horizontal(5015, 35, 10830) is 10795 wide.
    E e = marco(desde, y, hasta - desde, 0);
    e.tipo = E::Tipo::Regla;
    return e;
}

// The black bar between two delivery slots.
E barra(int x, int y, int w, int h)
{
    // Unlike the other rules, this one has a height: 10 twips on sheet 1 and 15 on the
    // continuation sheet.
    E e = marco(x, y, w, h);
    e.tipo = E::Tipo::Regla;
    return e;
}

E vertical(int x, int desde, int largo)
{
    // Width 0, running largo twips down from desde.
    E e = marco(x, desde, 0, largo);
    e.tipo = E::Tipo::Regla;
    return e;
}

QString numerado(const char *prefijo, int n, int cifras)
{
    // Pads with zeros to at least cifras digits and never cuts: numerado("rptPosEst", 3, 2) is
    // rptPosEst03, and numerado("imgPDF", 12, 1) is imgPDF12.
    return QString::fromLatin1(prefijo) + QString::number(n).rightJustified(cifras, QLatin1Char('0'));
}

// The footers sit on the same line on every page.
void pies(QList<E> &d)
{
    // Both footers span y 15250 to 15450, which is the full height of the cloud page and inside
    // the sheets' 15500. The left one is right-aligned against the page's right edge only in the
    // second entry.
    d << campo(QStringLiteral("lblPiePagina2"), 60, 15250, 5315, 200, kPieIzq)
      << campo(QStringLiteral("lblPiePagina"), 5480, 15250, 5315, 200, k825N, kDcha);
}

} // namespace

DisenoInforme DisenosImpresion::rptHoja1()
{
    // The list is in drawing order. The box beside section 1 stacks the receipt bar code and
    // number, the draft label and the three informative captions over one area; which of them show
    // depends on the copy's settings.
    QList<E> d;
    // Heading: logo, title, form number, administration.
    d << imagen(QStringLiteral("imgQRT"), 30, 0, 3820, 1230, Ajuste::Proporcional, ImagenesInforme::Logotipo())
      << marco(30, 0, 3820, 1220)
      << banda(3900, 0, 5600, 1600, kAzulTitulo)
      << texto(QStringLiteral("DECLARACIÓN ENTREGAS DE COMBUSTIBLES"), 4075, 250, 5250, 265, k1125N)
      << texto(QStringLiteral("ARBITRIO SOBRE IMPORTACIONES Y ENTREGAS"), 4075, 780, 5000, 240, k9N)
      << texto(QStringLiteral("DE MERCANCÍAS EN LAS ISLAS VELMORA"), 4075, 1020, 5000, 240, k9N)
      << marco(9555, 0, 1275, 1605)
      << texto(QStringLiteral("Zedidi"), 9590, 210, 1200, 350, k1125N, kCentro)
      << texto(QStringLiteral("738"), 9590, 600, 1200, 800, k3225N, kCentro)
      << marco(30, 1240, 3820, 360)
      << marco(2800, 1245, 1000, 310)
      << texto(QStringLiteral("Código Administración Tributaria"), 40, 1325, 2750, 240, k9, kCentro)
      << campo(QStringLiteral("rptCodigoAdministracion"), 2850, 1305, 900, 195, k9, kCentro);

    // Section 1 and the box beside it for the receipt or the copy's notes.
    d << marco(30, 1750, 4770, 1965)
      << banda(30, 1750, 4770, 280, kAzulTitulo)
      << texto(QStringLiteral("1 - Período de liquidación"), 400, 1765, 2800, 255, k975N)
      << texto(QStringLiteral("EJERCICIO ___"), 200, 2200, 1250, 250, k825N)
      << campo(QStringLiteral("rptEjercicio"), 1500, 2170, 915, 255, k9, kCentro)
      << texto(QStringLiteral("DECLARACIÓN COMPLEMENTARIA  ________________"), 200, 2550, 4350, 250, k825N)
      << marco(4530, 2520, 200, 200)
      << campo(QStringLiteral("chkComplementaria"), 4530, 2520, 200, 200, k9N, kCentro)
      << texto(QStringLiteral("DECLARACIÓN SUSTITUTIVA  _____________________"), 200, 2900, 4350, 250, k825N)
      << marco(4530, 2870, 195, 195)
      << campo(QStringLiteral("chkSustitutiva"), 4530, 2870, 195, 210, k9N, kCentro)
      << texto(QStringLiteral("N.º DE JUSTIFICANTE _______"), 200, 3350, 2400, 250, k825N)
      << campo(QStringLiteral("rptJustifComp"), 2600, 3320, 2130, 255, k9, kCentro)
      << marco(4875, 1750, 5955, 1955)
      << imagen(QStringLiteral("imgNumeroJustificante"), 5633, 2218, 4440, 1020, Ajuste::Barras, QImage(), 780)
      << campo(QStringLiteral("rptNumeroJustificante"), 6218, 2998, 3270, 240, k12, kCentro)
      << etiqueta(QStringLiteral("lblBorrador"), kBorrador, 5370, 2218, 4965, 1020, k36N, kCentro)
      << etiqueta(QStringLiteral("lblTextoInformativo1"), kInformativo1, 5025, 1905, 5745, 495, k12N, kCentro)
      << etiqueta(QStringLiteral("lblTextoInformativo2"), kInformativo2, 5355, 2415, 5040, 555, k9, kCentro)
      << etiqueta(QStringLiteral("lblTextoInformativo"), kInformativo, 5565, 3015, 4650, 525, k75, kCentro);

    // Section 2: the declarant.
    d << marco(30, 3815, 10800, 2445)
      << banda(30, 3815, 10800, 280, kAzulTitulo)
      << banda(30, 4095, 10800, 255, kGrisCabecera)
      << texto(QStringLiteral("2 - Datos identificativos"), 400, 3835, 4515, 255, k975N)
      << texto(QStringLiteral("DOMICILIO FISCAL"), 400, 4120, 4515, 255, k9N, kIzq, Qt::white)
      << vertical(1350, 4350, 665)
      << texto(QStringLiteral("N.I.F."), 195, 4460, 735, 255)
      << texto(QStringLiteral("Apellidos y nombre / Razón social"), 1400, 4460, 4545, 255)
      << campo(QStringLiteral("rptNIF"), 125, 4715, 1200, 255, k9, kCentro)
      << campo(QStringLiteral("rptNombre"), 1400, 4715, 9375, 255)
      << horizontal(5015, 35, 10830);
    // The dividers of the address row run from 5015 to 5615, from the rule under the name down to
    // the rule under the address.
    for (const int x : {900, 6410, 7150, 7700, 8250, 9000})
        d << vertical(x, 5015, 600);
    // Captions sit 50 twips below the rule and fields 300 below it; the next row repeats the
    // pattern from 5615.
    d << texto(QStringLiteral("Tipo vía"), 200, 5065, 650, 255)
      << texto(QStringLiteral("Nombre de la vía pública"), 950, 5065, 3075, 250)
      << texto(QStringLiteral("Número"), 6450, 5065, 650, 250, k825, kCentro)
      << texto(QStringLiteral("Esc."), 7200, 5065, 450, 250, k825, kCentro)
      << texto(QStringLiteral("Piso"), 7750, 5065, 450, 250, k825, kCentro)
      << texto(QStringLiteral("Puerta"), 8300, 5065, 650, 250, k825, kCentro)
      << texto(QStringLiteral("Teléfono"), 9050, 5065, 750, 250)
      << campo(QStringLiteral("rptTipoVia"), 125, 5315, 750, 250, k9, kCentro)
      << campo(QStringLiteral("rptViaPublica"), 950, 5315, 5400, 250)
      << campo(QStringLiteral("rptNumero"), 6450, 5315, 650, 250, k9, kCentro)
      << campo(QStringLiteral("rptEscalera"), 7200, 5315, 450, 250, k9, kCentro)
      << campo(QStringLiteral("rptPiso"), 7750, 5315, 450, 250, k9, kCentro)
      << campo(QStringLiteral("rptPuerta"), 8300, 5315, 650, 250, k9, kCentro)
      << campo(QStringLiteral("rptTelefono"), 9050, 5315, 1750, 250)
      << horizontal(5615, 35, 10830);
    // These dividers run 645 down to 6260, the bottom of the section 2 frame (3815 + 2445).
    for (const int x : {3050, 7700, 9000})
        d << vertical(x, 5615, 645);
    d << texto(QStringLiteral("Provincia"), 200, 5665, 2475, 250)
      << texto(QStringLiteral("Municipio"), 3100, 5665, 2475, 250)
      << texto(QStringLiteral("Código Postal"), 7755, 5665, 1200, 250, k825, kCentro)
      << texto(QStringLiteral("Fax"), 9050, 5665, 750, 250)
      << campo(QStringLiteral("rptProvincia"), 125, 5915, 2900, 250)
      << campo(QStringLiteral("rptMunicipio"), 3100, 5915, 4550, 250)
      << campo(QStringLiteral("rptCodigoPostal"), 7755, 5915, 1200, 250, k9, kCentro)
      << campo(QStringLiteral("rptFax"), 9050, 5915, 1750, 250);

    // Section 3: ten delivery slots.
    d << marco(30, 6370, 10800, 6540)
      << banda(30, 6370, 10800, 280, kAzulTitulo)
      << banda(30, 6650, 10800, 255, kGrisCabecera)
      << banda(30, 6905, 1005, 6005, kGrisColumna)
      << texto(QStringLiteral("3 - Identificación entrega exenta"), 400, 6360, 4515, 255, k975N)
      << texto(QStringLiteral("Identificación adquirente"), 400, 6645, 4515, 255, k9N, kIzq, Qt::white)
      << texto(QStringLiteral("Posición estadística"), 5430, 6645, 2820, 255, k9N, kCentro, Qt::white)
      << texto(QStringLiteral("Importe"), 8250, 6645, 2580, 255, k9N, kCentro, Qt::white)
      << vertical(5430, 6650, 6260)
      << vertical(8250, 6650, 6260);
    // Slot i sits 600·i lower. Slot 0's NIF line is at 6955, and slot 9's name ends at 12655 + 250
    // = 12905, just inside the frame's bottom at 6370 + 6540 = 12910.
    for (int i = 0; i < kFilasHoja1; ++i) {
        const int y = 600 * i;
        // Two-digit padding gives rptNifAdquirente00 to 09. The position and amount fields sit at
        // 7125, between the slot's NIF and name lines.
        d << texto(QStringLiteral("N.I.F."), 200, 6955 + y, 660, 250)
          << texto(QStringLiteral("Nombre"), 200, 7255 + y, 660, 250)
          << horizontal(7185 + y, 35, 5430)
          << campo(numerado("rptNifAdquirente", i, 2), 1100, 6940 + y, 1500, 250)
          << campo(numerado("rptNombreAdquirente", i, 2), 1100, 7240 + y, 4250, 250)
          << campo(numerado("rptPosEst", i, 2), 6100, 7125 + y, 1335, 250, k9, kDcha)
          << campo(numerado("rptImporte", i, 2), 8540, 7125 + y, 2000, 250, k9, kDcha);
        // Bars go only between slots, so this sheet has nine; the last slot closes on the frame.
        if (i < kFilasHoja1 - 1)
            d << barra(30, 7490 + y, 10800, 10);
    }

    // Sections 4 and 5.
    d << marco(30, 13020, 5370, 2205)
      << marco(5450, 13020, 5375, 2200)
      << banda(30, 13020, 5375, 280, kAzulTitulo)
      << banda(5450, 13020, 5375, 280, kAzulTitulo)
      << texto(QStringLiteral("4 - Obligado tributario"), 400, 13040, 4005, 255, k975N)
      << texto(QStringLiteral("5 - Espacio reservado para la Administración"), 5820, 13040, 4500, 255, k975N)
      << texto(QStringLiteral("Fecha:"), 200, 13420, 600, 240)
      << campo(QStringLiteral("rptFecha"), 800, 13405, 4430, 240)
      << texto(QStringLiteral("Firma:"), 200, 13920, 600, 240)
      << marco(800, 13920, 4430, 1200);

    pies(d);
    // The watermark is added last so that it lies over every slot. Its box, 2300 to 15100, stops
    // short of the footers.
    d << imagen(QStringLiteral("imgBorrador"), 30, 2300, 10800, 12800, Ajuste::Estirar, ImagenesInforme::Borrador());
    // This name is the one buscar puts in its error message.
    return DisenoInforme(QStringLiteral("rptHoja1"), kAltoHojas, d);
}

DisenoInforme DisenosImpresion::rptHoja2()
{
    // The continuation sheet repeats the declarant through rptNIFCab and rptNombreCab, and the
    // named lblHoja caption can be set per sheet. Its receipt box is sheet 1's box moved and
    // resized but keeps the same element names, so the same setter calls fill both sheets.
    QList<E> d;
    // Heading: declarant, form and page numbers, sheet number.
    d << marco(30, 0, 9345, 600)
      << banda(30, 0, 9345, 280, kAzulTitulo)
      << vertical(1400, 0, 600)
      << texto(QStringLiteral("N.I.F."), 200, 40, 735, 250)
      << texto(QStringLiteral("Apellidos y nombre / Razón social"), 1450, 40, 4800, 250)
      << campo(QStringLiteral("rptNIFCab"), 100, 335, 1200, 240, k975, kCentro)
      << campo(QStringLiteral("rptNombreCab"), 1450, 335, 7880, 240, k975)
      << marco(9430, 0, 1400, 600)
      << texto(QStringLiteral("Mod. 738"), 9460, 120, 1340, 360, k1425N, kCentro)
      << marco(9435, 705, 1395, 600)
      << texto(QStringLiteral("Pág. 2"), 9460, 830, 1340, 360, k1425N, kCentro)
      << marco(6900, 710, 2480, 600)
      << etiqueta(QStringLiteral("lblHoja"), QStringLiteral("HOJA 999/999"), 7240, 885, 1800, 250, k12N, kCentro);

    // The box for the receipt or the copy's notes.
    d << marco(30, 710, 6825, 1545)
      << imagen(QStringLiteral("imgNumeroJustificante"), 643, 1058, 5600, 855, Ajuste::Barras, QImage(), 600)
      << campo(QStringLiteral("rptNumeroJustificante"), 1815, 1658, 3255, 240, k12, kCentro)
      << etiqueta(QStringLiteral("lblBorrador"), kBorrador, 1103, 1056, 4680, 855, k36N, kCentro)
      << etiqueta(QStringLiteral("lblTextoInformativo1"), kInformativo1, 540, 735, 5745, 495, k12N, kCentro)
      << etiqueta(QStringLiteral("lblTextoInformativo2"), kInformativo2, 900, 1155, 5040, 555, k9, kCentro)
      << etiqueta(QStringLiteral("lblTextoInformativo"), kInformativo, 1170, 1680, 4650, 525, k75, kCentro);

    // 21 delivery slots.
    d << marco(30, 2365, 10800, 12825)
      << banda(30, 2365, 10800, 280, kAzulTitulo)
      << banda(30, 2645, 10800, 255, kGrisCabecera)
      << banda(30, 2900, 1000, 12290, kGrisColumna)
      << texto(QStringLiteral("3 - Identificación entrega exenta (cont.)"), 400, 2380, 4515, 255, k975N)
      << texto(QStringLiteral("Identificación adquirente"), 400, 2660, 4515, 255, k9N, kIzq, Qt::white)
      << texto(QStringLiteral("Posición estadística"), 5430, 2660, 2820, 255, k9N, kCentro, Qt::white)
      << texto(QStringLiteral("Importe"), 8255, 2660, 2580, 255, k9N, kCentro, Qt::white)
      << vertical(5430, 2645, 12545)
      << vertical(8250, 2645, 12545);
    // 21 slots, 580 apart. Slot j's NIF field is at 3060 + 580·j, so the last one (j = 20) has its
    // name field at 3350 + 11600 = 14950.
    for (int j = 0; j < kFilasContinuacion; ++j) {
        const int y = 580 * j;
        // Numbering continues from sheet 1: j = 0 is slot 10 and j = 20 is slot 30, giving
        // rptNifAdquirente10 to rptNifAdquirente30.
        const int n = kPrimeraFilaContinuacion + j;
        d << texto(QStringLiteral("N.I.F."), 200, 3070 + y, 660, 250)
          << texto(QStringLiteral("Nombre"), 200, 3360 + y, 660, 250)
          << horizontal(3310 + y, 35, 5430)
          << campo(numerado("rptNifAdquirente", n, 1), 1100, 3060 + y, 1500, 250)
          << campo(numerado("rptNombreAdquirente", n, 1), 1100, 3350 + y, 4250, 250)
          << campo(numerado("rptPosEst", n, 1), 6100, 3185 + y, 1335, 250, k9, kDcha)
          << campo(numerado("rptImporte", n, 1), 8540, 3185 + y, 2000, 250, k9, kDcha);
        // Twenty bars, one between each pair of slots, 15 twips thick against sheet 1's 10.
        if (j < kFilasContinuacion - 1)
            d << barra(30, 3600 + y, 10800, 15);
    }

    pies(d);
    // The watermark covers 1545 to 15195: all the slots and the lower part of the receipt box.
    d << imagen(QStringLiteral("imgBorrador"), 30, 1545, 10800, 13650, Ajuste::Estirar, ImagenesInforme::Borrador());
    return DisenoInforme(QStringLiteral("rptHoja2"), kAltoHojas, d);
}

DisenoInforme DisenosImpresion::rptHoja3()
{
    QList<E> d;
    // The heading repeats the declarant. Its page caption is named lbl_Pag here rather than fixed
    // as on the continuation sheet, so it can be changed by name.
    d << marco(30, 0, 9345, 600)
      << banda(30, 0, 9345, 270, kAzulTitulo)
      << vertical(1400, 0, 600)
      << texto(QStringLiteral("N.I.F."), 200, 30, 735, 255)
      << texto(QStringLiteral("Apellidos y nombre / Razón social"), 1450, 30, 4800, 255)
      << campo(QStringLiteral("rptNIFCab"), 100, 330, 1200, 240, k975, kCentro)
      << campo(QStringLiteral("rptNombreCab"), 1450, 330, 7890, 240, k975)
      << marco(9435, 0, 1395, 600)
      << texto(QStringLiteral("Mod. 738"), 9460, 120, 1350, 360, k1425N, kCentro)
      << marco(9435, 710, 1395, 600)
      << etiqueta(QStringLiteral("lbl_Pag"), QStringLiteral("Pág. 2"), 9460, 830, 1350, 360, k1425N, kCentro);

    // Two dot clouds a row, left then right, top to bottom.
    d << marco(30, 1420, 10800, 13780);
    // kNubes / 2 = 7 rows give imgPDF1 to imgPDF14, with odd numbers on the left at x 375 and even
    // numbers on the right at x 5850.
    for (int r = 0; r < kNubes / 2; ++r) {
        // Rows step 1545 from 1645. The last one (r = 6) starts at 10915 and ends at 12235, above
        // the bar code at 13145.
        const int y = 1645 + 1545 * r;
        // The cloud pictures start empty with the Modulos fit and are set by name.
        d << imagen(numerado("imgPDF", 2 * r + 1, 1), 375, y, 4575, 1320, Ajuste::Modulos)
          << imagen(numerado("imgPDF", 2 * r + 2, 1), 5850, y, 4575, 1320, Ajuste::Modulos);
    }
    // Unlike the sheets, this page has no draft label, informative texts or watermark; it has only
    // the receipt bar code and number.
    d << imagen(QStringLiteral("imgNumeroJustificante"), 3010, 13145, 4780, 1020, Ajuste::Barras, QImage(), 790)
      << campo(QStringLiteral("rptNumeroJustificante"), 3630, 13935, 3750, 270, k12, kCentro);

    pies(d);
    // Its section height, kAltoNubes = 15450, ends exactly where the footers end.
    return DisenoInforme(QStringLiteral("rptHoja3"), kAltoNubes, d);
}
