#pragma once

#include "sheet/ServiciosHoja.h"

#include <QPointer>
#include <QString>

#include <memory>

class frmHoja1;
class ListaErrores;
class QTreeView;
class QWidget;
class ValidacionEntregas;

// The one place where the declaration on the sheet is judged. A whole pass
// (empty `campo`) rebuilds the error list; leaving a field updates only the
// entries of the rules that field touches. The sheet owns it once installed.
class ValidacionHoja : public ServiciosHoja
{
public:
    // The error list lives in `arbolErrores` (the main window's tree); if
    // the tree goes first, validation goes on without filing anything.
    ValidacionHoja(frmHoja1 &hoja, QTreeView *arbolErrores);
    ~ValidacionHoja() override;

    void ValidarCampos(const QString &campo, int index, bool &Cancel) override;
    // The header as in a whole pass; of the rows only what changed.
    void ValidarTrasCambioDeFilas() override;
    bool ValidarUltimoCampo() override;
    void PresentacionErrorEnCarga(const QString &CamposConError) override;
    QString errorDeCampo(const QString &control, int fila) const override;

    void ValidarEntregaExenta(int fila);

    // The exercise followed by "0101", as the last exercise check left it.
    QString FechaReferenciaPosiciones() const override { return m_fechaReferencia; }

    ListaErrores &listaErrores() { return *m_lista; }

private:
    void validar(const QString &campo, int index, bool &Cancel, bool soloFilasCambiadas);
    bool resolverLista(const QString &lista, const QString &mensaje, bool &Cancel);
    // A field the declaration cannot go without; its key is the control's name.
    void exigir(const QString &campo, bool vacio, const QString &mensaje);
    // Trimmed first when it is the field being left.
    void exigirTexto(const QString &campo, const QString &campoValidado, const QString &mensaje);
    // Leaving the list resolves what was typed, then it must hold something.
    // False when the typed text matched nothing: the pass ends there.
    bool validarLista(const QString &lista, const QString &campoValidado, const QString &erronea,
                      const QString &obligatoria, bool &Cancel);
    void recortar(const QString &campo, const QString &campoValidado);
    void anotar(int tipo, const QString &clave, const QString &mensaje, int desplazamiento, int estilo = -1);
    void quitar(const QString &clave);
    QWidget *controlActivo() const;
    void alEnfocarLista();

    void validarEjercicio();
    void validarJustificante(const QString &campo);
    void validarNif(const QString &campo);
    void validarCodigoPostal(const QString &campo);

    frmHoja1 &m_hoja;
    std::unique_ptr<ListaErrores> m_lista;
    std::unique_ptr<ValidacionEntregas> m_entregas;
    QString m_fechaReferencia;
    // The field validated on leaving in the focus change still under way: the
    // error list getting the focus in that same change need not check it again.
    QPointer<QWidget> m_recienValidado;
};
