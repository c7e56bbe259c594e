#include "Arranque.h"

#include "base/CarpetaPrograma.h"
#include "app/ConfiguracionRegional.h"
#include "app/InstanciaUnica.h"
#include "app/MarcaArranque.h"
#include "app/MontajePrograma.h"
#include "base/Mensajes.h"
#include "app/PresentadorMensajesQt.h"
#include "base/Programa.h"
#include "base/RegistroFallos.h"
#include "base/Reloj.h"
#include "app/TraduccionQt.h"
#include "app/frmInicio.h"
#include "app/frmPrincipal.h"
#include "store/AvisoIncidencia.h"
#include "store/ConversionAlmacen.h"
#include "store/RecuperacionHoja.h"
#include "submission/portal/PortalWeb.h"

#include <QApplication>
#include <QScreen>

int Arranque::ejecutar(QApplication &aplicacion)
{
    RegistroFallos::instalar(CarpetaPrograma::enDatos(RegistroFallos::kFichero), Programa::VersionPrograma());
    InstanciaUnica instancia;
    if (instancia.ActivarInstanciaPrevia())
        return 0;
    instancia.escuchar();
    // A measured start-up is timed as on a day of the release's exercise,
    // where no year warning waits for an answer.
    if (MarcaArranque::pedida())
        Reloj::fijar(QDateTime(QDate(Programa::EjercicioVersion + 1, 3, 15), QTime(10, 0)));

    QApplication::setApplicationName(Programa::TituloAplicacion());
    QApplication::setApplicationDisplayName(QString());
    TraduccionQt::instalar();
    Mensajes::instalar(std::make_unique<PresentadorMensajesQt>());

    frmInicio splash;
    splash.mostrarAceptar(false);
    splash.show();
    QApplication::processEvents();

    if (!ConfiguracionRegional::ComprobarConfiguracionRegional())
        return 0;
    AvisoIncidencia::instalar(&PortalWeb::NotificarIncidencia);
    if (ConversionAlmacen().ejecutar() == ConversionAlmacen::Decision::Terminar)
        return 0;

    MontajePrograma montaje;
    frmPrincipal &principal = montaje.principal();
    QObject::connect(&instancia, &InstanciaUnica::activacionPedida, &principal, &frmPrincipal::traerAlFrente);
    principal.fijarModoDiagnostico(QCoreApplication::arguments().mid(1) == QStringList{QStringLiteral("d")});

    splash.close();
    // Without a window manager "maximised" means nothing: take the screen.
    if (const QScreen *pantalla = principal.screen())
        principal.setGeometry(pantalla->availableGeometry());
    principal.showMaximized();
    // The sheet's rules run on focus changes, which reach only the active window.
    principal.raise();
    principal.activateWindow();
    // Asked over the shown sheet, where a recovered declaration will appear.
    montaje.recuperacion().ofrecer();
    if (MarcaArranque::pedida())
        MarcaArranque::alQuedarEnReposo(principal);
    return aplicacion.exec();
}
