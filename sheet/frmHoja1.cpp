/*
 * Runs the declaration sheet: it lays out its controls through DisenoHoja1, copies the header
 * between the DeclarationHeader record and the screen, and shows a scrolling window of kSlots
 * delivery rows taken from m_entregas. Keyboard handling, row storage, navigation and load checks
 * live in helper objects that the constructor creates after the controls exist. Other code reaches
 * controls by object name plus an optional "Index" property, through a cache that is emptied
 * whenever a child is added or removed. Validation and error display go through m_servicios, which
 * can be replaced but is never left null.
 */
#include "frmHoja1.h"

#include "base/CarpetaPrograma.h"
#include "base/Mensajes.h"
#include "base/NombresControles.h"
#include "base/Reloj.h"
#include "base/Programa.h"
#include "sheet/Siglas.h"
#include "sheet/AccesibilidadHoja.h"
#include "sheet/ComprobacionCarga.h"
#include "sheet/FilasHoja.h"
#include "sheet/NavegacionHoja.h"
#include "sheet/DisenoHoja1.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/TecladoHoja.h"
#include "sheet/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace {

// Ties a control's object name to the field code and the description used in messages; control
// refers to the NombresControles string rather than holding a copy.
struct Catalogo
{
    const QString &control;
    // Codes need not be unique: both correction boxes share "1030". Codes and descriptions may be
    // empty, and CodigoCampo and DescripcionCampo then return an empty string.
    const char *codigo;
    const char *descripcion;
};

// FieldCodes and the names used for each header field in messages.
const Catalogo kCatalogo[] = {
    {NombresControles::cmbAdministracion, "0010", ""},
    {NombresControles::edtCodigoAdministracion, "", "Código Administración"},
    {NombresControles::edtEjercicio, "1010", "Ejercicio"},
    {NombresControles::chkComplementaria, "1030", "Autoliquidación complementaria"},
    {NombresControles::chkSustitutiva, "1030", "Autoliquidación sustitutiva"},
    {NombresControles::edtJustifComp, "1040", "Nº de Justificante"},
    {NombresControles::edtNIF, "2010", "N.I.F."},
    {NombresControles::edtNombre, "2020", "Apellidos y nombre / Razón social"},
    {NombresControles::cmbSigla, "2030", "Siglas de la vía pública"},
    {NombresControles::edtViaPublica, "2040", "Nombre de la vía pública"},
    {NombresControles::edtNumero, "2050", "Número de la vía pública"},
    {NombresControles::edtEscalera, "2060", "Escalera de la vía pública"},
    {NombresControles::edtPiso, "2070", "Piso de la vía pública"},
    {NombresControles::edtPuerta, "2080", "Puerta de la vía pública"},
    {NombresControles::edtTelefono, "2090", "Teléfono"},
    {NombresControles::cmbProvincia, "2100", "Provincia"},
    {NombresControles::cmbMunicipio, "2110", "Municipio"},
    {NombresControles::edtCodigoPostal, "2120", "Código postal"},
    {NombresControles::edtFax, "2130", "Fax"},
    {NombresControles::edtNifAdquiriente, "3010", ""},
    {NombresControles::edtNomAdquiriente, "3020", ""},
    {NombresControles::cmbPosEst, "3030", ""},
    {NombresControles::edtImporte, "3040", ""},
};

// Scans kCatalogo in order and returns the first entry with an equal name, or nullptr when the
// name is absent.
const Catalogo *buscar(const QString &control)
{
    for (const Catalogo &c : kCatalogo) {
        if (control == c.control)
            return &c;
    }
    return nullptr;
}

} // namespace

// The order matters: construir makes the controls the helpers take, m_teclado exists before
// m_comprobacion and m_filas before m_navegacion. m_servicios is made in the initialiser so the
// defaults are there from the start.
frmHoja1::frmHoja1(QWidget *parent)
    : QWidget(parent)
    , m_servicios(std::make_unique<ServiciosHoja>())
{
    construir();
    LimpiarCabecera(m_cabecera);
    LimpiarRegistroEntrega(m_registroEntrega);
    m_teclado = std::make_unique<TecladoHoja>(*this);
    m_filas = std::make_unique<FilasHoja>(*this);
    m_navegacion = std::make_unique<NavegacionHoja>(*this, *m_filas);
    m_comprobacion = std::make_unique<ComprobacionCarga>(*this, *m_teclado);
    // Runs after every MoverRegistroAPantalla. When ControlCasilla returns true nothing happens;
    // otherwise it has filled campos with the offending fields, which are reported.
    connect(this, &frmHoja1::registroEnPantalla, this, [this] {
        QString campos;
        if (ControlCasilla(campos))
            return;
        // The fields the check emptied are not the user's change: the
        // declaration stays as it was loaded until the user fills them.
        m_modificado = false;
        m_servicios->PresentacionErrorEnCarga(campos);
    });
}

frmHoja1::~frmHoja1() = default;

// A null argument falls back to a default ServiciosHoja, so callers can always dereference
// m_servicios.
void frmHoja1::instalarServicios(std::unique_ptr<ServiciosHoja> servicios)
{
    m_servicios = servicios ? std::move(servicios) : std::make_unique<ServiciosHoja>();
}

const QColor &frmHoja1::colorEditable()
{
    static const QColor blanco(255, 255, 255);
    return blanco;
}

const QColor &frmHoja1::colorSoloLectura()
{
    static const QColor amarillo(255, 255, 225);
    return amarillo;
}

// Sets Base in both the active and disabled groups, so a disabled field shows the pale yellow
// rather than the style's grey. Disabled text is forced to black to keep it readable.
void frmHoja1::pintarFondo(QWidget *control, bool editable)
{
    QPalette p = control->palette();
    const QColor &fondo = editable ? colorEditable() : colorSoloLectura();
    p.setColor(QPalette::Base, fondo);
    p.setColor(QPalette::Disabled, QPalette::Base, fondo);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 0));
    control->setPalette(p);
}

void frmHoja1::construir()
{
    setObjectName(QStringLiteral("frmHoja1"));
    setFixedSize(Twips::px(kAnchoTwips), Twips::px(kAltoTwips));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFont(DisenoHoja1::arial(9));
    DisenoHoja1::construirCabecera(*this);
    DisenoHoja1::construirSeccionEntregas(*this);
    AccesibilidadHoja::nombrarCabecera(*this);
    // Only a mark reacts. The setChecked(false) in alMarcarCasilla emits toggled(false), which is
    // ignored, so the two boxes never call each other endlessly.
    for (QCheckBox *casilla : {chkComplementaria, chkSustitutiva}) {
        connect(casilla, &QCheckBox::toggled, this, [this, casilla](bool marcada) {
            if (marcada)
                alMarcarCasilla(casilla);
        });
    }
    connect(scbListaElementos, &QScrollBar::valueChanged, this, &frmHoja1::alCambiarScroll);

    // Hidden holders for the declaration id, receipt number and print date; they take no focus.
    // The id starts as "0", which idDeclaracion reads as 0.
    edtIdDeclaracion = new QLineEdit(QStringLiteral("0"), this);
    edtIdDeclaracion->setObjectName(NombresControles::edtIdDeclaracion);
    edtNumeroJustificante = new QLineEdit(this);
    edtNumeroJustificante->setObjectName(NombresControles::edtNumeroJustificante);
    edtFechaImpresion = new QLineEdit(this);
    edtFechaImpresion->setObjectName(NombresControles::edtFechaImpresion);
    for (QLineEdit *oculto : {edtIdDeclaracion, edtNumeroJustificante, edtFechaImpresion}) {
        oculto->hide();
        oculto->setFocusPolicy(Qt::NoFocus);
    }

    // Keyboard order of the form; the two traps stand around the slots.
    QList<QWidget *> orden = {cmbAdministracion, chkComplementaria, chkSustitutiva, edtJustifComp,
                              edtNIF, edtNombre, cmbSigla, edtViaPublica, edtNumero, edtEscalera,
                              edtPiso, edtPuerta, edtTelefono, cmbProvincia, cmbMunicipio,
                              edtCodigoPostal, edtFax, edLineaAnterior};
    // Adds each slot's four fields in row order, e.g. edLineaAnterior, NIF 0, name 0, position 0,
    // amount 0, NIF 1 and so on, then edtLineaSiguiente.
    for (int i = 0; i < kSlots; ++i)
        orden << edtNifAdquiriente[i] << edtNomAdquiriente[i] << cmbPosEst[i] << edtImporte[i];
    orden << edtLineaSiguiente << scbListaElementos;
    // Links consecutive pairs; the i + 1 bound stops the last widget from being paired with a
    // nonexistent next one.
    for (qsizetype i = 0; i + 1 < orden.size(); ++i)
        setTabOrder(orden[i], orden[i + 1]);
}

void frmHoja1::paintEvent(QPaintEvent *evento)
{
    QWidget::paintEvent(evento);
    QPainter p(this);
    DisenoHoja1::pintar(p);
}

// The exact string "Preproducción" turns the background green and shows lblPRE; any other value
// restores white. The tables check only warns and loading goes on.
void frmHoja1::Cargar(const QString &entornoPortal)
{
    m_preproduccion = entornoPortal == QStringLiteral("Preproducción");
    QPalette p = palette();
    p.setColor(QPalette::Window, m_preproduccion ? QColor(115, 222, 115) : Qt::white);
    setPalette(p);
    lblPRE->setVisible(m_preproduccion);

    // The version's year is expected to be the one before the current calendar year; any other
    // year only raises a warning.
    if (Reloj::hoy().year() - 1 != Programa::EjercicioVersion) {
        Mensajes::mostrar(QStringLiteral("El ejercicio de la versión no coincide con el actualmente en curso."),
                          Mensajes::Icono::Exclamacion);
    }
    for (const QString &tabla : {QStringLiteral("PosicionesEstadisticas.txt"), QStringLiteral("DescPosEst.txt")}) {
        if (!QFileInfo::exists(CarpetaPrograma::enDatos(tabla)))
            Mensajes::mostrar(QStringLiteral("Error al cargar la tabla de ") + tabla, Mensajes::Icono::Error);
    }
    Q_EMIT cargarListas();
    CargarEjercicio(Programa::EjercicioVersion);
    Q_EMIT cargarRelaciones();
    asignarTemasDeAyuda();
    LimpiarCabecera(m_cabecera);
    ResetearMemIdEntregaExenta();
    // Clearing the flag here lets NuevaDeclaracion's ConfirmarGuardarCambios pass without asking
    // to save.
    m_modificado = false;
    NuevaDeclaracion();
}

// Maps each control to its help topic number: 401 for the administration, 402 for the year and
// correction fields, 403 for the taxpayer block, and 404 for every field of every slot.
void frmHoja1::asignarTemasDeAyuda()
{
    const std::pair<int, QList<QWidget *>> temas[] = {
        {401, {cmbAdministracion}},
        {402, {edtEjercicio, chkComplementaria, chkSustitutiva, edtJustifComp}},
        {403, {edtNIF, edtNombre, cmbSigla, edtViaPublica, edtNumero, edtEscalera, edtPiso, edtPuerta, edtTelefono,
               cmbProvincia, cmbMunicipio, edtCodigoPostal, edtFax}},
    };
    for (const auto &[tema, campos] : temas) {
        for (QWidget *w : campos)
            m_temasAyuda.insert(w, tema);
    }
    for (int i = 0; i < kSlots; ++i) {
        const size_t s = size_t(i);
        for (QWidget *w : {static_cast<QWidget *>(edtNifAdquiriente[s]), static_cast<QWidget *>(edtNomAdquiriente[s]),
                           static_cast<QWidget *>(cmbPosEst[s]), static_cast<QWidget *>(edtImporte[s])})
            m_temasAyuda.insert(w, 404);
    }
}

// Returns false and changes nothing when the user cancels the save prompt or the save fails.
// m_nuevaEnCurso is raised only for the span of the reset.
bool frmHoja1::NuevaDeclaracion()
{
    if (!ConfirmarGuardarCambios())
        return false;
    m_nuevaEnCurso = true;
    LimpiarCabecera(m_cabecera);
    // LimpiarCabecera keeps these two, so a new declaration must clear them itself.
    m_cabecera.NumeroJustificante.clear();
    m_cabecera.FechaImpresion.clear();
    LimpiarRegistroEntrega(m_registroEntrega);
    ResetearMemIdEntregaExenta();
    m_repintando = false;
    m_cabecera.Ejercicio = QString::number(Programa::EjercicioVersion);
    // Fills the screen from the empty record, then reads it back so the record carries the fixed
    // values MoverPantallaARegistro sets, such as Zedidi and the program version.
    MoverRegistroAPantalla();
    MoverPantallaARegistro(m_cabecera);
    MostrarglbVecRegistroIdEntregaExentas();
    // Reset after the refill so a fresh declaration counts as unchanged.
    m_modificado = false;
    edtIdDeclaracion->setText(QStringLiteral("0"));
    m_nuevaEnCurso = false;
    return true;
}

void frmHoja1::CargarEjercicio(int ejercicio)
{
    edtEjercicio->setText(QString::number(ejercicio));
}

// Each text is trimmed and cut to the control's maxLength, e.g. "  ABCDEFGHIJK " with maxLength 9
// becomes "ABCDEFGHI". A box is ticked only when its value trims to exactly "1".
void frmHoja1::MoverRegistroAPantalla()
{
    const DeclarationHeader &h = m_cabecera;
    auto poner = [](QLineEdit *e, const QString &v) { e->setText(v.trimmed().left(e->maxLength())); };
    poner(edtEjercicio, h.Ejercicio);
    chkComplementaria->setChecked(h.Complementaria.trimmed() == QStringLiteral("1"));
    chkSustitutiva->setChecked(h.Sustitutiva.trimmed() == QStringLiteral("1"));
    poner(edtJustifComp, h.JustifComp);
    SeleccionarPorCodigo(cmbAdministracion, h.CodigoAdministracion.trimmed(), false);
    poner(edtNIF, h.NIF);
    poner(edtNombre, h.Nombre);
    SeleccionarPorCodigo(cmbSigla, h.Sigla.trimmed(), true);
    poner(edtViaPublica, h.ViaPublica);
    poner(edtNumero, h.Numero);
    poner(edtEscalera, h.Escalera);
    poner(edtPiso, h.Piso);
    poner(edtPuerta, h.Puerta);
    poner(edtTelefono, h.Telefono);
    // The province is validated before the municipality is chosen, so the municipality is looked
    // for in cmbMunicipio as it stands after that call.
    m_indiceProvinciaAlEntrar = -1;
    SeleccionarPorCodigo(cmbProvincia, h.Provincia.trimmed(), false);
    bool cancelar = false;
    m_servicios->ValidarCampos(NombresControles::cmbProvincia, -1, cancelar);
    SeleccionarPorCodigo(cmbMunicipio, h.Municipio.trimmed(), false);
    poner(edtCodigoPostal, h.CodigoPostal);
    poner(edtFax, h.Fax);
    edtNumeroJustificante->setText(h.NumeroJustificante);
    edtFechaImpresion->setText(h.FechaImpresion);
    // The empty name asks the services to validate with no particular field; registroEnPantalla is
    // emitted last, so the load check sees the finished screen.
    m_servicios->ValidarCampos(QString(), -1, cancelar);
    cmbAdministracion->setFocus();
    Q_EMIT registroEnPantalla();
}

// MarcaBorrado, Zedidi and VersionPrograma are always overwritten with fixed values. A list whose
// text was edited away from its item yields an empty code.
void frmHoja1::MoverPantallaARegistro(DeclarationHeader &h) const
{
    h.MarcaBorrado = QStringLiteral(" ");
    h.Zedidi = QStringLiteral("738");
    h.VersionPrograma = Programa::VersionPrograma();
    h.Ejercicio = edtEjercicio->text();
    h.Complementaria = chkComplementaria->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    h.Sustitutiva = chkSustitutiva->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    h.JustifComp = edtJustifComp->text();
    h.CodigoAdministracion = CodigoSeleccionado(cmbAdministracion, false);
    h.NIF = edtNIF->text();
    h.Nombre = edtNombre->text();
    h.Sigla = CodigoSeleccionado(cmbSigla, true);
    h.ViaPublica = edtViaPublica->text();
    h.Numero = edtNumero->text();
    h.Escalera = edtEscalera->text();
    h.Piso = edtPiso->text();
    h.Puerta = edtPuerta->text();
    h.Telefono = edtTelefono->text();
    h.Provincia = CodigoSeleccionado(cmbProvincia, false);
    h.Municipio = CodigoSeleccionado(cmbMunicipio, false);
    h.CodigoPostal = edtCodigoPostal->text();
    h.Fax = edtFax->text();
    h.NumeroJustificante = edtNumeroJustificante->text();
    h.FechaImpresion = edtFechaImpresion->text();
}

// Resets every field but keeps the receipt number and print date across the reset.
void frmHoja1::LimpiarCabecera(DeclarationHeader &header)
{
    const QString justificante = header.NumeroJustificante;
    const QString fecha = header.FechaImpresion;
    header = DeclarationHeader{};
    header.NumeroJustificante = justificante;
    header.FechaImpresion = fecha;
}

void frmHoja1::LimpiarRegistroEntrega(ExemptDelivery &row)
{
    row = ExemptDelivery{};
}

// Returns true when the caller may go on: nothing changed, the user said No, or the user said Yes
// and the save succeeded. Cancel gives false.
bool frmHoja1::ConfirmarGuardarCambios()
{
    if (!m_modificado)
        return true;
    switch (Mensajes::mostrar(QStringLiteral("¿Desea guardar los cambios efectuados en la declaración?"),
                              Mensajes::Icono::Pregunta, Mensajes::Botones::SiNoCancelar,
                              Mensajes::Respuesta::Si)) {
    case Mensajes::Respuesta::No:
        return true;
    case Mensajes::Respuesta::Si:
        return GuardarDeclaracion(true);
    default:
        return false;
    }
}

// Item data holds an integer. Alphabetic lists compare its sigla; others compare its decimal form,
// so code "08" never matches an item whose data is 8, whose form is "8". With no match the list is
// left without a selection and with empty text.
void frmHoja1::SeleccionarPorCodigo(QComboBox *combo, const QString &codigo, bool alfabetico)
{
    for (int i = 0; i < combo->count(); ++i) {
        const qint64 numero = combo->itemData(i).toLongLong();
        const QString suyo = alfabetico ? Siglas::SiglaDeNumero(qint32(numero)) : QString::number(numero);
        if (suyo == codigo) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

// Empty when nothing is selected or the typed text differs from the item's text, so a half-typed
// value never passes as a code.
QString frmHoja1::CodigoSeleccionado(const QComboBox *combo, bool alfabetico)
{
    const int i = combo->currentIndex();
    if (i < 0 || combo->currentText() != combo->itemText(i))
        return QString();
    const qint64 numero = combo->itemData(i).toLongLong();
    return alfabetico ? Siglas::SiglaDeNumero(qint32(numero)) : QString::number(numero);
}

QString frmHoja1::TextoSeleccionado(const QComboBox *combo)
{
    const int i = combo->currentIndex();
    if (i < 0 || combo->currentText() != combo->itemText(i))
        return QString();
    return combo->itemText(i);
}

QString frmHoja1::DescripcionCampo(const QString &control)
{
    const Catalogo *c = buscar(control);
    return c ? QString::fromUtf8(c->descripcion) : QString();
}

// Codes are read as Latin-1 and descriptions as UTF-8, since the descriptions hold accented
// letters.
QString frmHoja1::CodigoCampo(const QString &control)
{
    const Catalogo *c = buscar(control);
    return c ? QString::fromLatin1(c->codigo) : QString();
}

// These just forward to the helper objects the constructor made.
void frmHoja1::Pegar()
{
    m_teclado->Pegar();
}

void frmHoja1::Cortar()
{
    m_teclado->Cortar();
}

bool frmHoja1::VerTeclas(QWidget *campo, char16_t &KeyAscii, bool ControlUltimoCampo)
{
    return m_teclado->VerTeclas(campo, KeyAscii, ControlUltimoCampo);
}

bool frmHoja1::ControlCasilla(QString &CamposConError)
{
    return m_comprobacion->ControlCasilla(CamposConError);
}

int frmHoja1::IrACampo(const QString &campo, int Indice)
{
    return m_navegacion->IrACampo(campo, Indice);
}

void frmHoja1::MostrarControl(QWidget *control)
{
    m_navegacion->MostrarControl(control);
}

bool frmHoja1::MoverRegistroAMemoriaIdEntregaExenta()
{
    return m_filas->MoverRegistroAMemoriaIdEntregaExenta();
}

void frmHoja1::MoverMemglbVecRegistroIdEntregaExentasARegistro()
{
    m_filas->MoverMemglbVecRegistroIdEntregaExentasARegistro();
}

void frmHoja1::ResetearMemIdEntregaExenta()
{
    m_entregas.Resetear();
}

// Shows rows iPrimeraFila to iPrimeraFila + kSlots - 1 with 1-based labels; slots past the last
// row are blank and disabled. The Repintado guard stays alive for the whole refill.
void frmHoja1::MostrarglbVecRegistroIdEntregaExentas()
{
    const Repintado repintado(*this);
    const int n = m_entregas.iNumElementos();
    for (int i = 0; i < kSlots; ++i) {
        const int r = m_entregas.iPrimeraFila() + i;
        const size_t s = size_t(i);
        lblIndiceElemento[s]->setText(QString::number(r + 1));
        AccesibilidadHoja::nombrarFila(*this, i, r);
        QWidget *campos[] = {edtNifAdquiriente[s], edtNomAdquiriente[s], cmbPosEst[s], edtImporte[s]};
        const bool existe = r < n;
        const ExemptDelivery vacio;
        const ExemptDelivery &e = existe ? m_entregas.elemento(r) : vacio;
        edtNifAdquiriente[s]->setText(e.NifAdquiriente.trimmed());
        edtNomAdquiriente[s]->setText(e.NomAdquiriente.trimmed());
        cmbPosEst[s]->setEditText(e.PosEst.trimmed());
        edtImporte[s]->setText(e.Importe.trimmed());
        for (int c = 0; c < 4; ++c) {
            // In the last row only the NIF is enabled; earlier rows are fully enabled. With n = 3
            // and first row 0: slots 0 and 1 are fully enabled, slot 2 only its NIF, later slots
            // none.
            const bool activo = existe && (r < n - 1 || c == 0);
            campos[c]->setEnabled(activo);
            pintarFondo(campos[c], activo);
        }
    }
    // The scroll range covers only the rows that do not fit: with 10 rows and kSlots of 4 the
    // maximum is 6; with n no greater than kSlots it is 0.
    const int maximo = n > kSlots ? n - kSlots : 0;
    scbListaElementos->setMaximum(maximo);
    scbListaElementos->setValue(n > kSlots ? m_entregas.iPrimeraFila() : 0);
}

void frmHoja1::alCambiarScroll(int valor)
{
    // Setting the value from MostrarglbVecRegistroIdEntregaExentas lands here with the current
    // first row, and this return stops a second redraw.
    if (valor == m_entregas.iPrimeraFila())
        return;
    m_entregas.fijarPrimeraFila(valor);
    MostrarglbVecRegistroIdEntregaExentas();
}

// Position 0 holds the control with no "Index", position i + 1 the one with index i; e.g. index 2
// is looked for at position 3. A cached entry is used only while its QPointer is still alive.
QWidget *frmHoja1::control(const QString &nombre, int indice) const
{
    const qsizetype lugar = indice < 0 ? 0 : qsizetype(indice) + 1;
    if (const auto hallados = m_controles.constFind(nombre); hallados != m_controles.cend()) {
        if (lugar < hallados->size() && (*hallados)[lugar])
            return (*hallados)[lugar];
    }
    // On a miss every child with the name is scanned: the first that matches the index is
    // returned, and the first at each position from -1 to kSlots - 1 is cached for later calls.
    QWidget *encontrado = nullptr;
    QVarLengthArray<QPointer<QWidget>, 8> porLugar;
    const auto hijos = findChildren<QWidget *>(nombre);
    for (QWidget *w : hijos) {
        const QVariant i = w->property("Index");
        if (indice < 0 ? !i.isValid() : (i.isValid() && i.toInt() == indice)) {
            if (!encontrado)
                encontrado = w;
        }
        // Only the sheet's own places are kept: anything else is looked for each time.
        const qsizetype suyo = i.isValid() ? qsizetype(i.toInt()) + 1 : 0;
        if (suyo < 0 || suyo > kSlots)
            continue;
        if (suyo >= porLugar.size())
            porLugar.resize(suyo + 1);
        if (!porLugar[suyo])
            porLugar[suyo] = w;
    }
    if (!porLugar.isEmpty())
        m_controles.insert(nombre, porLugar);
    return encontrado;
}

// Any child added or removed empties the whole cache, so control() rebuilds it on its next lookup.
void frmHoja1::childEvent(QChildEvent *evento)
{
    if (evento->added() || evento->removed())
        m_controles.clear();
    QWidget::childEvent(evento);
}

// Line edits give their text, lists their current text, and anything else or a missing control an
// empty string.
QString frmHoja1::texto(const QString &campo, int slot) const
{
    QWidget *w = control(campo, slot);
    if (auto *linea = qobject_cast<QLineEdit *>(w))
        return linea->text();
    if (auto *lista = qobject_cast<QComboBox *>(w))
        return lista->currentText();
    return QString();
}

void frmHoja1::fijarTexto(const QString &campo, const QString &texto, int slot)
{
    QWidget *w = control(campo, slot);
    if (auto *linea = qobject_cast<QLineEdit *>(w))
        linea->setText(texto);
    else if (auto *lista = qobject_cast<QComboBox *>(w))
        lista->setEditText(texto);
}

bool frmHoja1::marcada(const QString &casilla) const
{
    auto *c = qobject_cast<QCheckBox *>(control(casilla));
    return c && c->isChecked();
}

bool frmHoja1::habilitado(const QString &campo, int slot) const
{
    const QWidget *w = control(campo, slot);
    return w && w->isEnabled();
}

// Tries the control without an index first, then slot 0, so a slot field answers with its first
// row's limit; lists and missing controls give 0.
int frmHoja1::longitudMaxima(const QString &campo) const
{
    QWidget *w = control(campo);
    if (!w)
        w = control(campo, 0);
    auto *linea = qobject_cast<QLineEdit *>(w);
    return linea ? linea->maxLength() : 0;
}

// Gives -1 when there is no list, no selection, or typed text that differs from the item.
int frmHoja1::indiceElegido(const QString &lista) const
{
    const auto *l = qobject_cast<const QComboBox *>(control(lista));
    if (!l)
        return -1;
    const int i = l->currentIndex();
    return i >= 0 && l->currentText() == l->itemText(i) ? i : -1;
}

QString frmHoja1::codigoElegido(const QString &lista) const
{
    const auto *l = qobject_cast<const QComboBox *>(control(lista));
    return l ? CodigoSeleccionado(l, false) : QString();
}

QString frmHoja1::textoElegido(const QString &lista) const
{
    const auto *l = qobject_cast<const QComboBox *>(control(lista));
    return l ? TextoSeleccionado(l) : QString();
}

// Only the four reference lists are answered; any other name gives nullptr.
QComboBox *frmHoja1::listaReferencia(const QString &nombre) const
{
    for (QComboBox *lista : {cmbAdministracion, cmbSigla, cmbProvincia, cmbMunicipio}) {
        if (lista->objectName() == nombre)
            return lista;
    }
    return nullptr;
}

// Text that is not a number reads as 0.
int frmHoja1::idDeclaracion() const
{
    return edtIdDeclaracion->text().trimmed().toInt();
}

void frmHoja1::fijarIdDeclaracion(int id)
{
    edtIdDeclaracion->setText(QString::number(id));
}

QString frmHoja1::numeroJustificante() const
{
    return edtNumeroJustificante->text();
}

QString frmHoja1::fechaImpresion() const
{
    return edtFechaImpresion->text();
}

void frmHoja1::fijarMarcasImpresion(const QString &numeroJustificante, const QString &fechaImpresion)
{
    edtNumeroJustificante->setText(numeroJustificante);
    edtFechaImpresion->setText(fechaImpresion);
}

// Returns the name and index that control() expects, with -1 for a control without "Index", so the
// two calls find the same widget.
QString frmHoja1::nombreDe(const QWidget *control, int *indice) const
{
    if (!control)
        return QString();
    if (indice) {
        const QVariant i = control->property("Index");
        *indice = i.isValid() ? i.toInt() : -1;
    }
    return control->objectName();
}

// Keeps the two boxes exclusive: marking one unmarks the other.
void frmHoja1::alMarcarCasilla(QCheckBox *casilla)
{
    QCheckBox *otra = casilla == chkComplementaria ? chkSustitutiva : chkComplementaria;
    otra->setChecked(false);
}

// m_navegacion is null until the constructor makes it after construir, so events filtered earlier
// go straight to QWidget.
bool frmHoja1::eventFilter(QObject *objeto, QEvent *evento)
{
    if (m_navegacion && m_navegacion->filtrar(objeto, evento))
        return true;
    return QWidget::eventFilter(objeto, evento);
}
