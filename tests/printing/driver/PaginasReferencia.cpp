/*
 * Writes the reference page images. With the clock fixed, it prints the test declaration plus 12
 * generated deliveries (seed 738) in three kinds of copy to PDF in a temporary program folder.
 * Each PDF is rendered to PNG with pdftoppm at the given resolution, and the sorted PNG paths are
 * returned. Any failure stops at once with *error set and an empty list, leaving in `destino` the
 * images already written for earlier copies.
 */
#include "PaginasReferencia.h"

#include "DeclaracionesGrandes.h"
#include "apoyo/BibliotecaPrueba.h"

#include "base/Reloj.h"
#include "printing/driver/ImpresorDeclaracion.h"
#include "printing/driver/SalidaPdf.h"
#include "tests/printrecord/DeclaracionDePrueba.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

namespace D = DeclaracionDePrueba;

QStringList PaginasReferencia::generar(const QString &destino, int ppp, QString *error)
{
    QDir().mkpath(destino);
    Reloj::fijar(D::kMomento);
    // Releases the clock on every return, errors included.
    const auto soltar = qScopeGuard([] { Reloj::soltar(); });
    // The PDFs are written inside this folder, which lasts until the function returns.
    CarpetaDePrueba carpeta;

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
    QStringList escritas;
    for (const Copia &copia : {Copia{"oficial", EjemplarImpresion::Oficial, "7380212345676"},
                               Copia{"borrador", EjemplarImpresion::Borrador, ""},
                               Copia{"copia-presentacion", EjemplarImpresion::CopiaPresentacion, "7380512345674"}}) {
        const QString nombre = QString::fromLatin1(copia.nombre);
        // A copy that lost a page must not keep the old one.
        for (const QString &vieja : QDir(destino).entryList({nombre + QStringLiteral("-*.png")}, QDir::Files))
            QFile::remove(QDir(destino).filePath(vieja));
        const QString pdf = QDir(carpeta.programa()).filePath(nombre + QStringLiteral(".pdf"));
        {
            SalidaPdf paginas(pdf);
            ImpresorDeclaracion impresor(datos, paginas);
            QString motivo;
            if (!impresor.ImprimirDeclaracion(copia.modo, QString::fromLatin1(copia.recibo), nullptr, &motivo)) {
                *error = nombre + QStringLiteral(": ") + motivo;
                return {};
            }
        }
        const int codigo = QProcess::execute(QStringLiteral("pdftoppm"),
                                             {QStringLiteral("-r"), QString::number(ppp), QStringLiteral("-png"), pdf,
                                              QDir(destino).filePath(nombre)});
        if (codigo != 0) {
            *error = QStringLiteral("pdftoppm: %1").arg(codigo);
            return {};
        }
        for (const QString &png : QDir(destino).entryList({nombre + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
            escritas << QDir(destino).filePath(png);
    }
    // Sorts the whole list across the three copies, beyond the per-copy name order.
    escritas.sort();
    return escritas;
}
