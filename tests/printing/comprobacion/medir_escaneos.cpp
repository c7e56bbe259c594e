// The decode table of barcode/README.md: declarations filling all 14 boxes,
// printed through the print driver to the PDF queue, scanned under each
// condition (EscaneoSimulado), and each box judged three ways: zxing-cpp on
// the symbol cropped alone (a) as it is and (b) after ImageMagick's
// -deskew 40%, and (c) by the check of a printed page. Run by
// scripts/tabla-escaneos; prints the table in Markdown.
//
//   medir_escaneos [declarations [resolutions...]]
//
// declarations: how many, each of other rows (3 unless given); resolutions:
// those of the scans (200 300 600 unless given). MEDIR_CONDICION, if set,
// keeps only the conditions whose name contains it.
#include "apoyo/EscaneoSimulado.h"

#include "printing/comprobacion/LectorHoja.h"
#include "tests/support/CupsDePrueba.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace E = EscaneoSimulado;
using Estado = ComprobacionHoja::Estado;

namespace {

QList<E::Condicion> condiciones(int ppp)
{
    const QString jpg = QStringLiteral("jpg");
    const QString tif = QStringLiteral("tif");
    const QString pdf = QStringLiteral("pdf");
    return {
        {.ppp = ppp},
        {.ppp = ppp, .grados = 1},
        {.ppp = ppp, .grados = 1.5},
        {.ppp = ppp, .grados = -1.5},
        {.ppp = ppp, .grados = 3},
        {.ppp = ppp, .grados = -3},
        {.ppp = ppp, .escala = 0.98},
        {.ppp = ppp, .escala = 1.02},
        {.ppp = ppp, .ruido = 8},
        {.ppp = ppp, .ruido = 24},
        {.ppp = ppp, .desenfoque = 1},
        {.ppp = ppp, .desenfoque = 1.5},
        {.ppp = ppp, .calidadJpeg = 50, .formato = jpg},
        {.ppp = ppp, .grados = 1.5, .calidadJpeg = 75, .color = true, .formato = jpg},
        {.ppp = ppp, .unBit = true, .formato = tif},
        {.ppp = ppp, .grados = -1.5, .ruido = 8, .formato = tif},
        {.ppp = ppp, .formato = pdf},
    };
}

} // namespace

int main(int argc, char **argv)
{
    CupsDePrueba::preparar();
    QApplication aplicacion(argc, argv);
    QTextStream salida(stdout);
    QTextStream avisos(stderr);
    const QStringList argumentos = aplicacion.arguments();
    const int declaraciones = argumentos.size() > 1 ? argumentos[1].toInt() : 3;
    QList<int> resoluciones;
    for (qsizetype i = 2; i < argumentos.size(); ++i)
        resoluciones << argumentos[i].toInt();
    if (resoluciones.isEmpty())
        resoluciones = {200, 300, 600};

    QTemporaryDir carpeta;
    QList<E::Impresa> impresas;
    for (int d = 1; d <= declaraciones; ++d) {
        QString error;
        const auto impresa = E::imprimir(ComprobacionHoja::kCajas, unsigned(d), carpeta.path(), &error);
        if (!impresa) {
            avisos << "No se ha podido imprimir la declaración " << d << ": " << error << Qt::endl;
            return 1;
        }
        impresas << *impresa;
    }
    const int cajas = int(impresas.size()) * ComprobacionHoja::kCajas;

    salida << "| condición | (a) sola | (b) sola tras -deskew | (c) la comprobación "
              "| no leídas por (c) que (a) o (b) leen |\n";
    salida << "|---|---|---|---|---|\n";
    for (const int ppp : std::as_const(resoluciones)) {
        for (const E::Condicion &c : condiciones(ppp)) {
            if (!c.nombre().contains(qEnvironmentVariable("MEDIR_CONDICION")))
                continue;
            int cruda = 0;
            int enderezada = 0;
            int comprobacion = 0;
            int perdidas = 0;
            for (const E::Impresa &impresa : std::as_const(impresas)) {
                const E::Escaneada escaneada = E::escanear(impresa.pdf, c, carpeta.path());
                const QString fichero = E::guardar(escaneada, c, carpeta.path(), QStringLiteral("escaneada"));
                QString error;
                const auto r = LectorHoja::comprobarFichero(fichero, impresa.esperado, &error);
                for (int k = 0; k < ComprobacionHoja::kCajas; ++k) {
                    const E::LecturaSola sola =
                        E::leeSolo(escaneada, k, impresa.esperado.textos.at(k), carpeta.path(), true);
                    const bool leida = r && r->cajas.at(k) == Estado::Leida;
                    if (sola.alguna() && !leida)
                        avisos << c.nombre() << ": la caja " << k + 1 << " se lee sola y no en la comprobación"
                               << Qt::endl;
                    cruda += sola.cruda;
                    enderezada += sola.enderezada;
                    comprobacion += leida;
                    perdidas += sola.alguna() && !leida;
                }
            }
            salida << "| " << c.nombre() << " | " << cruda << "/" << cajas << " | " << enderezada << "/" << cajas
                   << " | " << comprobacion << "/" << cajas << " | " << perdidas << " |" << Qt::endl;
        }
    }
    return 0;
}
