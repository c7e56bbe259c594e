// Measures the dot clouds of full 1300-character chunks at the settings the
// program prints them with (14 columns, 300 dpi): the correction levels they
// get, the size of their pictures against the printed box, and how many read
// back from the printed box at 300 dpi, from a 200 dpi scan of it, and from
// the page turned by half a degree and by a degree either way. Its figures
// are in barcode/README.md.
//
//   medir_nube [pages [row heights in modules...]]
//   medir_nube cortos [pages]
//
// pages: full pages of 14 chunks per kind of name (37 unless given). Row
// heights other than the library's (4/3) measure what taller or flatter
// rows would give, every row at that height; they do not change the
// library. "cortos" measures the shorter texts of a last chunk or of a
// small declaration (each chunk's first 200, 400, ... 1000 characters),
// drawn as the library draws them (rows as tall as the box allows) and
// with every row 4/3 of a module, as before.
#include "CargaNube.h"
#include "ModuloImpresion.h"
#include "NubePuntos.h"
#include "SimboloPdf417.h"
#include "apoyo/CajaImpresa.h"
#include "apoyo/ImagenMapa.h"
#include "barcode/lectura/LectorCarga.h"
#include "barcode/lectura/LectorSimbolos.h"
#include "apoyo/TextosNube.h"

#include <QCoreApplication>
#include <QMap>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

constexpr int kColumnas = 14;

struct Prueba
{
    const char *nombre;
    std::function<QImage(const QImage &caja)> hoja;
};

const QList<Prueba> &pruebas()
{
    static const QList<Prueba> lista = {
        {"300ppp", [](const QImage &caja) { return caja; }},
        {"200ppp", [](const QImage &caja) { return CajaImpresa::escanear(caja, 300, 200); }},
        {"+0.5", [](const QImage &caja) { return CajaImpresa::girar(caja, 0.5); }},
        {"-0.5", [](const QImage &caja) { return CajaImpresa::girar(caja, -0.5); }},
        {"+1", [](const QImage &caja) { return CajaImpresa::girar(caja, 1.0); }},
        {"-1", [](const QImage &caja) { return CajaImpresa::girar(caja, -1.0); }},
    };
    return lista;
}

bool lee(const QImage &hoja, const QByteArray &texto)
{
    const auto leido = LectorSimbolos::leerPdf417(hoja);
    return leido && LectorCarga::leer(*leido) == texto;
}

void medir(QTextStream &salida, const QList<QByteArray> &textos, const QString &familia, float altoFila,
           bool llenarCaja)
{
    const auto modulo = pdfvrx32::ModuloImpresion::CalcularModulo(300);
    const pdfvrx32::NubePuntos nube(altoFila, pdfvrx32::NubePuntos::kMargenModulos,
                                    pdfvrx32::NubePuntos::kMargenVerticalModulos, llenarCaja);
    int filasMin = 1 << 30;
    QMap<int, int> niveles;
    QList<int> lecturas(pruebas().size(), 0);
    int sinSimbolo = 0;
    int filasMax = 0;
    int bytesMin = 1 << 30;
    int bytesMax = 0;
    QSize mayor;
    for (const QByteArray &texto : textos) {
        const auto carga = pdfvrx32::CargaNube::PrepararCarga(texto.constData());
        bytesMin = std::min(bytesMin, int(carga.size()));
        bytesMax = std::max(bytesMax, int(carga.size()));
        pdfvrx32::SimboloPdf417 simbolo;
        if (simbolo.codificar(carga, kColumnas) != pdfvrx32::SimboloPdf417::Codificacion::Correcto) {
            ++sinSimbolo;
            continue;
        }
        ++niveles[simbolo.nivelCorreccion()];
        filasMax = std::max(filasMax, simbolo.filas());
        filasMin = std::min(filasMin, simbolo.filas());
        const QImage imagen = ImagenMapa::desde(nube.dibujar(simbolo, modulo));
        mayor = mayor.expandedTo(imagen.size());
        const QImage caja = CajaImpresa::pintar(imagen, CajaImpresa::Escala::Centrar, false);
        for (qsizetype i = 0; i < pruebas().size(); ++i) {
            if (lee(pruebas()[i].hoja(caja), texto))
                ++lecturas[i];
        }
    }

    salida << familia << ", filas de " << nube.altoFilaPixeles(modulo, filasMax) << ".."
           << nube.altoFilaPixeles(modulo, filasMin) << " px" << (llenarCaja ? " (llenando la caja)" : "") << ", "
           << textos.size() << " trozos, " << filasMin << ".." << filasMax << " filas\n";
    salida << "  carga: " << bytesMin << ".." << bytesMax << " bytes\n";
    salida << "  niveles:";
    for (auto it = niveles.cbegin(); it != niveles.cend(); ++it)
        salida << ' ' << it.key() << ':' << it.value();
    salida << "  sin simbolo: " << sinSimbolo << '\n';
    salida << "  filas max " << filasMax << ", imagen max " << mayor.width() << " x " << mayor.height()
           << " px (caja " << CajaImpresa::caja(300).width() << " x " << CajaImpresa::caja(300).height() << ")\n";
    salida << "  leidas:";
    for (qsizetype i = 0; i < pruebas().size(); ++i)
        salida << ' ' << pruebas()[i].nombre << ' ' << lecturas[i];
    salida << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    QTextStream salida(stdout);
    QStringList argumentos = aplicacion.arguments();
    const bool cortos = argumentos.size() > 1 && argumentos[1] == QStringLiteral("cortos");
    if (cortos)
        argumentos.removeAt(1);
    const unsigned paginas = argumentos.size() > 1 ? argumentos[1].toUInt() : 37;
    QList<float> alturas;
    for (qsizetype i = 2; i < argumentos.size(); ++i)
        alturas << argumentos[i].toFloat();
    const bool propias = alturas.isEmpty();
    if (alturas.isEmpty())
        alturas << pdfvrx32::NubePuntos::kAltoFilaModulos;

    for (const auto &[nombres, familia] : {std::pair(TextosNube::Nombres::Reales, QStringLiteral("nombres reales")),
                                           std::pair(TextosNube::Nombres::AlAzar, QStringLiteral("letras al azar"))}) {
        QList<QByteArray> textos;
        for (unsigned semilla = 1; semilla <= paginas; ++semilla)
            textos += TextosNube::pagina(semilla, nombres);
        if (cortos) {
            QList<QByteArray> partes;
            for (const QByteArray &texto : std::as_const(textos)) {
                for (int largo = 200; largo <= 1000; largo += 200)
                    partes << texto.left(largo);
            }
            medir(salida, partes, familia, pdfvrx32::NubePuntos::kAltoFilaModulos, true);
            medir(salida, partes, familia, pdfvrx32::NubePuntos::kAltoFilaModulos, false);
            continue;
        }
        for (const float alto : std::as_const(alturas))
            medir(salida, textos, familia, alto, propias);
    }
    return 0;
}
