// The declaration picker in the program as the user meets it, over a store
// of 10 000 declarations: "Abrir" up to the painted list, the first time
// (the listing read from disk), again, and right after a save; then a
// declaration chosen in it up to the painted sheet, of 10 rows and of the
// most a declaration holds, and the save of the biggest one.
#include "base/Comandos.h"
#include "store/frmSeleccionarDeclaracion.h"
#include "tests/store/AlmacenGrande.h"
#include "tests/support/Medicion.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTreeView>

#include <cstdio>

namespace {

// Runs `enLista` once the picker is shown and idle, from inside its own loop.
class AlAbrirse : public QObject
{
public:
    explicit AlAbrirse(std::function<void(frmSeleccionarDeclaracion &)> enLista)
        : m_enLista(std::move(enLista))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *selector = qobject_cast<frmSeleccionarDeclaracion *>(objeto);
        if (selector && evento->type() == QEvent::Show) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, selector, [this, selector] {
                Medicion::hastaReposo();
                m_enLista(*selector);
            });
        }
        return false;
    }

private:
    std::function<void(frmSeleccionarDeclaracion &)> m_enLista;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication aplicacion(argc, argv);
    ProgramaDePrueba p;
    if (!p.mostrar())
        return 2;
    MensajesGuionados guion;
    AlmacenGrande::llenar(p.carpeta, 10000);
    p.rellenarCorrecta();
    if (!p.guardar())
        return 2;

    // From the command to the painted list; the picker is then closed.
    const auto abrirLista = [&p] {
        QElapsedTimer reloj;
        double ms = 0;
        AlAbrirse al([&](frmSeleccionarDeclaracion &selector) {
            ms = double(reloj.nsecsElapsed()) / 1e6;
            selector.reject();
        });
        reloj.start();
        p.principal().ejecutar(Comandos::Abrir);
        return ms;
    };
    const auto cifras = [](std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        return Medicion::Cifras{ms.front(), ms[ms.size() / 2], ms.back()};
    };

    const double primera = abrirLista();
    std::vector<double> otraVez, trasGuardar, abrirDeclaracion;
    for (int i = 0; i < 9; ++i)
        otraVez.push_back(abrirLista());
    for (int i = 0; i < 9; ++i) {
        p.hoja().RegistroModificado = true;
        p.guardar();
        Medicion::hastaReposo();
        trasGuardar.push_back(abrirLista());
    }
    // A declaration of ten rows chosen in the list, up to the painted sheet.
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer reloj;
        AlAbrirse al([&](frmSeleccionarDeclaracion &selector) {
            selector.elegirFila(1 + (i * 487) % 10000);
            reloj.start();
            selector.cmdSeleccionar->click();
        });
        p.principal().ejecutar(Comandos::Abrir);
        Medicion::hastaReposo();
        abrirDeclaracion.push_back(double(reloj.nsecsElapsed()) / 1e6);
    }

    // The biggest declaration, saved with "Guardar" and opened from the list.
    p.hoja().NuevaDeclaracion();
    p.rellenarCorrecta(ProgramaDePrueba::nifPersonal(77), VectorEntregas::kMaxFilas);
    if (!p.guardar())
        return 2;
    const int grande = p.hoja().edtIdDeclaracion->text().toInt();
    const auto guardarGrande = Medicion::medir(5, [&p] { p.hoja().RegistroModificado = true; }, [&p] {
        p.principal().ejecutar(Comandos::Guardar);
    });
    std::vector<double> abrirGrande;
    for (int i = 0; i < 5; ++i) {
        // Another one first, so that each open puts the big one on the sheet again.
        AlAbrirse otra([](frmSeleccionarDeclaracion &selector) {
            selector.elegirFila(1);
            selector.cmdSeleccionar->click();
        });
        p.principal().ejecutar(Comandos::Abrir);
        Medicion::hastaReposo();
        QElapsedTimer reloj;
        AlAbrirse al([&](frmSeleccionarDeclaracion &selector) {
            selector.elegirFila(grande);
            reloj.start();
            selector.cmdSeleccionar->click();
        });
        p.principal().ejecutar(Comandos::Abrir);
        Medicion::hastaReposo();
        abrirGrande.push_back(double(reloj.nsecsElapsed()) / 1e6);
    }

    Medicion::imprimir("selector de 10 000: abrirlo la primera vez", {primera, primera, primera}, 50);
    Medicion::imprimir("selector de 10 000: abrirlo de nuevo", cifras(otraVez), 16);
    Medicion::imprimir("selector de 10 000: abrirlo tras una grabación", cifras(trasGuardar), 16);
    Medicion::imprimir("selector de 10 000: abrir una declaración de 10 filas", cifras(abrirDeclaracion), 16);
    Medicion::imprimir("abrir una declaración de 32 766 filas", cifras(abrirGrande), 50);
    Medicion::imprimir("guardar una declaración de 32 766 filas", guardarGrande, 50);
    if (!guion.textos().isEmpty())
        std::printf("# mensajes inesperados: %s\n", qPrintable(guion.textos().join(" | ")));
    return 0;
}
