#pragma once

#include "store/EscritorRecuperacion.h"
#include "store/FicheroRecuperacion.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class ComandosAlmacen;
class frmHoja1;
class QWidget;

// Keeps the recovery file in step with the sheet: while the declaration has
// unsaved changes its state is written every half minute and whenever the
// user leaves a delivery row, and only when something changed; once there
// is nothing unsaved (saved, answered "No", opened, new) the file goes. At
// start-up it offers what a crash left behind. The window only takes a
// snapshot of the sheet (its rows are shared, not copied); encoding and
// writing happen on the copy's own thread (EscritorRecuperacion).
class RecuperacionHoja : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervaloMs = 30000;

    RecuperacionHoja(frmHoja1 &hoja, ComandosAlmacen &almacen, QObject *parent = nullptr);
    ~RecuperacionHoja() override;

    // Start-up: a file left behind is offered ("Recuperar" / "Descartar"),
    // or reported and set aside when it is damaged or older than the store.
    void ofrecer();
    // After every command: the file follows the sheet's unsaved state.
    void revisar();
    // Writes the sheet's state when it has unsaved changes not yet written,
    // and returns once it is on the disk.
    void anotar();
    // Before a save: hands the sheet's state to the writer as anotar() does,
    // but without waiting (the save awaits it with esperar() before its
    // change stands); nothing is written while the sheet still holds just
    // what the store took last and no copy was made since.
    void antesDeGuardar();
    // The sheet now holds exactly what the store holds for its declaration:
    // saved (`leidas` null: the store holds the sheet's rows) or opened
    // (`leidas` as read from the store).
    void coincideConAlmacen(const QList<ExemptDelivery> *leidas);
    // Returns once every copy asked for is on the disk (or was refused).
    void esperar();
    // A clean exit: whatever was unsaved, the user has been asked.
    void terminar();

    const FicheroRecuperacion &fichero() const { return m_fichero; }

    static QString textoPregunta(const FicheroRecuperacion::Estado &estado);
    static QString textoDanado(const QString &apartado);
    static QString textoAnterior(const FicheroRecuperacion::Estado &estado, const QString &apartado);
    static QString textoSinEscribir(const QString &ruta, int error);

private:
    void alCambiarFoco(QWidget *antes, QWidget *ahora);
    // The delivery element a focused widget belongs to, -1 for none.
    int elementoDe(QWidget *control) const;
    void olvidar();
    // True while the sheet holds what it held when coincideConAlmacen() was
    // last called, and no copy has been asked for since.
    bool igualQueAlmacen() const;
    // Hands a snapshot of the sheet to the writer, without waiting.
    void encolar();
    void quitarFichero();
    void alEscribir(int error);

    frmHoja1 &m_hoja;
    ComandosAlmacen &m_almacen;
    FicheroRecuperacion m_fichero;
    QTimer m_reloj;
    bool m_hayCopia = false;   // a copy of ours was asked for and not removed since
    int m_idBase = -1;         // the declaration m_base belongs to, -1 when not read yet
    QString m_base;
    QByteArray m_filasBase;    // the rows stored with m_base, as FicheroRecuperacion::resumenFilas
    // The rows stored with m_base, when m_filasBase is still to be made from
    // them (on the writer's thread); with the sheet's trailing empty row
    // when m_baseConFilaVacia.
    std::optional<QList<ExemptDelivery>> m_filasBaseHoja;
    bool m_baseConFilaVacia = false;
    // What the sheet held when it last matched the store: the declaration,
    // its header's text and its rows, sharing storage with the sheet's until
    // either side changes.
    int m_idGuardada = -1;
    QString m_cabeceraGuardada;
    QList<ExemptDelivery> m_filasGuardadas;
    // The rows the store holds for m_idGuardada, as the sheet's or as read.
    QList<ExemptDelivery> m_filasAlmacen;
    bool m_almacenConFilaVacia = false;
    bool m_copiaTrasCoincidir = false;
    int m_filaActual = -1;
    bool m_terminado = false;  // the program is ending: nothing more is written
    bool m_avisado = false;    // a failed write was told once; the next success re-arms it
    // Last, so that it finishes its work before anything above goes.
    std::unique_ptr<EscritorRecuperacion> m_escritor;
};
