#pragma once

#include "sheet/DeclarationHeader.h"
#include "sheet/VectorEntregas.h"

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
    Q_PROPERTY(bool bAvisoJustificante MEMBER bAvisoJustificante)
    Q_PROPERTY(int IndiceProvinciaAlEntrar MEMBER IndiceProvinciaAlEntrar)

public:
    static constexpr int kAnchoTwips = 11700;
    static constexpr int kAltoTwips = 15000;
    static constexpr int kSlots = VectorEntregas::kVisibles;

    explicit frmHoja1(QWidget *parent = nullptr);
    ~frmHoja1() override;

    // Takes ownership; the default services validate nothing and save nothing.
    void instalarServicios(std::unique_ptr<ServiciosHoja> servicios);
    ServiciosHoja &servicios() { return *m_servicios; }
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

    // A control of the sheet by name, and slot for the row fields.
    QWidget *control(const QString &nombre, int indice = -1) const;
    QString nombreDe(const QWidget *control, int *indice = nullptr) const;

    bool RegistroModificado = false;
    bool bRepintando = false;
    bool bNuevaEnCurso = false;
    // The province list's selection when the field was entered; a different
    // one on leaving means the municipality list must follow the province.
    int IndiceProvinciaAlEntrar = -1;
    // Lets a wrong receipt number be reported in a message box too, once.
    bool bAvisoJustificante = false;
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
};
