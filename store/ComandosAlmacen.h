#pragma once

#include "store/OperacionesAlmacen.h"
#include "store/frmSeleccionarDeclaracion.h"

#include <QString>

#include <functional>

class QWidget;
class frmHoja1;

// The store commands of the main window, between the sheet's widgets and
// the store: Open, Save, Delete and Copy from.
class ComandosAlmacen
{
public:
    ComandosAlmacen(frmHoja1 &hoja, QWidget *ventana, OperacionesAlmacen operaciones = OperacionesAlmacen());

    bool GuardarDeclaracion(bool bPreguntar);
    bool AbrirDeclaracion(int numRegistro, int idDeclaracion);
    bool EliminarDeclaracion(int idDeclaracion);

    void Abrir();
    void Guardar();
    void Eliminar();
    void CopiarDesde();

    // A receipt number that was printed or presented but could not be
    // stored: the next save of the sheet keeps it without the question
    // that would otherwise clear the print marks of a changed declaration.
    void conservarJustificante(const QString &recibo) { m_justificantePendiente = recibo; }

    int idHoja() const;
    // Called in every save of the sheet, whoever asks for it: `antes` as
    // the save begins, `antesDeConfirmar` once the store is written and
    // before the change is made to stand (AlmacenDeclaraciones::guardar).
    void fijarAntesDeGuardar(std::function<void()> antes, std::function<void()> antesDeConfirmar = {})
    {
        m_antesDeGuardar = std::move(antes);
        m_antesDeConfirmar = std::move(antesDeConfirmar);
    }
    // Called whenever the sheet has just been made to hold exactly what the
    // store holds for its declaration: after a save (with no rows: the
    // sheet's are those saved), after an open (with the rows as read).
    using AlCoincidir = std::function<void(const QList<ExemptDelivery> *leidas)>;
    void fijarAlCoincidir(AlCoincidir alCoincidir) { m_alCoincidir = std::move(alCoincidir); }
    // Puts a declaration on the sheet as an open does (also a recovered one).
    void ponerEnHoja(const OperacionesAlmacen::Abierta &abierta);

private:
    // The chosen record number, 0 when none.
    int elegir(frmSeleccionarDeclaracion::Modo modo) const;

    frmHoja1 &m_hoja;
    QWidget *m_ventana;
    OperacionesAlmacen m_operaciones;
    QString m_justificantePendiente;
    std::function<void()> m_antesDeGuardar;
    std::function<void()> m_antesDeConfirmar;
    AlCoincidir m_alCoincidir;
};
