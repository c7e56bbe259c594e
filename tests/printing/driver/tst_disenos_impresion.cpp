/*
 * Checks the three print layouts and the painter that turns them into page images. Layouts are
 * addressed by element name, and the first name a setter cannot find is kept as the layout's
 * error. Geometry is in twips and is turned into dots at a chosen resolution, where dot clouds and
 * bar codes must land on whole multiples of their own pixels and keep white margins. The helpers
 * build one-bit pictures with a stated resolution and place one into a copy of rptHoja3, so that
 * rendered dots can be compared pixel by pixel with their source.
 */
#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/ImagenesInforme.h"
#include "printing/driver/PintorInforme.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Dots per metre for a resolution in dots per inch: 300 / 0.0254 = 11811.02, which rounds to
// 11811.
int porMetro(int ppp)
{
    return int(std::lround(ppp / 0.0254));
}

// A picture of random dots that carries its resolution, as the library writes them.
QImage imagenAleatoria(int ancho, int alto, int ppp)
{
    QImage imagen(ancho, alto, QImage::Format_Mono);
    imagen.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // A fixed seed gives the same pattern on every run, so a failing dot can be reproduced.
    QRandomGenerator azar(7);
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x)
            imagen.setPixel(x, y, azar.bounded(2));
    }
    imagen.setDotsPerMeterX(porMetro(ppp));
    imagen.setDotsPerMeterY(porMetro(ppp));
    return imagen;
}

// One row of bars starting and ending with a bar, 240 pixels, as the library's Code 39.
QImage barras()
{
    QImage imagen(240, 1, QImage::Format_Mono);
    imagen.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Black wherever x % 16 is below 3 or x is a multiple of 5, except where x % 16 is 15. This
    // gives bars and spaces of several widths.
    for (int x = 0; x < imagen.width(); ++x)
        imagen.setPixel(x, 0, (x % 16 < 3 || x % 5 == 0) && x % 16 != 15 ? 1 : 0);
    imagen.setPixel(0, 0, 1);
    // 239 % 16 is 15, which the pattern leaves white, so the last pixel is forced black to end on
    // a bar. Pixel 0 is already black.
    imagen.setPixel(239, 0, 1);
    return imagen;
}

DisenoInforme conImagen(const QString &nombre, const QImage &imagen)
{
    // The three named pictures are cleared first. The picture under test then goes only to its own
    // name, even when that name is one of the three.
    DisenoInforme diseno = DisenosImpresion::rptHoja3();
    for (const char *fijo : {"imgNumeroJustificante", "imgPDF1", "imgPDF2"})
        diseno.fijarImagen(QString::fromLatin1(fijo), QImage());
    diseno.fijarImagen(nombre, imagen);
    return diseno;
}

} // namespace

class TstDisenosImpresion : public QObject
{
    Q_OBJECT

private slots:
    void campos_data();
    void campos();
    void nombreQueFalta();
    void imagenesDeSerie();
    void twipsAPuntos_data();
    void twipsAPuntos();
    void nubeAModulosEnteros_data();
    void nubeAModulosEnteros();
    void barrasConZonaBlanca_data();
    void barrasConZonaBlanca();
    void ocultoNoSePinta();
    void pieEnLaMismaLinea();
};

void TstDisenosImpresion::campos_data()
{
    QTest::addColumn<QString>("diseno");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    QTest::newRow("sheet 1") << QStringLiteral("rptHoja1")
                             << QStringList{QStringLiteral("rptNifAdquirente00"), QStringLiteral("rptImporte09"),
                                            QStringLiteral("imgQRT"), QStringLiteral("imgBorrador")}
                             << QStringList{QStringLiteral("rptNifAdquirente10"), QStringLiteral("rptImporte9")};
    QTest::newRow("continuation") << QStringLiteral("rptHoja2")
                                  << QStringList{QStringLiteral("rptNifAdquirente10"), QStringLiteral("rptPosEst30"),
                                                 QStringLiteral("lblHoja")}
                                  << QStringList{QStringLiteral("rptNifAdquirente31"),
                                                 QStringLiteral("rptNifAdquirente09"), QStringLiteral("imgQRT")};
    QTest::newRow("dot clouds") << QStringLiteral("rptHoja3")
                                << QStringList{QStringLiteral("imgPDF1"), QStringLiteral("imgPDF14"),
                                               QStringLiteral("lbl_Pag")}
                                << QStringList{QStringLiteral("imgPDF0"), QStringLiteral("imgPDF15"),
                                               QStringLiteral("imgBorrador")};
}

void TstDisenosImpresion::campos()
{
    QFETCH(QString, diseno);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    const DisenoInforme d = diseno == QLatin1String("rptHoja1") ? DisenosImpresion::rptHoja1()
        : diseno == QLatin1String("rptHoja2")                   ? DisenosImpresion::rptHoja2()
                                                                : DisenosImpresion::rptHoja3();
    // The layout must report the name the test selected it by.
    QCOMPARE(d.nombre(), diseno);
    for (const QString &n : presentes)
        QVERIFY2(d.elemento(n), qPrintable(n));
    for (const QString &n : ausentes)
        QVERIFY2(!d.elemento(n), qPrintable(n));
    // Everything lies on the page, across and inside the section down.
    for (const ElementoInforme &e : d.elementos()) {
        // In twips: no element may start left of 30 or run past the page width, nor rise above 0
        // or fall below the section height.
        QVERIFY(e.caja.x() >= 30 && e.caja.x() + e.caja.width() <= DisenoInforme::kAnchoPagina);
        QVERIFY(e.caja.y() >= 0 && e.caja.y() + e.caja.height() <= d.altoSeccion());
    }
}

void TstDisenosImpresion::nombreQueFalta()
{
    DisenoInforme d = DisenosImpresion::rptHoja2();
    // A name the layout has is accepted and leaves no error behind.
    QVERIFY(d.fijarTexto(QStringLiteral("lblHoja"), QStringLiteral("HOJA 1/1")));
    QVERIFY(d.error().isEmpty());
    // Each of the four setters returns false for a name the layout lacks. The four calls fail on
    // different setters.
    QVERIFY(!d.fijarTexto(QStringLiteral("rptNifAdquirente31"), QStringLiteral("X")));
    QVERIFY(!d.fijarVisible(QStringLiteral("imgQRT"), false));
    QVERIFY(!d.fijarImagen(QStringLiteral("imgPDF1"), QImage()));
    QVERIFY(!d.fijarIzquierda(QStringLiteral("lbl_Pag"), 0));
    // The first one is the one reported.
    QCOMPARE(d.error(), QStringLiteral("El diseño de impresión \"rptHoja2\" no contiene el elemento "
                                       "\"rptNifAdquirente31\"."));
    // Clearing removes only the error. The text set successfully before the failures is still in
    // place.
    d.limpiarError();
    QVERIFY(d.error().isEmpty());
    QCOMPARE(d.texto(QStringLiteral("lblHoja")), QStringLiteral("HOJA 1/1"));
}

void TstDisenosImpresion::imagenesDeSerie()
{
    const QImage borrador = ImagenesInforme::Borrador();
    // The watermark is 550 x 430 with an alpha channel. Ink is counted as pixels whose alpha is
    // above zero.
    QCOMPARE(borrador.size(), QSize(550, 430));
    QVERIFY(borrador.hasAlphaChannel());
    // Ink along the rising diagonal, none in the other two corners.
    const auto tinta = [&borrador](const QRect &zona) {
        int n = 0;
        // QRect bottom() and right() are inclusive, so QRect(0, 0, 90, 70) covers x 0 to 89 and y
        // 0 to 69.
        for (int y = zona.top(); y <= zona.bottom(); ++y) {
            for (int x = zona.left(); x <= zona.right(); ++x)
                n += qAlpha(borrador.pixel(x, y)) > 0;
        }
        return n;
    };
    QVERIFY(tinta(QRect(40, 300, 110, 90)) > 0);
    QVERIFY(tinta(QRect(400, 40, 110, 90)) > 0);
    QCOMPARE(tinta(QRect(0, 0, 90, 70)), 0);
    QCOMPARE(tinta(QRect(460, 360, 90, 70)), 0);
    // Light grey where it is inked.
    const QRgb centro = borrador.pixel(275, 215);
    // The centre passes if it is either transparent or a grey from 180 to 254, so the check holds
    // whether or not a stroke crosses it.
    QVERIFY(qAlpha(centro) == 0 || (qGray(centro) >= 180 && qGray(centro) < 255));

    const QImage logotipo = ImagenesInforme::Logotipo();
    QCOMPARE(logotipo.size(), QSize(340, 115));
    // allGray() being false means at least one pixel has colour.
    QVERIFY(!logotipo.allGray());
}

void TstDisenosImpresion::twipsAPuntos_data()
{
    QTest::addColumn<int>("ppp");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QRect>("puntos");
    // 1440 twips make an inch, so at 300 dpi 1440 twips become 300 dots and 720 become 150.
    QTest::newRow("one inch at 300 dpi") << 300 << QRect(1440, 2880, 1440, 720) << QRect(300, 600, 300, 150);
    QTest::newRow("one inch at 600 dpi") << 600 << QRect(0, 0, 1440, 1440) << QRect(0, 0, 600, 600);
    // 4575 x 1320 twips, the dot-cloud box: 953 x 275 at 300 dpi.
    QTest::newRow("dot-cloud box") << 300 << QRect(375, 1645, 4575, 1320) << QRect(78, 343, 953, 275);
}

void TstDisenosImpresion::twipsAPuntos()
{
    QFETCH(int, ppp);
    QFETCH(QRect, twips);
    QFETCH(QRect, puntos);
    // Values round to nearest. For example, 375 × 300 / 1440 = 78.1 gives 78, and 1645 × 300 /
    // 1440 = 342.7 gives 343, as the dot-cloud row expects.
    QCOMPARE(PintorInforme::enPuntos(twips, ppp), puntos);
}

void TstDisenosImpresion::nubeAModulosEnteros_data()
{
    QTest::addColumn<int>("ppp");
    QTest::addColumn<int>("factor");
    QTest::newRow("300 dpi") << 300 << 1;
    QTest::newRow("600 dpi") << 600 << 2;
    // 720 / 300 = 2.4, and the expected scale is the whole number at or below it, 2.
    QTest::newRow("720 dpi: the whole factor below") << 720 << 2;
}

void TstDisenosImpresion::nubeAModulosEnteros()
{
    QFETCH(int, ppp);
    QFETCH(int, factor);
    // The cloud is 933 x 274 pixels stated at 300 dpi, a little smaller than the 953 x 275
    // dot-cloud box of the twips rows.
    const QImage nube = imagenAleatoria(933, 274, 300);
    const DisenoInforme d = conImagen(QStringLiteral("imgPDF1"), nube);
    const ElementoInforme &e = *d.elemento(QStringLiteral("imgPDF1"));
    const QRect destino = PintorInforme::destinoImagen(e, ppp);
    // At 300 dpi the destination is 933 x 274 dots. At 600 and 720 dpi it is 1866 x 548.
    QCOMPARE(destino.size(), nube.size() * factor);
    // Centred in its box, on the grid of its own pixels.
    const QRect caja = PintorInforme::enPuntos(e.caja, ppp);
    // The left margin minus the right margin may differ by up to 2 × factor dots. right() is
    // inclusive on both rectangles, so both margins are measured alike.
    QVERIFY(qAbs((destino.left() - caja.left()) - (caja.right() - destino.right())) <= 2 * factor);
    QVERIFY(qAbs((destino.top() - caja.top()) - (caja.bottom() - destino.bottom())) <= 2 * factor);
    // The corner must sit on the factor grid; at 600 dpi, for example, left and top must be even.
    QCOMPARE(destino.left() % factor, 0);
    QCOMPARE(destino.top() % factor, 0);

    // Each picture pixel becomes exactly factor x factor dots of its own colour.
    const QImage pagina = PintorInforme::imagen(d, ppp);
    // Dot (x, y) of the destination maps to pixel (x / factor, y / factor) of the cloud. Page dots
    // darker than grey 128 count as black.
    for (int y = 0; y < destino.height(); ++y) {
        for (int x = 0; x < destino.width(); ++x) {
            const bool negro = nube.pixelIndex(x / factor, y / factor) == 1;
            if ((qGray(pagina.pixel(destino.left() + x, destino.top() + y)) < 128) != negro)
                QFAIL(qPrintable(QStringLiteral("dot %1,%2 differs from its pixel").arg(x).arg(y)));
        }
    }
}

void TstDisenosImpresion::barrasConZonaBlanca_data()
{
    QTest::addColumn<int>("hoja");
    QTest::addColumn<int>("ppp");
    // Nine rows: each layout at 300, 600 and 1200 dpi.
    for (const int hoja : {1, 2, 3}) {
        for (const int ppp : {300, 600, 1200})
            QTest::newRow(qPrintable(QStringLiteral("rptHoja%1 at %2 dpi").arg(hoja).arg(ppp))) << hoja << ppp;
    }
}

void TstDisenosImpresion::barrasConZonaBlanca()
{
    QFETCH(int, hoja);
    QFETCH(int, ppp);
    DisenoInforme d = hoja == 1 ? DisenosImpresion::rptHoja1()
        : hoja == 2             ? DisenosImpresion::rptHoja2()
                                : DisenosImpresion::rptHoja3();
    // The bar picture is placed in every layout, since all three carry the bar-code element.
    d.fijarImagen(QStringLiteral("imgNumeroJustificante"), barras());
    // The texts that share the box in other copies.
    for (const char *otro : {"lblBorrador", "lblTextoInformativo", "lblTextoInformativo1", "lblTextoInformativo2"}) {
        if (d.elemento(QString::fromLatin1(otro)))
            d.fijarVisible(QString::fromLatin1(otro), false);
    }
    const ElementoInforme &e = *d.elemento(QStringLiteral("imgNumeroJustificante"));
    const QRect caja = PintorInforme::enPuntos(e.caja, ppp);
    const QRect destino = PintorInforme::destinoImagen(e, ppp);
    // The bars are scaled by a whole factor, so the width is a multiple of 240 and the quotient is
    // the narrow-bar width in dots.
    QCOMPARE(destino.width() % 240, 0);
    const int estrecha = destino.width() / 240;
    // At least one dot per picture pixel for every 300 dpi: 1 at 300, 2 at 600 and 4 at 1200.
    QVERIFY(estrecha >= ppp / 300);
    // A quiet zone of kZonaBlancaBarras narrow bars must fit inside the box on each side.
    QVERIFY(destino.left() - caja.left() >= PintorInforme::kZonaBlancaBarras * estrecha);
    QVERIFY(caja.right() - destino.right() >= PintorInforme::kZonaBlancaBarras * estrecha);
    // The bars stop where the caption starts.
    const QRect pie = PintorInforme::enPuntos(d.elemento(QStringLiteral("rptNumeroJustificante"))->caja, ppp);
    // The bars start at the box's top. bottom() + 1 is the first row below them, and it must be
    // within one dot of the caption's top.
    QVERIFY(destino.top() == caja.top() && qAbs(destino.bottom() + 1 - pie.top()) <= 1);

    // The dot-by-dot check renders a whole page and runs only up to 600 dpi. The 1200 dpi rows
    // check geometry alone.
    if (ppp > 600)
        return;
    const QImage pagina = PintorInforme::imagen(d, ppp);
    // One row through the middle of the bars, scanned across the whole box. Dots outside the
    // destination must be white, and dots inside must match pixel (x - left) / estrecha of the bar
    // picture.
    const int y = destino.top() + destino.height() / 2;
    for (int x = caja.left(); x <= caja.right(); ++x) {
        const bool dentro = x >= destino.left() && x <= destino.right();
        const bool negro = dentro && barras().pixelIndex((x - destino.left()) / estrecha, 0) == 1;
        QCOMPARE(qGray(pagina.pixel(x, y)) < 128, negro);
    }
}

void TstDisenosImpresion::ocultoNoSePinta()
{
    // Inside the logo's frame, clear of its lines.
    const QRect zona = PintorInforme::enPuntos(QRect(200, 100, 3000, 900), 150);
    const auto tinta = [&zona](const DisenoInforme &d) {
        // Counts every dot that is not pure white inside the zone.
        const QImage pagina = PintorInforme::imagen(d, 150);
        int n = 0;
        for (int y = zona.top(); y <= zona.bottom(); ++y) {
            for (int x = zona.left(); x <= zona.right(); ++x)
                n += pagina.pixel(x, y) != qRgb(255, 255, 255);
        }
        return n;
    };
    DisenoInforme d = DisenosImpresion::rptHoja1();
    // The zone has ink while imgQRT is shown and none once it is hidden. So all the ink there
    // comes from that element, and a hidden element is not painted.
    QVERIFY(tinta(d) > 0);
    QVERIFY(d.fijarVisible(QStringLiteral("imgQRT"), false));
    QCOMPARE(tinta(d), 0);
}

void TstDisenosImpresion::pieEnLaMismaLinea()
{
    for (const DisenoInforme &d : {DisenosImpresion::rptHoja1(), DisenosImpresion::rptHoja2(),
                                   DisenosImpresion::rptHoja3()}) {
        const ElementoInforme *izquierda = d.elemento(QStringLiteral("lblPiePagina2"));
        const ElementoInforme *derecha = d.elemento(QStringLiteral("lblPiePagina"));
        QVERIFY(izquierda && derecha);
        // Both footers sit 15250 twips down on all three layouts.
        QCOMPARE(izquierda->caja.y(), 15250);
        QCOMPARE(derecha->caja.y(), 15250);
        // The left footer ends before the right one begins, so they share the line without
        // overlapping.
        QVERIFY(izquierda->caja.x() + izquierda->caja.width() < derecha->caja.x());
        // Only the horizontal bits of the alignment are compared, so any vertical flag is ignored.
        QCOMPARE(derecha->alineacion & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
}

QTEST_MAIN(TstDisenosImpresion)
#include "tst_disenos_impresion.moc"
