// Prints the reference declaration in every kind of copy to PDF and renders
// each page to a PNG at 100 dpi in tests/printing/paginas, so that the pages
// can be looked at without printing. Run by hand after changing a layout.
// Arguments, both optional: another folder, another resolution.
#include "DeclaracionesGrandes.h"
#include "apoyo/BibliotecaPrueba.h"

#include "base/Reloj.h"
#include "printing/driver/ImpresorDeclaracion.h"
#include "printing/driver/SalidaPdf.h"
#include "tests/printrecord/DeclaracionDePrueba.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>

namespace D = DeclaracionDePrueba;

int main(int argc, char **argv)
{
    QGuiApplication aplicacion(argc, argv);
    QTextStream salida(stdout);
    const QString destino = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(PAGINAS);
    const QString resolucion = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("100");
    QDir().mkpath(destino);
    Reloj::fijar(D::kMomento);
    CarpetaDePrueba carpeta;

    // 15 rows: a full sheet 1 and a continuation sheet with five.
    QList<ExemptDelivery> entregas = D::entregas();
    entregas += DeclaracionesGrandes::entregas(12, 0, 738);
    const ImpresorDeclaracion::Datos datos{D::registroImpresion(), entregas,
                                           QStringLiteral("https://sede.atvelmorana.example/tributos"),
                                           carpeta.programa(), BibliotecaPrueba::carpeta()};

    struct Copia
    {
        const char *nombre;
        int modo;
        const char *recibo;
    };
    for (const Copia &copia : {Copia{"oficial", EjemplarImpresion::Oficial, "7380212345676"},
                               Copia{"borrador", EjemplarImpresion::Borrador, ""},
                               Copia{"copia-presentacion", EjemplarImpresion::CopiaPresentacion, "7380512345674"}}) {
        const QString pdf = QDir(carpeta.programa()).filePath(QString::fromLatin1(copia.nombre) + QStringLiteral(".pdf"));
        {
            SalidaPdf paginas(pdf);
            ImpresorDeclaracion impresor(datos, paginas);
            QString error;
            if (!impresor.ImprimirDeclaracion(copia.modo, QString::fromLatin1(copia.recibo), nullptr, &error)) {
                salida << copia.nombre << ": " << error << Qt::endl;
                return 1;
            }
        }
        const int codigo = QProcess::execute(QStringLiteral("pdftoppm"),
                                             {QStringLiteral("-r"), resolucion, QStringLiteral("-png"), pdf,
                                              QDir(destino).filePath(QString::fromLatin1(copia.nombre))});
        if (codigo != 0) {
            salida << "pdftoppm: " << codigo << Qt::endl;
            return 1;
        }
        // A palette of 64 colours keeps the files small enough for the repository.
        const QString patron = QString::fromLatin1(copia.nombre) + QStringLiteral("-*.png");
        for (const QString &png : QDir(destino).entryList({patron}, QDir::Files)) {
            const QString ruta = QDir(destino).filePath(png);
            QProcess::execute(QStringLiteral("convert"),
                              {ruta, QStringLiteral("-dither"), QStringLiteral("None"), QStringLiteral("-colors"),
                               QStringLiteral("64"), QStringLiteral("PNG8:") + ruta});
        }
        salida << copia.nombre << ": " << QDir(destino).filePath(patron) << Qt::endl;
    }
    return 0;
}
