/*
 * Links a sheet's requests for a statistical position to the picker. A request moves focus to the
 * row field, waits one event-loop turn, and then opens the picker only if that field still holds
 * the focus. The chosen code is written back into the field. At most one picker or pending request
 * exists at a time; m_selector, a QPointer, turns null once the self-deleting dialog is gone.
 */
#include "PosicionesHoja.h"

#include "base/Programa.h"
#include "reftables/frmSeleccionarPosEst.h"
#include "sheet/frmHoja1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

// Parented to the sheet, so it is destroyed with it.
PosicionesHoja::PosicionesHoja(frmHoja1 &hoja)
    : QObject(&hoja)
    , m_hoja(hoja)
{
    setObjectName(QStringLiteral("PosicionesHoja"));
    connect(&hoja, &frmHoja1::pedirPosicionEstadistica, this, &PosicionesHoja::alPedir);
}

frmSeleccionarPosEst *PosicionesHoja::selector() const
{
    return m_selector;
}

QString PosicionesHoja::FechaReferenciaPosiciones(const frmHoja1 &hoja)
{
    // A date stored on the sheet as a property takes precedence over the year field.
    const QString anterior = hoja.property("FechaReferenciaPosiciones").toString();
    if (!anterior.isEmpty())
        return anterior;
    const QString ejercicio = hoja.edtEjercicio->text().trimmed();
    bool numero = false;
    ejercicio.toInt(&numero);
    // Example: an exercise of "2023" gives "20230101"; a blank, non-numeric or not four-character
    // exercise falls back to Programa::EjercicioVersion.
    return (ejercicio.size() == 4 && numero ? ejercicio : QString::number(Programa::EjercicioVersion))
           + QStringLiteral("0101");
}

void PosicionesHoja::alPedir(int slot)
{
    // Ignored while a picker is open or a request is pending, and for slots outside the sheet's
    // rows, so repeated keys open a single dialog.
    if (m_selector || m_pendiente || slot < 0 || slot >= frmHoja1::kSlots)
        return;
    QComboBox *campo = m_hoja.cmbPosEst[size_t(slot)];
    if (!campo->isEnabled())
        return;
    // A click on the field enters it first; leaving the previous field may
    // be refused, and then the picker does not open.
    if (m_hoja.focusWidget() != campo)
        campo->setFocus(Qt::MouseFocusReason);
    m_pendiente = true;
    // Deferring to the next event-loop turn lets the focus change settle before it is checked.
    QTimer::singleShot(0, this, [this, slot, campo] {
        m_pendiente = false;
        if (m_hoja.focusWidget() == campo && campo->isEnabled())
            abrir(slot);
    });
}

void PosicionesHoja::abrir(int slot)
{
    auto *selector = new frmSeleccionarPosEst(FechaReferenciaPosiciones(m_hoja), m_hoja.window());
    selector->setAttribute(Qt::WA_DeleteOnClose);
    m_selector = selector;
    connect(selector, &frmSeleccionarPosEst::posicionElegida, this, &PosicionesHoja::alCerrar);
    selector->Mostrar(slot, m_hoja.cmbPosEst[size_t(slot)]->currentText());
}

void PosicionesHoja::alCerrar(int slot, const QString &codigo)
{
    QComboBox *campo = m_hoja.cmbPosEst[size_t(slot)];
    // An empty code, or the one already shown, leaves both the field and the modified flag
    // untouched.
    if (codigo.isEmpty() || campo->currentText() == codigo)
        return;
    // The row takes the code from the field's text; the declaration changed.
    campo->setEditText(codigo);
    m_hoja.RegistroModificado = true;
}
