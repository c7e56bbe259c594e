// The declaration picker in the program as the user meets it, over a store
// of 10 000 declarations: "Abrir" up to the painted list, the first time
// (the listing read from disk), again, and right after a save; then a
// declaration chosen in it up to the painted sheet, of 10 rows and of the
// most a declaration holds, and the save of the biggest one, as it is and
// with an amount changed.
#include "base/Comandos.h"
#include "store/frmSeleccionarDeclaracion.h"
#include "tests/store/AlmacenGrande.h"
#include "tests/support/Medicion.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QAbstractItemModel>
#include <QLineEdit>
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

    // Wall and CPU times of the runs of one figure.
    struct Tiempos
    {
        std::vector<double> ms, cpu;
        void anotar(const Medicion::Cronometro &reloj)
        {
            ms.push_back(reloj.ms());
            cpu.push_back(reloj.cpuMs());
        }
        Medicion::Cifras cifras() const { return Medicion::cifras(ms, cpu); }
    };

    // From the command to the painted list; the picker is then closed.
    const auto abrirLista = [&p](Tiempos &t) {
        Medicion::Cronometro reloj;
        AlAbrirse al([&](frmSeleccionarDeclaracion &selector) {
            t.anotar(reloj);
            selector.reject();
        });
        reloj.start();
        p.principal().ejecutar(Comandos::Abrir);
    };

    Tiempos primera, otraVez, trasGuardar, abrirDeclaracion, abrirGrande;
    abrirLista(primera);
    for (int i = 0; i < 9; ++i)
        abrirLista(otraVez);
    for (int i = 0; i < 9; ++i) {
        p.hoja().marcarModificado();
        p.guardar();
        Medicion::hastaReposo();
        abrirLista(trasGuardar);
    }
    // A declaration of ten rows chosen in the list, up to the painted sheet.
    for (int i = 0; i < 9; ++i) {
        Medicion::Cronometro reloj;
        AlAbrirse al([&](frmSeleccionarDeclaracion &selector) {
            selector.elegirFila(1 + (i * 487) % 10000);
            reloj.start();
            selector.cmdSeleccionar->click();
        });
        p.principal().ejecutar(Comandos::Abrir);
        Medicion::hastaReposo();
        abrirDeclaracion.anotar(reloj);
    }

    // The biggest declaration, saved with "Guardar" and opened from the list.
    p.hoja().NuevaDeclaracion();
    p.rellenarCorrecta(ProgramaDePrueba::nifPersonal(77), VectorEntregas::kMaxFilas);
    if (!p.guardar())
        return 2;
    const int grande = p.hoja().edtIdDeclaracion->text().toInt();
    const auto guardarGrande = Medicion::medir(5, [&p] { p.hoja().marcarModificado(); }, [&p] {
        p.principal().ejecutar(Comandos::Guardar);
    });
    // The same after an amount was changed: the recovery copy then has to
    // reach the disk before the store does.
    const auto guardarCambiada = Medicion::medir(
        5, [&p] {
            QLineEdit *importe = p.hoja().edtImporte[0];
            importe->setText(importe->text().endsWith(QLatin1Char('1')) ? QStringLiteral("1.234,52")
                                                                         : QStringLiteral("1.234,51"));
            p.hoja().marcarModificado();
        },
        [&p] { p.principal().ejecutar(Comandos::Guardar); });
    for (int i = 0; i < 5; ++i) {
        // Another one first, so that each open puts the big one on the sheet again.
        AlAbrirse otra([](frmSeleccionarDeclaracion &selector) {
            selector.elegirFila(1);
            selector.cmdSeleccionar->click();
        });
        p.principal().ejecutar(Comandos::Abrir);
        Medicion::hastaReposo();
        Medicion::Cronometro reloj;
        AlAbrirse al([&](frmSeleccionarDeclaracion &selector) {
            selector.elegirFila(grande);
            reloj.start();
            selector.cmdSeleccionar->click();
        });
        p.principal().ejecutar(Comandos::Abrir);
        Medicion::hastaReposo();
        abrirGrande.anotar(reloj);
    }

    Medicion::imprimir("selector de 10 000: abrirlo la primera vez", primera.cifras(), 50);
    Medicion::imprimir("selector de 10 000: abrirlo de nuevo", otraVez.cifras(), 16);
    Medicion::imprimir("selector de 10 000: abrirlo tras una grabación", trasGuardar.cifras(), 16);
    Medicion::imprimir("selector de 10 000: abrir una declaración de 10 filas", abrirDeclaracion.cifras(), 16);
    Medicion::imprimir("abrir una declaración de 32 766 filas", abrirGrande.cifras(), 50);
    Medicion::imprimir("guardar una declaración de 32 766 filas", guardarGrande, 50);
    Medicion::imprimir("guardar una declaración de 32 766 filas con un importe cambiado", guardarCambiada, 50);
    if (!guion.textos().isEmpty())
        std::printf("# mensajes inesperados: %s\n", qPrintable(guion.textos().join(" | ")));
    return 0;
}
