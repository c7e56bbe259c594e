// The load check of a stored declaration. Fuzzed store files are opened one
// declaration after another onto one sheet through the store commands, as
// the Open command does; then a header and rows are moved onto a new sheet
// directly, control bytes and all, as only a damaged file could bring them.
// Parts: Declaraciones.txt, IdDeclaracionesExentas.txt, the answers to the
// questions.
//
// Opening shows the stored rows, every one of them; the check empties each
// header field holding a character the filter refuses, so a second check
// right after it finds nothing left to empty.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"
#include "apoyo/EntradaFuzz.h"
#include "apoyo/PresentadorFuzz.h"

#include "sheet/Cp1252.h"
#include "sheet/TecladoHoja.h"
#include "sheet/frmHoja1.h"
#include "store/AlmacenDeclaraciones.h"
#include "store/ComandosAlmacen.h"

#include <QApplication>
#include <QLineEdit>

#include <cstddef>
#include <cstdint>

namespace {

CarpetaFuzz *g_carpeta = nullptr;
PresentadorFuzz *g_presentador = nullptr;
// Building a sheet costs more than checking one: two are kept for the run
// and start every input as a new, empty declaration.
frmHoja1 *g_abierta = nullptr;
ComandosAlmacen *g_comandos = nullptr;
frmHoja1 *g_directa = nullptr;

void empezar(frmHoja1 &hoja)
{
    hoja.marcarSinCambios();
    hoja.NuevaDeclaracion();
}

// Every field the check looks at that holds something, with its text.
QString campos(frmHoja1 &hoja)
{
    QString lista;
    const auto hijos = hoja.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *control : hijos) {
        if (QLineEdit *editor = TecladoHoja::editorDe(control); editor && !editor->text().isEmpty()) {
            lista += QStringLiteral("%1#%2 [%3]\n")
                         .arg(control->objectName(), control->property("Index").toString(), editor->text());
        }
    }
    return lista;
}

void abrirUnaTrasOtra(const QByteArray &cabeceras)
{
    const AlmacenDeclaraciones almacen(g_carpeta->datos());
    frmHoja1 &hoja = *g_abierta;
    empezar(hoja);
    const int registros = int(cabeceras.size() / DeclarationHeader::kLongitud) + 1;
    for (int numero = 1; numero <= registros && numero <= 3; ++numero) {
        if (!g_comandos->AbrirDeclaracion(numero, numero))
            continue;
        QList<ExemptDelivery> guardadas = almacen.leerEntregas(numero).filas;
        for (ExemptDelivery &fila : guardadas)
            fila.IdDeclaracion.clear();
        const QList<ExemptDelivery> enHoja = hoja.entregas().filas();
        FUZZ_COMPROBAR(enHoja == guardadas, QStringLiteral("la declaración %1 tiene %2 entregas guardadas y %3 en la hoja:\n%4")
                                                .arg(numero).arg(guardadas.size()).arg(enHoja.size()).arg(campos(hoja)));
    }
}

void moverDirectamente(const QByteArray &cabeceras, const QByteArray &huecos)
{
    frmHoja1 &hoja = *g_directa;
    empezar(hoja);
    hoja.ResetearMemIdEntregaExenta();
    for (qsizetype desde = 0; desde < huecos.size(); desde += ExemptDelivery::kLongitud) {
        hoja.registroEntrega() =
            ExemptDelivery::desdeTexto(Cp1252::decodificar(huecos.mid(desde, ExemptDelivery::kLongitud)));
        if (!hoja.MoverRegistroAMemoriaIdEntregaExenta())
            break;
    }
    hoja.cabecera() = DeclarationHeader::desdeTexto(Cp1252::decodificar(cabeceras.left(DeclarationHeader::kLongitud)));
    // Runs the check, as the end of every move onto the sheet does.
    hoja.MoverRegistroAPantalla();
    const QString tras = campos(hoja);
    QString quedan;
    FUZZ_COMPROBAR(hoja.ControlCasilla(quedan),
                   QStringLiteral("tras la comprobación aún quedan campos que vaciar: %1\n%2").arg(quedan, tras));
    hoja.MostrarglbVecRegistroIdEntregaExentas();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_presentador = &ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Ventanas);
    g_carpeta = new CarpetaFuzz;
    g_abierta = new frmHoja1;
    g_comandos = new ComandosAlmacen(*g_abierta, nullptr, OperacionesAlmacen(AlmacenDeclaraciones(g_carpeta->datos())));
    g_directa = new frmHoja1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const EntradaFuzz entrada(datos, tamano);
    const QByteArray cabeceras = entrada.parte(0);
    const QByteArray huecos = entrada.parte(1);
    g_carpeta->vaciar();
    g_carpeta->escribirSiHay(AlmacenDeclaraciones::kDeclaraciones, entrada.tiene(0), cabeceras);
    g_carpeta->escribirSiHay(AlmacenDeclaraciones::kEntregas, entrada.tiene(1), huecos);
    g_presentador->fijarRespuestas(entrada.parte(2));

    abrirUnaTrasOtra(cabeceras);
    moverDirectamente(cabeceras, huecos);
    // Whatever the sheets queued (a Tab after an Enter) runs now, not during
    // the next input.
    QCoreApplication::processEvents();
    return 0;
}
