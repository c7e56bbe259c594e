#pragma once

#include "store/EscritorRecuperacion.h"
#include "store/FicheroRecuperacion.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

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
    int m_filaActual = -1;
    bool m_terminado = false;  // the program is ending: nothing more is written
    bool m_avisado = false;    // a failed write was told once; the next success re-arms it
    // Last, so that it finishes its work before anything above goes.
    std::unique_ptr<EscritorRecuperacion> m_escritor;
};
