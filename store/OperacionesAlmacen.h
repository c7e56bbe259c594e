#pragma once

#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"
#include "store/AlmacenDeclaraciones.h"
#include "store/DeclaracionGuardada.h"

#include <QList>

#include <functional>
#include <optional>

// The store commands as the user meets them: every question, refusal and
// error message, asked through Mensajes, over records the sheet hands in.
// The sheet keeps the widgets; this class never touches them.
class OperacionesAlmacen
{
public:
    // What the sheet puts on screen after an open or a copy.
    struct Abierta
    {
        DeclarationHeader cabecera;   // for MoverRegistroAPantalla; print marks empty for a copy
        QList<ExemptDelivery> filas;  // in order, for MoverRegistroAMemoriaIdEntregaExenta
        int idDeclaracion = 0;        // for edtIdDeclaración: 0 for a copy
        bool modificada = false;      // the sheet modified afterwards: true for a copy
    };

    explicit OperacionesAlmacen(AlmacenDeclaraciones almacen = AlmacenDeclaraciones());

    // `cabecera`: built by MoverPantallaARegistro. `filas`: the rows without
    // the trailing empty element. Returns the identity written (the sheet
    // shows it in edtIdDeclaración and marks it unchanged), or 0 when
    // nothing was written. The print marks of `cabecera` come back cleared
    // when they had to go, even if the save is then refused: the sheet
    // copies them back to its hidden fields either way. `antesDeConfirmar`:
    // as AlmacenDeclaraciones::guardar's, after every question.
    int GuardarDeclaracion(DeclarationHeader &cabecera, const QList<ExemptDelivery> &filas, int idDeclaracion,
                           bool registroModificado, bool bPreguntar,
                           const std::function<void()> &antesDeConfirmar = {}) const;

    // `idDeclaracion` is the identity the sheet takes afterwards (0 loads the
    // record as a new declaration); `idHoja` and `registroModificado` are the
    // sheet's own. `confirmarGuardarCambios` is the sheet's unsaved-changes
    // question; false stops the open. Empty when the sheet must stay as it is.
    std::optional<Abierta> AbrirDeclaracion(int numRegistro, int idDeclaracion, int idHoja, bool registroModificado,
                                            const std::function<bool()> &confirmarGuardarCambios) const;
    // "Copiar desde...": an open under identity 0, marked changed.
    std::optional<Abierta> CopiarDeclaracion(int numRegistro, int idHoja, bool registroModificado,
                                             const std::function<bool()> &confirmarGuardarCambios) const;

    // True unless the store could not be processed (a No is not a failure).
    // The sheet is not touched, even when it shows the deleted declaration.
    bool EliminarDeclaracion(int idDeclaracion) const;

    // The active declarations for the picker, in file order; a store that is
    // partly damaged is reported and its readable records still listed.
    // `utilizable` comes back false when the store may not be used at all
    // (already told to the user): no picker should follow.
    QList<DeclaracionGuardada> ListarDeclaraciones(bool *utilizable = nullptr) const;

    // Why the store cannot be used after a save cut short, and what to do.
    static QString textoSinRecuperar(const AlmacenDeclaraciones &almacen, int codigo);
    static QString textoDiarioApartado(const AlmacenDeclaraciones &almacen, const QString &apartado);
    static QString textoDiarioSinFichero(const AlmacenDeclaraciones &almacen, const QString &fichero);
    static QString textoSinConfirmar(bool eliminada, int codigo);
    // Something that is not a file (a folder, a link) at the journal's name,
    // which every change in place needs; empty when there is none.
    static QString textoNombreOcupado(const AlmacenDeclaraciones &almacen);

    // Before any use of the store: a journal left by a save cut short that
    // is not to be played (not made for these files, or one of them
    // missing) is set aside with the user told, or asked first. False when
    // the store is not to be used now (the user has been told why).
    static bool atenderDiario(const AlmacenDeclaraciones &almacen);

    const AlmacenDeclaraciones &almacen() const { return m_almacen; }

private:
    bool confirmarImpresa(DeclarationHeader &cabecera, bool registroModificado, bool bPreguntar) const;
    bool confirmarDuplicado(const DeclarationHeader &cabecera) const;
    void avisarFalloGuardado(const ResultadoAlmacen &resultado) const;
    // Shows the error of a listing, an open or a delete; false when there was none.
    bool avisarFallo(const ResultadoAlmacen &resultado, const QString &texto) const;

    AlmacenDeclaraciones m_almacen;
};
