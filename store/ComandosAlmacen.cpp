/*
 * Runs the sheet's store commands. Each menu action checks the field being edited, lets the user
 * pick a declaration where one is needed, and hands the work to OperacionesAlmacen. A save copies
 * the screen into a header and writes it with the sheet's rows. On success the sheet becomes that
 * saved declaration. Open and Copy from both place their result through ponerEnHoja. The two save
 * callbacks run at fixed points of every save, and m_alCoincidir runs whenever the sheet has just
 * come to match the store.
 */
#include "ComandosAlmacen.h"

#include "base/Mensajes.h"
#include "sheet/FilasHoja.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"
#include "store/frmSeleccionarDeclaracion.h"

ComandosAlmacen::ComandosAlmacen(frmHoja1 &hoja, QWidget *ventana, OperacionesAlmacen operaciones)
    : m_hoja(hoja)
    , m_ventana(ventana)
    , m_operaciones(std::move(operaciones))
{
}

int ComandosAlmacen::idHoja() const
{
    return m_hoja.idDeclaracion();
}

bool ComandosAlmacen::GuardarDeclaracion(bool bPreguntar)
{
    if (m_antesDeGuardar)
        m_antesDeGuardar();
    DeclarationHeader cabecera;
    m_hoja.MoverPantallaARegistro(cabecera);
    // The question that would clear the print marks is skipped only while the screen still shows
    // the receipt kept by conservarJustificante, compared trimmed.
    const bool pendiente = !m_justificantePendiente.isEmpty()
        && cabecera.NumeroJustificante.trimmed() == m_justificantePendiente;
    const int id = m_operaciones.GuardarDeclaracion(cabecera, m_hoja.entregas().filas(), idHoja(),
                                                    m_hoja.modificado(), bPreguntar && !pendiente,
                                                    m_antesDeConfirmar);
    // The print marks may have been cleared even when nothing was written.
    m_hoja.fijarMarcasImpresion(cabecera.NumeroJustificante, cabecera.FechaImpresion);
    // An id of 0 means nothing was written: the sheet keeps its old id and stays marked as
    // modified.
    if (id == 0)
        return false;
    m_hoja.cabecera() = cabecera;
    m_hoja.fijarIdDeclaracion(id);
    m_hoja.marcarSinCambios();
    m_justificantePendiente.clear();
    m_hoja.MostrarglbVecRegistroIdEntregaExentas();
    // nullptr tells the callback that the sheet's own rows are the ones just saved.
    if (m_alCoincidir)
        m_alCoincidir(nullptr);
    return true;
}

void ComandosAlmacen::ponerEnHoja(const OperacionesAlmacen::Abierta &abierta)
{
    m_hoja.ResetearMemIdEntregaExenta();
    // The load check at the end of MoverRegistroAPantalla walks the row slots
    // too: they must not still show the rows of the declaration opened before,
    // or emptying one of those would write into this declaration's rows.
    m_hoja.MostrarglbVecRegistroIdEntregaExentas();
    for (const ExemptDelivery &fila : abierta.filas) {
        m_hoja.registroEntrega() = fila;
        // A false return means the row slots are full: one warning is shown and the remaining rows
        // are not loaded.
        if (!m_hoja.MoverRegistroAMemoriaIdEntregaExenta()) {
            Mensajes::mostrar(FilasHoja::textoFilasLlenas(), Mensajes::Icono::Exclamacion);
            break;
        }
    }
    m_hoja.cabecera() = abierta.cabecera;
    m_hoja.MoverRegistroAPantalla();
    m_hoja.MoverPantallaARegistro(m_hoja.cabecera());
    m_hoja.fijarIdDeclaracion(abierta.idDeclaracion);
    // With id 0 the sheet is bound to no stored record, so it shows no print marks.
    if (abierta.idDeclaracion == 0)
        m_hoja.fijarMarcasImpresion(QString(), QString());
    m_hoja.MostrarglbVecRegistroIdEntregaExentas();
    if (abierta.modificada) {
        m_hoja.marcarModificado();
    } else {
        m_hoja.marcarSinCambios();
        if (m_alCoincidir)
            m_alCoincidir(&abierta.filas);
    }
}

bool ComandosAlmacen::AbrirDeclaracion(int numRegistro, int idDeclaracion)
{
    const auto abierta = m_operaciones.AbrirDeclaracion(numRegistro, idDeclaracion, idHoja(), m_hoja.modificado(),
                                                        [this] { return m_hoja.ConfirmarGuardarCambios(); });
    if (!abierta)
        return false;
    ponerEnHoja(*abierta);
    return true;
}

bool ComandosAlmacen::EliminarDeclaracion(int idDeclaracion)
{
    return m_operaciones.EliminarDeclaracion(idDeclaracion);
}

int ComandosAlmacen::elegir(frmSeleccionarDeclaracion::Modo modo) const
{
    bool utilizable = true;
    const auto declaraciones = m_operaciones.ListarDeclaraciones(&utilizable);
    // A store that may not be used has been explained already; an empty
    // picker would only add "no declarations".
    if (!utilizable)
        return 0;
    return frmSeleccionarDeclaracion::elegir(m_ventana, modo, declaraciones, idHoja());
}

void ComandosAlmacen::Abrir()
{
    if (!m_hoja.servicios().ValidarUltimoCampo())
        return;
    const int elegida = elegir(frmSeleccionarDeclaracion::Modo::Abrir);
    if (elegida != 0)
        AbrirDeclaracion(elegida, elegida);
}

void ComandosAlmacen::Guardar()
{
    if (!m_hoja.servicios().ValidarUltimoCampo())
        return;
    GuardarDeclaracion(true);
}

void ComandosAlmacen::Eliminar()
{
    const int elegida = elegir(frmSeleccionarDeclaracion::Modo::Eliminar);
    if (elegida != 0)
        EliminarDeclaracion(elegida);
}

void ComandosAlmacen::CopiarDesde()
{
    if (!m_hoja.servicios().ValidarUltimoCampo())
        return;
    const int elegida = elegir(frmSeleccionarDeclaracion::Modo::Copiar);
    if (elegida == 0)
        return;
    const auto abierta = m_operaciones.CopiarDeclaracion(elegida, idHoja(), m_hoja.modificado(),
                                                         [this] { return m_hoja.ConfirmarGuardarCambios(); });
    if (abierta)
        ponerEnHoja(*abierta);
}
