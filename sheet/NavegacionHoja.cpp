/*
 * Follows the keyboard focus on the sheet through an event filter. filtrar sees each focus-in and
 * focus-out, completes NIFs on leaving, and sends the event to alEntrar or alSalir. Leaving a
 * field validates it through ServiciosHoja or FilasHoja. A field whose validation cancels gets the
 * focus back on the next event-loop turn, and m_retenido keeps the field passed through meanwhile
 * from being validated. Two trap fields scroll the rows one at a time, so Tab and Shift+Tab walk
 * past the visible slots. IrACampo moves the focus to a named field, scrolling its row into view
 * first.
 */
#include "NavegacionHoja.h"

#include "base/NombresControles.h"
#include "sheet/FilasHoja.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/TecladoHoja.h"
#include "sheet/frmHoja1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

bool en(const QString &nombre, std::initializer_list<QString> nombres)
{
    return std::find(nombres.begin(), nombres.end(), nombre) != nombres.end();
}

int indiceDe(const QWidget *control)
{
    // Slot fields carry their slot in the Index property; any other control gives -1, which is how
    // alSalir tells row fields from header fields.
    const QVariant i = control->property("Index");
    return i.isValid() ? i.toInt() : -1;
}

} // namespace

NavegacionHoja::NavegacionHoja(frmHoja1 &hoja, FilasHoja &filas)
    : m_hoja(hoja)
    , m_filas(filas)
{
    // The rows' scroll bar closes the keyboard order of the sheet; a click on
    // it leaves the focus in the slot, which then edits the row scrolled into it.
    m_hoja.scbListaElementos->setFocusPolicy(Qt::TabFocus);
    // The two read-only fields take the mouse only, but Enter in them goes on
    // from their place on the form.
    QWidget::setTabOrder(m_hoja.cmbAdministracion, m_hoja.edtCodigoAdministracion);
    // Chained so that Tab from cmbAdministracion passes through the code and year fields to
    // chkComplementaria.
    QWidget::setTabOrder(m_hoja.edtCodigoAdministracion, m_hoja.edtEjercicio);
    QWidget::setTabOrder(m_hoja.edtEjercicio, m_hoja.chkComplementaria);
}

bool NavegacionHoja::esCampoConVista(const QWidget *control) const
{
    if (control->parentWidget() != &m_hoja)
        return false;
    return en(control->objectName(),
              {NombresControles::cmbAdministracion, NombresControles::chkComplementaria,
               NombresControles::chkSustitutiva, NombresControles::edtJustifComp, NombresControles::edtNIF,
               NombresControles::edtNombre, NombresControles::cmbSigla, NombresControles::edtViaPublica,
               NombresControles::edtNumero, NombresControles::edtEscalera, NombresControles::edtPiso,
               NombresControles::edtPuerta, NombresControles::edtTelefono, NombresControles::cmbProvincia,
               NombresControles::cmbMunicipio, NombresControles::edtCodigoPostal, NombresControles::edtFax,
               NombresControles::edtNifAdquiriente, NombresControles::edtNomAdquiriente, NombresControles::cmbPosEst,
               NombresControles::edtImporte});
}

bool NavegacionHoja::filtrar(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut)
        return false;
    // The static_casts below rely on this widget check and on the event-type test above.
    if (!objeto->isWidgetType())
        return false;
    auto *control = static_cast<QWidget *>(objeto);
    auto *foco = static_cast<QFocusEvent *>(evento);
    // A NIF is completed whenever it loses the focus, a menu opening included,
    // so that what a command then reads is the completed one.
    if (tipo == QEvent::FocusOut && !m_hoja.repintando()
        && en(control->objectName(), {NombresControles::edtNIF, NombresControles::edtNifAdquiriente})) {
        if (auto *nif = qobject_cast<QLineEdit *>(control))
            CompletarNif(nif);
    }
    // Switching windows or opening a list neither enters nor leaves a field.
    if (foco->reason() == Qt::ActiveWindowFocusReason || foco->reason() == Qt::PopupFocusReason)
        return false;
    if (tipo == QEvent::FocusIn) {
        if (control == m_hoja.edLineaAnterior || control == m_hoja.edtLineaSiguiente)
            return alEntrarEnTrampa(control, foco->reason() == Qt::BacktabFocusReason);
        alEntrar(control, foco);
    } else {
        alSalir(control);
    }
    return false;
}

void NavegacionHoja::alEntrar(QWidget *control, QFocusEvent *)
{
    // Reaching the held field again ends the hold, so later focus-outs validate as usual.
    if (control == m_retenido)
        m_retenido = nullptr;
    if (!esCampoConVista(control))
        return;
    if (control->objectName() == NombresControles::edtImporte)
        m_filas.alEntrarImporte(indiceDe(control));
    MostrarControl(control);
}

void NavegacionHoja::alSalir(QWidget *control)
{
    // While the focus goes back to a field that refused to be left, the
    // field it passed through is not validated.
    if (m_retenido && control != m_retenido)
        return;
    const QString nombre = control->objectName();
    const int slot = indiceDe(control);
    // Row fields validate through FilasHoja with their slot; header fields below pass -1.
    if (slot >= 0) {
        if (en(nombre, {NombresControles::edtNifAdquiriente, NombresControles::edtNomAdquiriente,
                        NombresControles::cmbPosEst, NombresControles::edtImporte}))
            m_filas.alSalirCampo(nombre, slot);
        return;
    }
    bool cancelar = false;
    // The check boxes are validated but never hold the focus: cancelar is ignored here.
    if (qobject_cast<QCheckBox *>(control) && en(nombre, {NombresControles::chkComplementaria,
                                                          NombresControles::chkSustitutiva})) {
        m_hoja.servicios().ValidarCampos(nombre, -1, cancelar);
        return;
    }
    if (!en(nombre, {NombresControles::edtNIF, NombresControles::edtNombre, NombresControles::edtViaPublica,
                     NombresControles::edtCodigoPostal, NombresControles::edtJustifComp,
                     NombresControles::cmbAdministracion,
                     NombresControles::cmbSigla, NombresControles::cmbProvincia, NombresControles::cmbMunicipio}))
        return;
    if (nombre == NombresControles::edtJustifComp)
        m_hoja.permitirAvisoJustificante();
    m_hoja.servicios().ValidarCampos(nombre, -1, cancelar);
    if (!cancelar)
        return;
    // The field is focused again only after the current focus change has finished, through a
    // zero-delay timer.
    m_retenido = control;
    QTimer::singleShot(0, this, [this] {
        // The hold ends after this single attempt to focus the field again.
        if (QPointer<QWidget> retenido = m_retenido)
            retenido->setFocus(Qt::OtherFocusReason);
        m_retenido = nullptr;
    });
}

void NavegacionHoja::CompletarNif(QLineEdit *campo)
{
    const QString t = campo->text().trimmed();
    // A shorter NIF is padded on the left with zeros to 9 characters, so "1234567A" becomes
    // "01234567A". An empty one stays empty, and a longer one is left as it is.
    const QString completo = t.isEmpty() ? t : t.rightJustified(ExemptDelivery::kAnchoNif, QLatin1Char('0'));
    // The text is set only when it differs, so no textChanged reaches the row handlers for
    // nothing.
    if (completo != campo->text())
        campo->setText(completo);
}

void NavegacionHoja::enfocar(QWidget *control, bool haciaAtras)
{
    control->setFocus(haciaAtras ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

bool NavegacionHoja::alEntrarEnTrampa(QWidget *trampa, bool haciaAtras)
{
    QScrollBar *barra = m_hoja.scbListaElementos;
    if (trampa == m_hoja.edLineaAnterior) {
        // Shift+Tab into the upper trap leaves the rows for edtFax when already at the top.
        // Otherwise it scrolls up one row and lands on the first slot's NIF; Tab into it lands
        // there without scrolling.
        if (haciaAtras && barra->value() <= 0) {
            enfocar(m_hoja.edtFax, true);
            return true;
        }
        if (haciaAtras)
            barra->setValue(barra->value() - 1);
        enfocar(m_hoja.edtNifAdquiriente[0], haciaAtras);
        return true;
    }
    if (haciaAtras) {
        // Going back into the lower trap lands on the last slot that holds a row: with 3 elements
        // that is slot 2, when there are that many slots.
        const int ultimo = std::min(frmHoja1::kSlots - 1, m_hoja.entregas().iNumElementos() - 1);
        enfocar(m_hoja.edtNifAdquiriente[size_t(ultimo)], true);
        return true;
    }
    // Tab past the last slot wraps to cmbAdministracion when at the bottom. Otherwise it scrolls
    // one row and stays on the last slot's NIF, which now shows the next row.
    if (barra->value() >= barra->maximum()) {
        enfocar(m_hoja.cmbAdministracion, false);
        return true;
    }
    barra->setValue(barra->value() + 1);
    enfocar(m_hoja.edtNifAdquiriente[frmHoja1::kSlots - 1], false);
    return true;
}

void NavegacionHoja::MostrarControl(QWidget *control)
{
    if (!control)
        return;
    // Entering a field selects its whole text, so typing replaces it.
    if (QLineEdit *editor = TecladoHoja::editorDe(control))
        editor->selectAll();
    Q_EMIT m_hoja.mostrarControl(control);
}

int NavegacionHoja::IrACampo(const QString &campo, int Indice)
{
    if (m_hoja.isHidden())
        m_hoja.show();
    // A position field is entered to open its picker, though it takes no typing.
    auto soloLectura = [](const QWidget *w) {
        return w->objectName() != NombresControles::cmbPosEst && TecladoHoja::esSoloLectura(w);
    };
    if (Indice < 0) {
        QWidget *control = m_hoja.control(campo);
        if (!control)
            return -1;
        // Check boxes skip the enabled and read-only tests.
        const bool casilla = campo == NombresControles::chkSustitutiva || campo == NombresControles::chkComplementaria;
        if (!casilla && (!control->isEnabled() || soloLectura(control)))
            return -1;
        control->setFocus(Qt::OtherFocusReason);
        // Header fields always return -1, whether or not they took the focus.
        return -1;
    }
    VectorEntregas &filas = m_hoja.entregas();
    if (Indice < filas.iPrimeraFila() || Indice >= filas.iPrimeraFila() + frmHoja1::kSlots) {
        // Scrolls so the row lands in the last slot, with 0 as the lowest first row: were kSlots
        // 7, row 20 makes 14 the first row and slot 6.
        filas.fijarPrimeraFila(std::max(0, Indice - (frmHoja1::kSlots - 1)));
        m_hoja.MostrarglbVecRegistroIdEntregaExentas();
    }
    const int slot = Indice - filas.iPrimeraFila();
    // If the scroll did not bring the row on screen, the slot outside 0 to kSlots-1 is returned
    // unchanged and nothing is focused.
    if (slot < 0 || slot >= frmHoja1::kSlots)
        return slot;
    QWidget *control = m_hoja.control(campo, slot);
    if (control && control->isEnabled() && !soloLectura(control))
        control->setFocus(Qt::OtherFocusReason);
    return slot;
}
