/*
 * Prints a test declaration's official copy, simulates scanning its dot-cloud page, and judges
 * each symbol on its own. `imprimir` picks rows that need the requested chunk count, prints only
 * the dot-cloud page to the PDF queue, and pairs the copied PDF with what the check should read.
 * `escanear` rasterises that PDF once per resolution and keeps it in a static cache. It then finds
 * each box's symbol on the clean page and applies the condition's turn, scale, blur, noise and
 * threshold, carrying the symbol rectangles through the same transform. `guardar` writes the
 * result in the condition's format, and `leeSolo` crops one symbol by its rectangle and decodes
 * it.
 */
#include "EscaneoSimulado.h"

#include "apoyo/BibliotecaPrueba.h"
#include "barcode/lectura/LectorCarga.h"
#include "barcode/lectura/LectorSimbolos.h"
#include "printing/driver/DisenoInforme.h"
#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/EjemplarImpresion.h"
#include "printing/driver/ImpresorDeclaracion.h"
#include "printing/driver/PintorInforme.h"
#include "printing/driver/SalidaImpresora.h"
#include "tests/printrecord/DeclaracionDePrueba.h"
#include "tests/printing/driver/DeclaracionesGrandes.h"
#include "tests/support/ColaPdf.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>

#include <cmath>

namespace EscaneoSimulado {

namespace {

const QString kCola = QStringLiteral("Zedidi_PDF");

// Hands the queue the dot-cloud page alone: the other pages are the same
// print driver's, and only cost the queue time.
class SoloNubes : public SalidaPaginas
{
public:
    // Pages with no `imgPDF1` element are reported as printed but never reach the queue, so the
    // print driver goes on while `m_paginas` counts only the pages actually sent.
    bool imprimirPagina(const DisenoInforme &diseno, const QString &titulo, QString *error) override
    {
        if (!diseno.elemento(QStringLiteral("imgPDF1")))
            return true;
        ++m_paginas;
        return m_impresora.imprimirPagina(diseno, titulo, error);
    }
    bool terminar(QString *error) override { return m_impresora.terminar(error); }
    // `imprimir` waits on the queue for exactly this many pages.
    int paginas() const { return m_paginas; }

private:
    SalidaImpresora m_impresora{kCola};
    int m_paginas = 0;
};

// The fewest rows of seed `semilla` that need `trozos` chunks.
QList<ExemptDelivery> entregas(int trozos, unsigned semilla, const PrintRecord &registro, const QString &recibo)
{
    // Draws 25 rows per chunk plus 25 spare, e.g. 375 rows for 14 chunks, then binary-searches for
    // the shortest prefix whose chunk count reaches `trozos`; this relies on the count not falling
    // as rows are added.
    const QList<ExemptDelivery> todas = DeclaracionesGrandes::entregas(25 * trozos + 25, 0, semilla);
    int desde = 1;
    int hasta = int(todas.size());
    while (desde < hasta) {
        const int medio = (desde + hasta) / 2;
        if (DeclaracionesGrandes::trozos(todas.first(medio), registro, recibo) < trozos)
            desde = medio + 1;
        else
            hasta = medio;
    }
    const QList<ExemptDelivery> parte = todas.first(desde);
    // The prefix found may overshoot, e.g. one row can jump from 13 to 15 chunks; only an exact
    // match is returned, otherwise an empty list.
    return DeclaracionesGrandes::trozos(parte, registro, recibo) == trozos ? parte : QList<ExemptDelivery>();
}

QImage desenfocar(const QImage &gris, double sigma)
{
    // Separable Gaussian cut at three sigma: sigma 1.5 gives radius 5 and 11 normalised weights,
    // so a uniform page keeps its grey level.
    const int radio = int(std::ceil(3 * sigma));
    std::vector<double> nucleo(size_t(2 * radio + 1));
    double suma = 0;
    for (int i = -radio; i <= radio; ++i)
        suma += nucleo[size_t(i + radio)] = std::exp(-i * i / (2 * sigma * sigma));
    for (double &n : nucleo)
        n /= suma;
    const int ancho = gris.width();
    const int alto = gris.height();
    // The horizontal pass goes into a float buffer so the vertical pass does not round twice; both
    // passes clamp indices, repeating the edge pixels.
    std::vector<float> medio(size_t(ancho) * size_t(alto));
    for (int y = 0; y < alto; ++y) {
        const uchar *fila = gris.constScanLine(y);
        for (int x = 0; x < ancho; ++x) {
            double v = 0;
            for (int i = -radio; i <= radio; ++i)
                v += nucleo[size_t(i + radio)] * fila[std::clamp(x + i, 0, ancho - 1)];
            medio[size_t(y) * size_t(ancho) + size_t(x)] = float(v);
        }
    }
    QImage resultado(gris.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < alto; ++y) {
        uchar *fila = resultado.scanLine(y);
        for (int x = 0; x < ancho; ++x) {
            double v = 0;
            for (int i = -radio; i <= radio; ++i)
                v += nucleo[size_t(i + radio)] *
                     medio[size_t(std::clamp(y + i, 0, alto - 1)) * size_t(ancho) + size_t(x)];
            fila[x] = uchar(std::clamp(std::lround(v), 0L, 255L));
        }
    }
    return resultado;
}

void ensuciar(QImage &gris, double sigma)
{
    // A fixed seed gives the same noise on every run, so the table can be reproduced.
    QRandomGenerator azar(738);
    for (int y = 0; y < gris.height(); ++y) {
        uchar *fila = gris.scanLine(y);
        for (int x = 0; x < gris.width(); ++x) {
            // Box-Muller: one normal draw from two uniform ones.
            const double u = std::max(azar.generateDouble(), 1e-12);
            const double n = std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * azar.generateDouble());
            fila[x] = uchar(std::clamp(std::lround(fila[x] + sigma * n), 0L, 255L));
        }
    }
}

// Where each box's symbol lies on the clean rasterisation: its dark pixels
// inside the box where the queue's page puts it.
QList<QRect> situarSimbolos(const QImage &gris, int ppp)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPrinterName(kCola);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    // The queue's page is printed inside its margins, so layout boxes are shifted by the printable
    // area's top-left at this resolution before being clipped to the image.
    const QPoint origen = impresora.pageLayout().paintRectPixels(ppp).topLeft();
    const DisenoInforme diseno = DisenosImpresion::rptHoja3();
    QList<QRect> simbolos;
    for (int k = 1; k <= ComprobacionHoja::kCajas; ++k) {
        const QRect caja = PintorInforme::enPuntos(diseno.elemento(QStringLiteral("imgPDF%1").arg(k))->caja, ppp)
                               .translated(origen)
                               .intersected(gris.rect());
        QRect oscuro;
        for (int y = caja.top(); y <= caja.bottom(); ++y) {
            const uchar *fila = gris.constScanLine(y);
            for (int x = caja.left(); x <= caja.right(); ++x) {
                if (fila[x] < 128)
                    oscuro |= QRect(x, y, 1, 1);
            }
        }
        simbolos << oscuro;
    }
    return simbolos;
}

} // namespace

// Lists only the settings that differ from a plain scan, e.g. "300 ppp, 1.5°, jpeg 75, color,
// jpg"; a scale of 0.98 reads "98 %". The format always comes last.
QString Condicion::nombre() const
{
    QStringList partes{QStringLiteral("%1 ppp").arg(ppp)};
    if (grados != 0)
        partes << QStringLiteral("%1°").arg(grados);
    if (escala != 1)
        partes << QStringLiteral("%1 %").arg(escala * 100);
    if (ruido > 0)
        partes << QStringLiteral("ruido σ %1").arg(ruido);
    if (desenfoque > 0)
        partes << QStringLiteral("desenfoque σ %1").arg(desenfoque);
    if (calidadJpeg > 0)
        partes << QStringLiteral("jpeg %1").arg(calidadJpeg);
    if (unBit)
        partes << QStringLiteral("1 bit");
    if (color)
        partes << QStringLiteral("color");
    partes << formato;
    return partes.join(QStringLiteral(", "));
}

std::optional<Impresa> imprimir(int trozos, unsigned semilla, const QString &carpeta, QString *error)
{
    const PrintRecord registro = DeclaracionDePrueba::registroImpresion();
    // Builds "73802" followed by eight zero-padded digits, so each declaration gets its own
    // receipt: 14 chunks and seed 3 give 12345670 + 1400 + 3, hence "7380212347073".
    const QString recibo = QStringLiteral("73802%1").arg(12345670 + trozos * 100 + int(semilla % 100), 8, 10,
                                                         QLatin1Char('0'));
    const QList<ExemptDelivery> filas = entregas(trozos, semilla, registro, recibo);
    if (filas.isEmpty()) {
        *error = QStringLiteral("ninguna declaración de la semilla %1 tiene %2 trozos").arg(semilla).arg(trozos);
        return std::nullopt;
    }
    // The queue watcher is created before printing so that it sees the job the printer is about to
    // write.
    ColaPdf cola(kCola);
    if (!cola.problema().isEmpty()) {
        *error = cola.problema();
        return std::nullopt;
    }
    SoloNubes salida;
    ImpresorDeclaracion impresor({registro, filas, QString(), carpeta, BibliotecaPrueba::carpeta()}, salida);
    if (!impresor.ImprimirDeclaracion(EjemplarImpresion::Oficial, recibo, nullptr, error))
        return std::nullopt;
    const QList<ColaPdf::Trabajo> trabajos = cola.esperar(salida.paginas());
    // Exactly one job is expected: the one dot-cloud page that `SoloNubes` let through.
    if (trabajos.size() != 1) {
        *error = QStringLiteral("la cola no ha escrito la página: %1").arg(cola.error());
        return std::nullopt;
    }
    Impresa impresa;
    impresa.pdf = QDir(carpeta).filePath(QStringLiteral("nubes-%1-%2.pdf").arg(trozos).arg(semilla));
    // `QFile::copy` does not overwrite, so a copy left by an earlier run is removed first.
    QFile::remove(impresa.pdf);
    QFile::copy(trabajos.first().pdf, impresa.pdf);
    // No date given: the record's own, the one printed.
    const auto esperado = ComprobacionHoja::esperado(recibo, QString(), registro, filas, error);
    if (!esperado)
        return std::nullopt;
    impresa.esperado = *esperado;
    return impresa;
}

Escaneada escanear(const QString &pdf, const Condicion &c, const QString &carpeta)
{
    // The cache key is the path followed by the resolution, e.g. "…/nubes-14-3.pdf300"; every
    // condition at that resolution reuses the same clean page.
    static QHash<QString, QImage> limpias;
    const QString clave = pdf + QString::number(c.ppp);
    if (!limpias.contains(clave)) {
        const QStringList png = ColaPdf::paginasPng(pdf, carpeta, c.ppp);
        // Anything other than a single rasterised page leaves a null image, and `escanear` then
        // returns an empty `Escaneada`.
        const QImage pagina = png.size() == 1 ? QImage(png.first()) : QImage();
        limpias.insert(clave, pagina.convertToFormat(QImage::Format_Grayscale8));
        for (const QString &f : png)
            QFile::remove(f);
    }
    const QImage limpia = limpias.value(clave);
    Escaneada e;
    if (limpia.isNull())
        return e;
    // Symbols are located on the clean page, before any degradation, so their rectangles do not
    // depend on noise or blur.
    const QList<QRect> simbolos = situarSimbolos(limpia, c.ppp);

    // Turned and scaled about the page's centre, as a sheet askew on the glass, or printed "fit to page".
    QTransform t;
    t.translate(limpia.width() / 2.0, limpia.height() / 2.0);
    t.rotate(c.grados);
    t.scale(c.escala, c.escala);
    t.translate(-limpia.width() / 2.0, -limpia.height() / 2.0);
    QImage pagina = limpia;
    // The transform is built even when it does nothing, because the symbol rectangles are always
    // mapped through it.
    if (c.grados != 0 || c.escala != 1) {
        pagina = QImage(limpia.size(), QImage::Format_Grayscale8);
        pagina.fill(Qt::white);
        QPainter pintor(&pagina);
        pintor.setRenderHint(QPainter::SmoothPixmapTransform);
        pintor.setTransform(t);
        pintor.drawImage(0, 0, limpia);
    }
    if (c.desenfoque > 0)
        pagina = desenfocar(pagina, c.desenfoque);
    if (c.ruido > 0)
        ensuciar(pagina, c.ruido);
    // Thresholding comes last, after blur and noise, as a scanner's one-bit mode would binarise an
    // already noisy grey page.
    if (c.unBit)
        pagina = pagina.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
                     .convertToFormat(QImage::Format_Grayscale8);
    // Dots per metre from dots per inch: 300 / 0.0254 gives 11811, which `leeSolo` uses to size
    // its margin.
    const int dpm = int(std::lround(c.ppp / 0.0254));
    pagina.setDotsPerMeterX(dpm);
    pagina.setDotsPerMeterY(dpm);
    e.pagina = pagina;
    for (const QRect &s : simbolos)
        e.simbolos << (s.isEmpty() ? QRect() : t.mapRect(s));
    return e;
}

QString guardar(const Escaneada &e, const Condicion &c, const QString &carpeta, const QString &nombre)
{
    const QString ruta = QDir(carpeta).filePath(nombre + QLatin1Char('.') + c.formato);
    if (c.formato == QStringLiteral("pdf")) {
        // A scanner's PDF: the picture on a page of its own size.
        QPdfWriter pdf(ruta);
        // The writer's resolution matches the scan, and the page size is pixels × 25.4 / ppp in
        // millimetres (2480 px at 300 gives about 210 mm), so the picture fills the page one pixel
        // per dot.
        pdf.setResolution(c.ppp);
        pdf.setPageMargins(QMarginsF());
        pdf.setPageSize(QPageSize(QSizeF(e.pagina.width() * 25.4 / c.ppp, e.pagina.height() * 25.4 / c.ppp),
                                  QPageSize::Millimeter));
        QPainter pintor(&pdf);
        pintor.drawImage(QRect(QPoint(0, 0), e.pagina.size()), e.pagina);
        return pintor.end() ? ruta : QString();
    }
    QImage imagen = e.pagina;
    // One-bit takes precedence over colour; 95 is passed as the quality when the condition gives
    // no JPEG quality.
    if (c.unBit)
        imagen = imagen.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    else if (c.color)
        imagen = imagen.convertToFormat(QImage::Format_RGB888);
    return imagen.save(ruta, nullptr, c.calidadJpeg > 0 ? c.calidadJpeg : 95) ? ruta : QString();
}

LecturaSola leeSolo(const Escaneada &e, int caja, const QByteArray &texto, const QString &carpeta, bool siempre)
{
    LecturaSola lectura;
    // A box with no symbol, or one past those found, counts as read neither way.
    if (caja >= e.simbolos.size() || e.simbolos.at(caja).isEmpty())
        return lectura;
    // The symbol with a quiet zone of 2 mm around it.
    const int margen = int(std::lround(2.0 * e.pagina.dotsPerMeterX() / 1000.0));
    const QImage recorte = e.pagina.copy(e.simbolos.at(caja).adjusted(-margen, -margen, margen, margen));
    // A decoded symbol counts only if its payload, once read by `LectorCarga`, equals the expected
    // text, so a misread is a failure.
    const auto lleva = [&texto](const std::optional<QByteArray> &carga) {
        return carga && LectorCarga::leer(*carga) == texto;
    };
    lectura.cruda = lleva(LectorSimbolos::leerPdf417(recorte));
    // When the raw crop already reads and `siempre` is not set, the external deskew is skipped.
    if (lectura.cruda && !siempre)
        return lectura;
    const QString entrada = QDir(carpeta).filePath(QStringLiteral("recorte.png"));
    const QString salida = QDir(carpeta).filePath(QStringLiteral("enderezado.png"));
    // The crop and its straightened copy are written over the same two files in `carpeta` on each
    // call.
    if (!recorte.save(entrada))
        return lectura;
    QProcess convert;
    convert.start(QStringLiteral("convert"), {entrada, QStringLiteral("-deskew"), QStringLiteral("40%"), salida});
    // A timeout after 60 seconds or a nonzero exit code leaves `enderezada` false.
    if (convert.waitForFinished(60000) && convert.exitCode() == 0)
        lectura.enderezada = lleva(LectorSimbolos::leerPdf417(QImage(salida)));
    return lectura;
}

} // namespace EscaneoSimulado
