#pragma once

#include <QObject>
#include <QPointer>

class FilasHoja;
class frmHoja1;
class QFocusEvent;
class QLineEdit;
class QWidget;

// What happens when a field of the sheet gets or loses the focus: bringing
// it into view, the NIF completion and the validation on leaving, and the two
// traps around the row slots that make them an endless list for Tab and Shift+Tab.
class NavegacionHoja : public QObject
{
    Q_OBJECT

public:
    NavegacionHoja(frmHoja1 &hoja, FilasHoja &filas);

    // Called by the sheet's own event filter; true when the event was used up.
    bool filtrar(QObject *objeto, QEvent *evento);

    // Focuses a header field (Indice -1) or the field of row Indice, scrolling
    // the rows so that it shows. Returns the slot, or -1 for a header field.
    int IrACampo(const QString &campo, int Indice);

    // Selects the control's whole text and asks the main window to bring it into view.
    void MostrarControl(QWidget *control);

private:
    void alEntrar(QWidget *control, QFocusEvent *evento);
    void alSalir(QWidget *control);
    static void CompletarNif(QLineEdit *campo);
    bool alEntrarEnTrampa(QWidget *trampa, bool haciaAtras);
    void enfocar(QWidget *control, bool haciaAtras);
    bool esCampoConVista(const QWidget *control) const;

    frmHoja1 &m_hoja;
    FilasHoja &m_filas;
    // A field whose validation refused the leave: the focus is on its way back.
    QPointer<QWidget> m_retenido;
};
