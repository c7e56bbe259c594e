#include "PosicionesHoja.h"

#include "base/NombresControles.h"
#include "base/Programa.h"
#include "reftables/frmSeleccionarPosEst.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"

#include <QTimer>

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
    const QString anterior = hoja.servicios().FechaReferenciaPosiciones();
    if (!anterior.isEmpty())
        return anterior;
    const QString ejercicio = hoja.texto(NombresControles::edtEjercicio).trimmed();
    bool numero = false;
    ejercicio.toInt(&numero);
    return (ejercicio.size() == 4 && numero ? ejercicio : QString::number(Programa::EjercicioVersion))
           + QStringLiteral("0101");
}

void PosicionesHoja::alPedir(int slot)
{
    if (m_selector || m_pendiente || slot < 0 || slot >= frmHoja1::kSlots)
        return;
    QWidget *campo = m_hoja.control(NombresControles::cmbPosEst, slot);
    if (!campo || !campo->isEnabled())
        return;
    // A click on the field enters it first; leaving the previous field may
    // be refused, and then the picker does not open.
    if (m_hoja.focusWidget() != campo)
        campo->setFocus(Qt::MouseFocusReason);
    m_pendiente = true;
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
    selector->Mostrar(slot, m_hoja.texto(NombresControles::cmbPosEst, slot));
}

void PosicionesHoja::alCerrar(int slot, const QString &codigo)
{
    if (codigo.isEmpty() || m_hoja.texto(NombresControles::cmbPosEst, slot) == codigo)
        return;
    // The row takes the code from the field's text; the declaration changed.
    m_hoja.fijarTexto(NombresControles::cmbPosEst, codigo, slot);
    m_hoja.marcarModificado();
}
