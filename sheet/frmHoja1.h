#pragma once

#include "sheet/DeclarationHeader.h"
#include "sheet/VectorEntregas.h"

#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVarLengthArray>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class ComprobacionCarga;
class FilasHoja;
class NavegacionHoja;
class ServiciosHoja;
class TecladoHoja;

// The on-screen form 738. The header lives in these controls; the rows live in
// the vector and are painted through the seven slots.
class frmHoja1 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAnchoTwips = 11700;
    static constexpr int kAltoTwips = 15000;
    static constexpr int kSlots = VectorEntregas::kVisibles;

    explicit frmHoja1(QWidget *parent = nullptr);
    ~frmHoja1() override;

    // Takes ownership; the default services validate nothing and save nothing.
    void instalarServicios(std::unique_ptr<ServiciosHoja> servicios);
    ServiciosHoja &servicios() { return *m_servicios; }
    const ServiciosHoja &servicios() const { return *m_servicios; }
    // The store's save. Every save of the sheet goes through
    // GuardarDeclaracion: the Save command, the unsaved-changes question and
    // the save before a print or a submission.
    void fijarGuardado(std::function<bool(bool)> guardar) { m_guardar = std::move(guardar); }
    // False when nothing was saved (nor anything installed to save).
    bool GuardarDeclaracion(bool bPreguntar) { return m_guardar && m_guardar(bPreguntar); }

    // Loading of the sheet: environment, year warning, tables, new declaration.
    void Cargar(const QString &entornoPortal);

    bool NuevaDeclaracion();
    void CargarEjercicio(int ejercicio);
    void MoverRegistroAPantalla();
    void MoverPantallaARegistro(DeclarationHeader &header) const;
    static void LimpiarCabecera(DeclarationHeader &header);
    static void LimpiarRegistroEntrega(ExemptDelivery &row);
    bool ConfirmarGuardarCambios();

    static void SeleccionarPorCodigo(QComboBox *combo, const QString &codigo, bool alfabetico);
    static QString CodigoSeleccionado(const QComboBox *combo, bool alfabetico);
    // The text of the chosen item; empty when nothing is chosen.
    static QString TextoSeleccionado(const QComboBox *combo);
    static QString DescripcionCampo(const QString &control);
    // The FieldCode a control carries ("0010" .. "3040"); empty for none.
    static QString CodigoCampo(const QString &control);

    // The record the sheet moves to and from the store.
    DeclarationHeader &cabecera() { return m_cabecera; }
    ExemptDelivery &registroEntrega() { return m_registroEntrega; }
    VectorEntregas &entregas() { return m_entregas; }

    // The Paste command: the clipboard's text through the field filter.
    void Pegar();
    // The Cut command on the active field; removing text is an edit.
    void Cortar();
    // Every character that reaches a field: typed and pasted (true) or
    // re-checked after loading (false). KeyAscii comes back as what to insert.
    bool VerTeclas(QWidget *campo, char16_t &KeyAscii, bool ControlUltimoCampo);
    bool ControlCasilla(QString &CamposConError);
    // Focuses a header field (Indice -1) or the field of row Indice, scrolling
    // the rows to it; returns the slot (-1 for a header field).
    int IrACampo(const QString &campo, int Indice);
    void MostrarControl(QWidget *control);

    // The store's hand-over of rows, through registroEntrega(); the save
    // iteration state lives in entregas() (strIdDeclaracion, iIndRegEnMemoria,
    // bQuedanRegistros).
    bool MoverRegistroAMemoriaIdEntregaExenta();
    void MoverMemglbVecRegistroIdEntregaExentasARegistro();
    FilasHoja &filas() { return *m_filas; }

    void ResetearMemIdEntregaExenta();
    void MostrarglbVecRegistroIdEntregaExentas();

    // A control of the sheet by name (base/NombresControles.h), and slot for
    // the row fields: to focus it or tell it is the focused one.
    QWidget *control(const QString &nombre, int indice = -1) const;
    QString nombreDe(const QWidget *control, int *indice = nullptr) const;

    // The fields' values for the folders above, which need not know a field's
    // kind: a line's text or the text a list shows; empty for no such field.
    QString texto(const QString &campo, int slot = -1) const;
    // As if typed: the field's change handlers run unless a Repintado lives.
    void fijarTexto(const QString &campo, const QString &texto, int slot = -1);
    bool marcada(const QString &casilla) const;
    bool habilitado(const QString &campo, int slot = -1) const;
    // What a field accepts; for a row field, any slot's.
    int longitudMaxima(const QString &campo) const;
    // A list's chosen item (one whose text the field still shows), its code
    // and its text; -1 and empty when none is chosen.
    int indiceElegido(const QString &lista) const;
    QString codigoElegido(const QString &lista) const;
    QString textoElegido(const QString &lista) const;
    // The four reference lists (administration, street type, province,
    // municipality), which the reference tables fill and complete; null for
    // any other name.
    QComboBox *listaReferencia(const QString &nombre) const;
    // The help topic of a field; 0 before loading and for any other widget.
    int temaAyuda(const QWidget *campo) const { return m_temasAyuda.value(campo); }

    // The hidden fields: the declaration's identity in the store (0 for a
    // declaration never saved) and the marks of its printing.
    int idDeclaracion() const;
    void fijarIdDeclaracion(int id);
    QString numeroJustificante() const;
    QString fechaImpresion() const;
    void fijarMarcasImpresion(const QString &numeroJustificante, const QString &fechaImpresion);

    // The declaration differs from what the store holds (or was never saved):
    // closing, opening another or printing asks to save it first.
    bool modificado() const { return m_modificado; }
    void marcarModificado() { m_modificado = true; }
    // After a save or an open: what the sheet shows is what the store holds.
    void marcarSinCambios() { m_modificado = false; }

    // While one lives, text put into the fields is the sheet being repainted,
    // not typed: the handlers that carry a field into the rows stand still.
    class Repintado
    {
    public:
        explicit Repintado(frmHoja1 &hoja)
            : m_rollback(hoja.m_repintando, true)
        {
        }

    private:
        QScopedValueRollback<bool> m_rollback;
    };
    bool repintando() const { return m_repintando; }

    // A new declaration is being put on the sheet: the administration is not
    // derived from the municipality it clears.
    bool nuevaEnCurso() const { return m_nuevaEnCurso; }

    // The province list's selection when the field was entered; a different
    // one on leaving means the municipality list must follow the province.
    int indiceProvinciaAlEntrar() const { return m_indiceProvinciaAlEntrar; }
    void recordarProvinciaAlEntrar(int indice) { m_indiceProvinciaAlEntrar = indice; }

    // Leaving the receipt-number field lets a wrong number be reported in a
    // message box too, once; the check takes the permission or leaves it for
    // the next time.
    void permitirAvisoJustificante() { m_avisoJustificante = true; }
    void olvidarAvisoJustificante() { m_avisoJustificante = false; }
    bool avisoJustificantePermitido() const { return m_avisoJustificante; }
    // True when the box may be shown now (the permission is then used up);
    // false grants it for the next check.
    bool tomarAvisoJustificante()
    {
        m_avisoJustificante = !m_avisoJustificante;
        return !m_avisoJustificante;
    }

    bool preproduccion() const { return m_preproduccion; }

    // Header controls, named as on the form.
    QComboBox *cmbAdministracion = nullptr;
    QLineEdit *edtCodigoAdministracion = nullptr;
    QLineEdit *edtEjercicio = nullptr;
    QCheckBox *chkComplementaria = nullptr;
    QCheckBox *chkSustitutiva = nullptr;
    QLineEdit *edtJustifComp = nullptr;
    QLineEdit *edtNIF = nullptr;
    QLineEdit *edtNombre = nullptr;
    QComboBox *cmbSigla = nullptr;
    QLineEdit *edtViaPublica = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtEscalera = nullptr;
    QLineEdit *edtPiso = nullptr;
    QLineEdit *edtPuerta = nullptr;
    QLineEdit *edtTelefono = nullptr;
    QComboBox *cmbProvincia = nullptr;
    QComboBox *cmbMunicipio = nullptr;
    QLineEdit *edtCodigoPostal = nullptr;
    QLineEdit *edtFax = nullptr;

    // Row slots and the traps that make them an endless list for Tab.
    QLineEdit *edLineaAnterior = nullptr;
    std::array<QLabel *, kSlots> lblIndiceElemento{};
    std::array<QLineEdit *, kSlots> edtNifAdquiriente{};
    std::array<QLineEdit *, kSlots> edtNomAdquiriente{};
    std::array<QComboBox *, kSlots> cmbPosEst{};
    std::array<QLineEdit *, kSlots> edtImporte{};
    QLineEdit *edtLineaSiguiente = nullptr;
    QScrollBar *scbListaElementos = nullptr;

    // Hidden fields: identity and print state.
    QLineEdit *edtIdDeclaracion = nullptr;
    QLineEdit *edtNumeroJustificante = nullptr;
    QLineEdit *edtFechaImpresion = nullptr;
    QLabel *lblPRE = nullptr;

    static const QColor &colorEditable();
    static const QColor &colorSoloLectura();
    static void pintarFondo(QWidget *control, bool editable);

Q_SIGNALS:
    // A field got the focus: the main window scrolls it into view.
    void mostrarControl(QWidget *control);
    // The record has just been moved onto the sheet: time for the load check.
    void registroEnPantalla();
    // A key or a drop-down in a position field: the picker takes over.
    void pedirPosicionEstadistica(int slot);
    // Loading asks for the reference lists and the municipality relation here.
    void cargarListas();
    void cargarRelaciones();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void childEvent(QChildEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void construir();
    void asignarTemasDeAyuda();
    void alMarcarCasilla(QCheckBox *casilla);
    void alCambiarScroll(int valor);

    DeclarationHeader m_cabecera;
    ExemptDelivery m_registroEntrega;
    VectorEntregas m_entregas;
    std::unique_ptr<ServiciosHoja> m_servicios;
    std::function<bool(bool)> m_guardar;
    std::unique_ptr<TecladoHoja> m_teclado;
    std::unique_ptr<FilasHoja> m_filas;
    std::unique_ptr<NavegacionHoja> m_navegacion;
    std::unique_ptr<ComprobacionCarga> m_comprobacion;
    bool m_preproduccion = false;
    bool m_modificado = false;
    bool m_repintando = false;
    bool m_nuevaEnCurso = false;
    int m_indiceProvinciaAlEntrar = -1;
    bool m_avisoJustificante = false;
    QHash<const QWidget *, int> m_temasAyuda;
    // The controls by name as control() found them, slot + 1 (0 for a
    // control without slot): the checks ask for them by name thousands of
    // times. Forgotten whenever a child comes or goes.
    mutable QHash<QString, QVarLengthArray<QPointer<QWidget>, 8>> m_controles;
};
