#include "Arranque.h"

#include "app/Comandos.h"
#include "app/ConfiguracionRegional.h"
#include "app/InstanciaUnica.h"
#include "app/Mensajes.h"
#include "app/PresentadorMensajesQt.h"
#include "app/Programa.h"
#include "app/frmInicio.h"
#include "app/frmPrincipal.h"
#include "printing/PrintRecord.h"
#include "printing/TextoRegistro.h"
#include "reftables/ListasHoja.h"
#include "sheet/frmHoja1.h"
#include "store/AvisoIncidencia.h"
#include "store/ComandosAlmacen.h"
#include "store/ConversionAlmacen.h"
#include "submission/portal/PortalWeb.h"
#include "validation/ValidacionHoja.h"

#include <QApplication>
#include <QScreen>

QString Arranque::textoDiagnostico(frmHoja1 &hoja)
{
    DeclarationHeader cabecera;
    hoja.MoverPantallaARegistro(cabecera);
    const PrintRecord registro = PrintRecord::MoverPantallaARegistroImpresion(
        cabecera, frmHoja1::TextoSeleccionado(hoja.cmbProvincia), frmHoja1::TextoSeleccionado(hoja.cmbMunicipio));
    QString error;
    const QString texto = TextoRegistro::GenerarTextoRegistro(registro, hoja.entregas().filas(), &error);
    if (!error.isEmpty())
        Mensajes::mostrar(error, Mensajes::Icono::Error);
    return texto;
}

int Arranque::ejecutar(QApplication &aplicacion)
{
    InstanciaUnica instancia;
    if (instancia.ActivarInstanciaPrevia())
        return 0;
    instancia.escuchar();

    QApplication::setApplicationName(Programa::TituloAplicacion());
    QApplication::setApplicationDisplayName(QString());
    Mensajes::instalar(std::make_unique<PresentadorMensajesQt>());

    frmInicio splash;
    splash.mostrarAceptar(false);
    splash.show();
    QApplication::processEvents();

    if (!ConfiguracionRegional::ComprobarConfiguracionRegional())
        return 0;
    AvisoIncidencia::instalar(&PortalWeb::NotificarIncidencia);
    if (ConversionAlmacen().ejecutar() == ConversionAlmacen::Resultado::Terminar)
        return 0;

    frmPrincipal principal;
    QObject::connect(&instancia, &InstanciaUnica::activacionPedida, &principal, &frmPrincipal::traerAlFrente);
    principal.fijarModoDiagnostico(QCoreApplication::arguments().mid(1) == QStringList{QStringLiteral("d")});
    principal.fijarTextoDiagnostico([&principal] { return textoDiagnostico(*principal.hoja()); });
    ComandosAlmacen almacen(*principal.hoja(), &principal);
    principal.hoja()->fijarGuardado([&almacen](bool bPreguntar) { return almacen.GuardarDeclaracion(bPreguntar); });
    principal.fijarComando(Comandos::Abrir, [&almacen] { almacen.Abrir(); });
    principal.fijarComando(Comandos::Guardar, [&almacen] { almacen.Guardar(); });
    principal.fijarComando(Comandos::Eliminar, [&almacen] { almacen.Eliminar(); });
    principal.fijarComando(Comandos::CopiarDeclaracion, [&almacen] { almacen.CopiarDesde(); });
    principal.hoja()->instalarServicios(std::make_unique<ValidacionHoja>(*principal.hoja(), principal.trvErrores()));
    ListasHoja::instalar(*principal.hoja());
    principal.hoja()->Cargar(PortalWeb::EntornoPortal());

    splash.close();
    // Without a window manager "maximised" means nothing: take the screen.
    if (const QScreen *pantalla = principal.screen())
        principal.setGeometry(pantalla->availableGeometry());
    principal.showMaximized();
    // The sheet's rules run on focus changes, which reach only the active window.
    principal.raise();
    principal.activateWindow();
    return aplicacion.exec();
}
