// Measures which columns and row heights give dot clouds of full 1300-character
// texts that fit their printed box and read back; its table is in barcode/README.md.
#include "CargaNube.h"
#include "ModuloImpresion.h"
#include "NubePuntos.h"
#include "SimboloPdf417.h"
#include "apoyo/CajaImpresa.h"
#include "apoyo/ImagenMapa.h"
#include "apoyo/LectorCarga.h"
#include "apoyo/LectorSimbolos.h"
#include "apoyo/TextosNube.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    QTextStream salida(stdout);
    QList<QByteArray> textos;
    for (unsigned semilla = 1; semilla <= 3; ++semilla)
        textos += TextosNube::pagina(semilla);

    const auto modulo = pdfvrx32::ModuloImpresion::CalcularModulo(300);
    const QList<float> alturas = {1.0f, 4.0f / 3.0f, 5.0f / 3.0f};
    salida << "columnas alto_fila filas_max ancho_px alto_max_px caja_ancho caja_alto "
              "estirar estirar_suave ajustar ajustar_suave escaner200 escaner150 correccion<10% (de " << textos.size() << ")\n";
    for (int columnas = 12; columnas <= 16; ++columnas) {
        for (const float alto : alturas) {
            const pdfvrx32::NubePuntos nube(alto);
            int filasMax = 0;
            QSize mayor;
            int lecturas[6] = {0, 0, 0, 0, 0, 0};
            int pocaCorreccion = 0;
            bool cabe = true;
            for (const QByteArray &texto : std::as_const(textos)) {
                pdfvrx32::SimboloPdf417 simbolo;
                if (simbolo.codificar(pdfvrx32::CargaNube::PrepararCarga(texto.constData()), columnas) !=
                    pdfvrx32::SimboloPdf417::Resultado::Correcto) {
                    cabe = false;
                    break;
                }
                filasMax = std::max(filasMax, simbolo.filas());
                if ((2 << simbolo.nivelCorreccion()) * 10 < simbolo.filas() * columnas)
                    ++pocaCorreccion;
                const QImage imagen = ImagenMapa::desde(nube.dibujar(simbolo, modulo));
                mayor = mayor.expandedTo(imagen.size());
                int modo = 0;
                for (const auto escala : {CajaImpresa::Escala::Estirar, CajaImpresa::Escala::Ajustar}) {
                    for (const bool suave : {false, true}) {
                        const auto leido = LectorSimbolos::leerPdf417(CajaImpresa::pintar(imagen, escala, suave));
                        if (leido && LectorCarga::leer(*leido) == texto)
                            ++lecturas[modo];
                        ++modo;
                    }
                }
                const QImage caja = CajaImpresa::pintar(imagen, CajaImpresa::Escala::Estirar, true);
                for (const int escaner : {200, 150}) {
                    const auto leido = LectorSimbolos::leerPdf417(CajaImpresa::escanear(caja, 300, escaner));
                    if (leido && LectorCarga::leer(*leido) == texto)
                        ++lecturas[modo];
                    ++modo;
                }
            }
            if (!cabe) {
                salida << columnas << " " << alto << " no cabe\n";
                break;
            }
            const QSizeF fraccion = CajaImpresa::fraccionCaja(mayor, modulo.resolucionEfectiva());
            salida << columnas << ' ' << nube.altoFilaPixeles(modulo) << "px " << filasMax << ' ' << mayor.width()
                   << ' ' << mayor.height() << ' ' << QString::number(fraccion.width(), 'f', 2) << ' '
                   << QString::number(fraccion.height(), 'f', 2) << ' ' << lecturas[0] << ' ' << lecturas[1]
                   << ' ' << lecturas[2] << ' ' << lecturas[3] << ' ' << lecturas[4] << ' ' << lecturas[5] << ' ' << pocaCorreccion << Qt::endl;
        }
    }
    return 0;
}
