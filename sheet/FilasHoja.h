#pragma once

#include <QObject>

class frmHoja1;
class QLineEdit;

// The delivery rows on the sheet: the handlers of the seven slots, which
// create a row when a NIF is typed into the trailing empty row and delete one,
// after asking, when its NIF is erased, and the amount entry and formatting.
// Every handler works on element iPrimeraFila + slot and does nothing while
// the sheet is being repainted.
class FilasHoja : public QObject
{
    Q_OBJECT

public:
    explicit FilasHoja(frmHoja1 &hoja);

    void alCambiarNif(int slot);
    void alCambiarNombre(int slot);
    void alCambiarPosicion(int slot);
    void alCambiarImporte(int slot);
    void alEntrarImporte(int slot);
    // Leaving a slot field validates it; an amount is then formatted.
    void alSalirCampo(const QString &nombre, int slot);

    void QuitarSeparadoresMiles(QLineEdit *campo);
    void FormatearImporte(QLineEdit *campo, double valor);

    // Loading: the store's row record becomes a new row. False, adding
    // nothing, once the declaration holds the most rows it can; the caller
    // stops there and tells the user with textoFilasLlenas().
    bool MoverRegistroAMemoriaIdEntregaExenta();
    // Saving: the next row to the store's row record (see VectorEntregas).
    void MoverMemglbVecRegistroIdEntregaExentasARegistro();

    static QString textoFilasLlenas();

private:
    int elementoDe(int slot) const;
    void ponerSinAvisar(QLineEdit *campo, const QString &texto);
    void borrarFila(int e);
    void validarTodo();

    frmHoja1 &m_hoja;
};
