/*
 * Builds the main window and plugs the sheet's subsystems into it in a fixed order: the store, the
 * validation service, and one pre-check shared by printing, presentation, preview and the
 * printed-sheet check. Then come the CSV delivery commands, the command bindings, the reference
 * lists, the loaded declaration and finally recovery. Each command is a lambda over a member, so
 * every member must be set before the window can run a command.
 */
#include "MontajePrograma.h"

#include "base/Comandos.h"
#include "base/Mensajes.h"
#include "app/TraduccionQt.h"
#include "app/frmPrincipal.h"
#include "printrecord/TextoRegistro.h"
#include "printing/ui/ComandoComprobarHoja.h"
#include "printing/ui/ComandoImprimir.h"
#include "printing/ui/ComandoVistaPreliminar.h"
#include "printrecord/ui/ComprobacionPrevia.h"
#include "reftables/ListasHoja.h"
#include "sheet/csv/ui/ComandosEntregasCsv.h"
#include "sheet/frmHoja1.h"
#include "store/ComandosAlmacen.h"
#include "store/RecuperacionHoja.h"
#include "submission/portal/PortalWeb.h"
#include "submission/ui/ComandoPresentacion.h"
#include "validation/ListaErrores.h"
#include "validation/ValidacionHoja.h"

namespace {

std::unique_ptr<frmPrincipal> ventanaEnEspanol()
{
    // Tests build the program without start-up: Qt speaks Spanish to them too.
    TraduccionQt::instalar();
    return std::make_unique<frmPrincipal>();
}

} // namespace

MontajePrograma::MontajePrograma()
    : m_principal(ventanaEnEspanol())
{
    frmHoja1 &hoja = *m_principal->hoja();
    m_almacen = std::make_unique<ComandosAlmacen>(hoja, m_principal.get());
    // The lambda reads m_almacen when the sheet saves, not now; it is set on the line above, so
    // any save the sheet makes from here on finds it.
    hoja.fijarGuardado([this](bool bPreguntar) { return m_almacen->GuardarDeclaracion(bPreguntar); });

    auto validacion = std::make_unique<ValidacionHoja>(hoja, m_principal->trvErrores());
    // The sheet takes ownership, and this raw pointer stays valid only as long as the sheet keeps
    // the service.
    m_validacion = validacion.get();
    hoja.instalarServicios(std::move(validacion));

    ComprobacionPrevia::Servicios servicios;
    servicios.validarDeclaracion = [this, &hoja] {
        bool cancelar = false;
        // Runs the sheet's field checks with an empty field name and 0, then takes the verdict
        // from the validation's error list, not from the cancel flag.
        hoja.servicios().ValidarCampos(QString(), 0, cancelar);
        const ListaErrores &lista = m_validacion->listaErrores();
        return ComprobacionPrevia::EstadoErrores{lista.hayErrores(), lista.hayAvisos()};
    };
    servicios.mostrarPanelErrores = [this] { m_principal->MostrarPanelErrores(true, false); };
    servicios.conservarJustificante = [this](const QString &recibo) { m_almacen->conservarJustificante(recibo); };
    const ComprobacionPrevia comprobacion(hoja, servicios);

    m_impresion = std::make_unique<ComandoImprimir>(comprobacion, m_principal.get());
    // Printing is built first because the presentation's callback prints its copy through
    // m_impresion.
    m_presentacion = std::make_unique<ComandoPresentacion>(
        comprobacion, m_principal.get(),
        [this](const QString &recibo) { return m_impresion->ImprimirCopiaPresentacion(recibo); });

    m_vistaPreliminar = std::make_unique<ComandoVistaPreliminar>(comprobacion, m_principal.get());
    m_comprobarHoja = std::make_unique<ComandoComprobarHoja>(comprobacion, m_principal.get());

    m_principal->fijarTextoDiagnostico([&hoja] { return textoDiagnostico(hoja); });
    m_principal->fijarComando(Comandos::Abrir, [this] { m_almacen->Abrir(); });
    m_principal->fijarComando(Comandos::Guardar, [this] { m_almacen->Guardar(); });
    m_principal->fijarComando(Comandos::Eliminar, [this] { m_almacen->Eliminar(); });
    m_principal->fijarComando(Comandos::CopiarDeclaracion, [this] { m_almacen->CopiarDesde(); });
    m_principal->fijarComando(Comandos::Imprimir, [this] { m_impresion->Imprimir(); });
    m_principal->fijarComando(Comandos::Telematica, [this] { m_presentacion->Presentar(); });
    m_principal->fijarComando(Comandos::VistaPreliminar, [this] { m_vistaPreliminar->VistaPreliminar(); });
    m_entregasCsv = std::make_unique<ComandosEntregasCsv>(hoja, m_principal.get());
    m_principal->fijarComando(Comandos::ImportarEntregas, [this] { m_entregasCsv->Importar(); });
    m_principal->fijarComando(Comandos::ExportarEntregas, [this] { m_entregasCsv->Exportar(); });
    m_principal->fijarComando(Comandos::ComprobarHojaImpresa, [this] { m_comprobarHoja->Comprobar(); });

    ListasHoja::instalar(hoja);
    // Loaded after the lists are installed; recovery is built only once a declaration is on the
    // sheet and the store exists.
    hoja.Cargar(PortalWeb::EntornoPortal());

    m_recuperacion = std::make_unique<RecuperacionHoja>(hoja, *m_almacen);
    // Recovery reviews the sheet after every command and ends when the window closes.
    QObject::connect(m_principal.get(), &frmPrincipal::comandoEjecutado, m_recuperacion.get(),
                     &RecuperacionHoja::revisar);
    QObject::connect(m_principal.get(), &frmPrincipal::cerrada, m_recuperacion.get(), &RecuperacionHoja::terminar);
}

// Defined here, where the forward-declared types are complete. Members are destroyed in reverse
// order, so the window outlives every command built on it.
MontajePrograma::~MontajePrograma() = default;

QString MontajePrograma::textoDiagnostico(frmHoja1 &hoja)
{
    // With empty services this pre-check only reads the record and deliveries. A generation error
    // is shown, but the text is returned all the same.
    const ComprobacionPrevia lectura(hoja, {});
    QString error;
    const QString texto = TextoRegistro::GenerarTextoRegistro(lectura.registroImpresion(), lectura.entregas(), &error);
    if (!error.isEmpty())
        Mensajes::mostrar(error, Mensajes::Icono::Error);
    return texto;
}
