/*
 * Builds the program's main window and routes every menu and toolbar command through one
 * dispatcher. The constructor assembles the client area, menus and toolbar. The client area is a
 * zone holding the sheet, two scroll bars, a splitter strip and the error panel with its tree.
 * Each action calls ejecutar with a command name, which is looked up in m_comandos at trigger
 * time, so functions given later through fijarComando replace the built-in ones. Redimensionar is
 * the single layout pass, run on resize, on panel toggle and on splitter drag, and colocarHoja
 * shifts the sheet by the scroll values. The application-wide event filter handles the splitter
 * drag, window shortcuts inside fields and F1, and closing shares the running-command state with
 * ejecutar.
 */
#include "frmPrincipal.h"

#include "base/CarpetaPrograma.h"
#include "base/Comandos.h"
#include "app/IconosTema.h"
#include "base/Mensajes.h"
#include "base/Programa.h"
#include "app/frmAyuda.h"
#include "app/frmInicio.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/TecladoHoja.h"
#include "sheet/Twips.h"
#include "sheet/frmHoja1.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace {

QLineEdit *editorDe(QWidget *control)
{
    return TecladoHoja::editorDe(control);
}

} // namespace

frmPrincipal::frmPrincipal(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(Programa::TituloAplicacion());
    // The minimum lengths are kept in twips and converted to pixels here.
    setMinimumSize(Twips::px(kAnchoMinimo), Twips::px(kAltoMinimo));

    m_cliente = new QWidget(this);
    m_zona = new QWidget(m_cliente);
    m_zona->setObjectName(QStringLiteral("zonaHoja"));
    // The sheet sits at its place whatever the zone's size: the errors panel
    // coming up shrinks the zone, which then needs no painting at all.
    m_zona->setAttribute(Qt::WA_StaticContents);
    // The sheet is a child of the zone and is scrolled by moving it to negative offsets, so the
    // zone clips whatever lies outside it.
    m_hoja = new frmHoja1(m_zona);
    m_hoja->move(0, 0);
    m_vScroll = new QScrollBar(Qt::Vertical, m_cliente);
    m_vScroll->setObjectName(QStringLiteral("vScrollBar"));
    m_hScroll = new QScrollBar(Qt::Horizontal, m_cliente);
    m_hScroll->setObjectName(QStringLiteral("hScrollBar"));
    // Both bars stay hidden until Redimensionar finds the sheet larger than the zone. NoFocus
    // keeps a click on a bar from taking focus away from the sheet's field.
    for (QScrollBar *barra : {m_vScroll, m_hScroll}) {
        barra->setFocusPolicy(Qt::NoFocus);
        barra->hide();
        connect(barra, &QScrollBar::valueChanged, this, [this] { colocarHoja(); });
    }
    m_pctBorde = new QWidget(m_cliente);
    m_pctBorde->setObjectName(QStringLiteral("pctBordeErrores"));
    m_pctBorde->setCursor(Qt::SizeVerCursor);
    m_pctBorde->setAutoFillBackground(true);
    // The strip's mouse presses and moves are read in eventFilter to drag the panel height.
    m_pctBorde->installEventFilter(this);
    m_pctErrores = new QWidget(m_cliente);
    m_pctErrores->setObjectName(QStringLiteral("pctErrores"));
    m_trvErrores = new QTreeView(m_pctErrores);
    m_trvErrores->setObjectName(QStringLiteral("trvErrores"));
    m_trvErrores->setHeaderHidden(true);
    m_trvErrores->setRootIsDecorated(false);
    m_trvErrores->setUniformRowHeights(true);
    m_pctErrores->setAccessibleName(QStringLiteral("Panel de errores"));
    m_trvErrores->setAccessibleName(QStringLiteral("Errores de la declaración"));
    m_pctBorde->setAccessibleName(QStringLiteral("Separador del panel de errores"));
    setCentralWidget(m_cliente);

    crearMenus();
    crearBarra();
    instalarComandosPropios();
    // The sheet has already selected the field's text when it says so.
    connect(m_hoja, &frmHoja1::mostrarControl, this, &frmPrincipal::desplazarHasta);
    // Installed on the application rather than on the sheet, so key events for any field inside
    // the sheet reach eventFilter before the field handles them.
    qApp->installEventFilter(this);
    // This must run after crearMenus and crearBarra, because it sets the check state of both
    // view-errors actions through accion().
    MostrarPanelErrores(false, true);
}

// Registers the action under clave. A repeated clave replaces the earlier entry in m_acciones, so
// accion() returns only the latest one, while the earlier action keeps working in its menu.
QAction *frmPrincipal::nuevaAccion(const QString &clave, const QString &texto, const QString &comando,
                                   const QKeySequence &atajo)
{
    auto *a = new QAction(texto, this);
    a->setObjectName(clave);
    if (!atajo.isEmpty()) {
        a->setShortcut(atajo);
        // WindowShortcut lets the key fire while focus is in any widget of this window, including
        // the sheet's fields.
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // Only the command name is captured. The function is looked up in ejecutar each time, so a
    // later fijarComando takes effect without rebuilding the action.
    connect(a, &QAction::triggered, this, [this, comando] { ejecutar(comando); });
    m_acciones.insert(clave, a);
    return a;
}

QAction *frmPrincipal::accion(const QString &clave) const
{
    return m_acciones.value(clave);
}

void frmPrincipal::crearMenus()
{
    QMenu *archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    QMenu *nuevo = archivo->addMenu(QStringLiteral("&Nuevo"));
    nuevo->addAction(nuevaAccion(QStringLiteral("mnuNuevaDeclaracion"), QStringLiteral("&Nueva declaración"),
                                 Comandos::NuevaDeclaracion));
    nuevo->addAction(
        nuevaAccion(QStringLiteral("mnuCopiarDesde"), QStringLiteral("&Copiar desde..."), Comandos::CopiarDeclaracion));
    archivo->addAction(nuevaAccion(QStringLiteral("mnuAbrir"), QStringLiteral("&Abrir"), Comandos::Abrir,
                                   QKeySequence(Qt::CTRL | Qt::Key_A)));
    archivo->addAction(nuevaAccion(QStringLiteral("mnuGuardar"), QStringLiteral("&Guardar"), Comandos::Guardar,
                                   QKeySequence(Qt::CTRL | Qt::Key_G)));
    archivo->addAction(nuevaAccion(QStringLiteral("mnuEliminar"), QStringLiteral("&Eliminar"), Comandos::Eliminar));
    archivo->addSeparator();
    archivo->addAction(nuevaAccion(QStringLiteral("mnuImportarEntregas"), QStringLiteral("&Importar entregas…"),
                                   Comandos::ImportarEntregas));
    archivo->addAction(nuevaAccion(QStringLiteral("mnuExportarEntregas"), QStringLiteral("E&xportar entregas…"),
                                   Comandos::ExportarEntregas));
    archivo->addSeparator();
    archivo->addAction(nuevaAccion(QStringLiteral("mnuImprimir"), QStringLiteral("Im&primir"), Comandos::Imprimir,
                                   QKeySequence(Qt::CTRL | Qt::Key_P)));
    archivo->addAction(nuevaAccion(QStringLiteral("mnuTelematica"), QStringLiteral("Presentación &Telemática"),
                                   Comandos::Telematica, QKeySequence(Qt::CTRL | Qt::Key_T)));
    archivo->addAction(nuevaAccion(QStringLiteral("mnuVistaPreliminar"), QStringLiteral("&Vista preliminar"),
                                   Comandos::VistaPreliminar));
    archivo->addSeparator();
    archivo->addAction(nuevaAccion(QStringLiteral("mnuSalir"), QStringLiteral("Sa&lir"), Comandos::Salir));

    QMenu *edicion = menuBar()->addMenu(QStringLiteral("&Edición"));
    edicion->addAction(nuevaAccion(QStringLiteral("mnuCortar"), QStringLiteral("Cor&tar"), Comandos::Cortar,
                                   QKeySequence(Qt::CTRL | Qt::Key_X)));
    edicion->addAction(nuevaAccion(QStringLiteral("mnuCopiar"), QStringLiteral("&Copiar"), Comandos::Copiar,
                                   QKeySequence(Qt::CTRL | Qt::Key_C)));
    edicion->addAction(nuevaAccion(QStringLiteral("mnuPegar"), QStringLiteral("&Pegar"), Comandos::Pegar,
                                   QKeySequence(Qt::CTRL | Qt::Key_V)));

    QMenu *ver = menuBar()->addMenu(QStringLiteral("&Ver"));
    // Checkable so that MostrarPanelErrores can mirror the panel's state on it; triggering it
    // still goes through ejecutar.
    QAction *errores = nuevaAccion(QStringLiteral("mnuVerErrores"), QStringLiteral("Ver &Errores"), Comandos::VerErrores);
    errores->setCheckable(true);
    ver->addAction(errores);
    ver->addSeparator();
    ver->addAction(nuevaAccion(QStringLiteral("mnuComprobarHoja"), QStringLiteral("&Comprobar hoja impresa…"),
                               Comandos::ComprobarHojaImpresa));

    QMenu *ayuda = menuBar()->addMenu(QStringLiteral("Ay&uda"));
    ayuda->addAction(nuevaAccion(QStringLiteral("mnuUso"), QStringLiteral("&Uso de la aplicación"), Comandos::Ayuda));
    ayuda->addAction(nuevaAccion(QStringLiteral("mnuTemas"), QStringLiteral("&Temas de Ayuda"), Comandos::Ayuda));
    ayuda->addSeparator();
    ayuda->addAction(nuevaAccion(QStringLiteral("mnuAcercaDe"), QStringLiteral("&Acerca de..."), Comandos::AcercaDe));
}

void frmPrincipal::crearBarra()
{
    QToolBar *barra = addToolBar(QStringLiteral("Barra de herramientas"));
    barra->setObjectName(QStringLiteral("tlbPrincipal"));
    barra->setMovable(false);
    barra->setFloatable(false);
    // The height comes from twips but never drops below 24 px, which keeps room for the 16 px
    // icons.
    barra->setFixedHeight(std::max(Twips::px(360), 24));
    barra->setIconSize(QSize(16, 16));
    // The button's key is the name of its command.
    auto boton = [&](const QString &comando, const QString &consejo, const QString &icono) {
        QAction *a = nuevaAccion(comando, consejo, comando);
        a->setToolTip(consejo);
        a->setIcon(IconosTema::icono(icono));
        barra->addAction(a);
        return a;
    };

    // A separate tool button rather than an action. Its main part runs NuevaDeclaracion directly,
    // and its arrow opens a menu with both ways of starting a declaration.
    m_botonNuevo = new QToolButton(barra);
    m_botonNuevo->setObjectName(QStringLiteral("Nuevo"));
    m_botonNuevo->setToolTip(QStringLiteral("Nueva declaración"));
    m_botonNuevo->setText(QStringLiteral("Nueva declaración"));
    m_botonNuevo->setAccessibleName(QStringLiteral("Nueva declaración"));
    m_botonNuevo->setIcon(IconosTema::icono(QStringLiteral("document-new")));
    m_botonNuevo->setPopupMode(QToolButton::MenuButtonPopup);
    auto *desplegable = new QMenu(m_botonNuevo);
    desplegable->addAction(
        nuevaAccion(Comandos::NuevaDeclaracion, QStringLiteral("Nueva declaración"), Comandos::NuevaDeclaracion));
    desplegable->addAction(
        nuevaAccion(Comandos::CopiarDeclaracion, QStringLiteral("Copiar desde..."), Comandos::CopiarDeclaracion));
    m_botonNuevo->setMenu(desplegable);
    connect(m_botonNuevo, &QToolButton::clicked, this, [this] { ejecutar(Comandos::NuevaDeclaracion); });
    barra->addWidget(m_botonNuevo);

    boton(Comandos::Abrir, QStringLiteral("Abrir declaración"), QStringLiteral("document-open"));
    boton(Comandos::Guardar, QStringLiteral("Guardar declaración"), QStringLiteral("document-save"));
    boton(Comandos::Eliminar, QStringLiteral("Eliminar declaración"), QStringLiteral("edit-delete"));
    boton(Comandos::Imprimir, QStringLiteral("Imprimir declaración"), QStringLiteral("document-print"));
    boton(Comandos::Telematica, QStringLiteral("Presentación telemática"), QStringLiteral("network-transmit"));
    barra->addSeparator();
    boton(Comandos::Cortar, QStringLiteral("Cortar"), QStringLiteral("edit-cut"));
    boton(Comandos::Copiar, QStringLiteral("Copiar"), QStringLiteral("edit-copy"));
    boton(Comandos::Pegar, QStringLiteral("Pegar"), QStringLiteral("edit-paste"));
    barra->addSeparator();
    QAction *verErrores =
        boton(Comandos::VerErrores, QStringLiteral("Ver errores de la declaración"), QStringLiteral("dialog-warning"));
    verErrores->setCheckable(true);
    barra->addSeparator();
    boton(Comandos::Ayuda, QStringLiteral("Ayuda"), QStringLiteral("help-contents"));

    // Without an icon theme a button says what it does rather than show nothing.
    for (QAction *a : barra->actions()) {
        auto *b = qobject_cast<QToolButton *>(barra->widgetForAction(a));
        if (b && b->icon().isNull())
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

// Commands not set here, such as Abrir or Guardar, show the "not available" message in ejecutar
// until fijarComando supplies them.
void frmPrincipal::instalarComandosPropios()
{
    fijarComando(Comandos::NuevaDeclaracion, [this] {
        // A new declaration starts only once the field being left passes validation; otherwise
        // nothing happens.
        if (m_hoja->servicios().ValidarUltimoCampo())
            m_hoja->NuevaDeclaracion();
    });
    // This close passes closeEvent's busy check, because m_comandoEnCurso holds Salir while the
    // action runs.
    fijarComando(Comandos::Salir, [this] { close(); });
    fijarComando(Comandos::Cortar, [this] { Cortar(); });
    fijarComando(Comandos::Copiar, [this] { Copiar(); });
    fijarComando(Comandos::Pegar, [this] { Pegar(); });
    // The menu item and the button both toggle: they always show the panel's state.
    fijarComando(Comandos::VerErrores, [this] { MostrarPanelErrores(!panelErroresVisible(), true); });
    fijarComando(Comandos::Ayuda, [this] { AbrirAyuda(); });
    fijarComando(Comandos::AcercaDe, [this] { AcercaDe(); });
}

void frmPrincipal::fijarComando(const QString &comando, std::function<void()> accionNueva)
{
    m_comandos.insert(comando, std::move(accionNueva));
}

bool frmPrincipal::ejecutar(const QString &comando)
{
    // Refuses with a beep whenever a command is already running, for example when a print lets
    // events through between its pages.
    if (comandoEnCurso()) {
        Mensajes::pitar();
        return false;
    }
    // A copy: the command may replace itself while it runs.
    const std::function<void()> accionComando = m_comandos.value(comando);
    if (accionComando) {
        {
            // The rollback restores the previous empty value when the block ends, even if the
            // action throws, so the busy state never sticks.
            const QScopedValueRollback<QString> enCurso(m_comandoEnCurso, comando);
            accionComando();
        }
        // Emitted after the busy flag is cleared, so slots connected here may start another
        // command.
        Q_EMIT comandoEjecutado(comando);
        return true;
    }
    // An unknown command is reported to the user but still returns true, since false is reserved
    // for a refusal while busy.
    Mensajes::mostrar(QStringLiteral("Esta función todavía no está disponible en esta versión del programa."),
                      Mensajes::Icono::Informacion);
    return true;
}

bool frmPrincipal::panelErroresVisible() const
{
    // isHidden reads the panel's own flag, so the answer is right even before the window is first
    // shown, as in the constructor.
    return !m_pctErrores->isHidden();
}

void frmPrincipal::MostrarPanelErrores(bool visible, bool revalidar)
{
    m_hoja->olvidarAvisoJustificante();
    if (visible && revalidar) {
        bool cancelar = false;
        m_hoja->servicios().ValidarCampos(QString(), -1, cancelar);
    }
    // The horizontal bar is hidden before the layout pass; Redimensionar shows it again if the
    // sheet is still wider than the zone.
    if (visible)
        m_hScroll->hide();
    // Both the menu item and the toolbar button are set, so neither one shows a stale check.
    accion(QStringLiteral("mnuVerErrores"))->setChecked(visible);
    accion(Comandos::VerErrores)->setChecked(visible);
    m_pctErrores->setVisible(visible);
    m_pctBorde->setVisible(visible);
    Redimensionar();
}

void frmPrincipal::Redimensionar()
{
    // A minimized window has no usable client size, and the flag stops a nested pass from starting
    // while one is laying out widgets.
    if (isMinimized() || m_redimensionando)
        return;
    m_redimensionando = true;
    const int ancho = m_cliente->width();
    const int alto = m_cliente->height();

    // The panel stays between its minimum and a third of the window.
    const int maximoPanel = Twips::twips(height()) / 3;
    // m_altoPanel is in twips. For example, if the window's height converts to 9000 twips, the
    // limit is 3000 and the default 1065 stays as it is.
    m_altoPanel = std::min(m_altoPanel, maximoPanel);
    const bool panel = panelErroresVisible();
    const int altoPanel = panel ? Twips::px(m_altoPanel) : 0;
    // The splitter strip is at least 3 px high so it can still be grabbed.
    const int altoBorde = panel ? std::max(Twips::px(45), 3) : 0;
    if (panel) {
        m_pctErrores->setGeometry(0, alto - altoPanel, ancho, altoPanel);
        m_pctBorde->setGeometry(0, alto - altoPanel - altoBorde, ancho, altoBorde);
        m_trvErrores->setGeometry(Twips::px(20), Twips::px(40), std::max(0, ancho - Twips::px(140)),
                                  std::max(0, altoPanel - Twips::px(80)));
        // The panel is repainted only when its height has moved more than 5 twips since the last
        // repaint, sparing repaints during small drags.
        if (std::abs(m_altoPanel - m_altoPanelPintado) > 5) {
            m_pctErrores->update();
            m_altoPanelPintado = m_altoPanel;
        }
    }

    // The bar thickness is at least 16 px whatever the twips conversion gives.
    const int grosor = std::max(Twips::px(250), 16);
    const int anchoHoja = m_hoja->width();
    const int altoHoja = m_hoja->height();
    int h = alto - altoPanel - altoBorde;
    // The horizontal bar is decided first against the full width, then the vertical bar against
    // the height it leaves. Example: client 800x600, no panel, sheet 900x500, thickness 16. The
    // horizontal bar shows, h becomes 584, no vertical bar, the zone is 800x584, and hScroll gets
    // range 0..100, page 88 and step 8.
    const bool barraH = anchoHoja > ancho;
    if (barraH)
        h -= grosor;
    const bool barraV = altoHoja > h;
    const int anchoZona = barraV ? ancho - grosor : ancho;

    m_vScroll->setVisible(barraV);
    if (barraV) {
        m_vScroll->setGeometry(ancho - grosor, 0, grosor, h);
        m_vScroll->setRange(0, altoHoja - h);
        // The page step is the range scaled by the visible fraction of the sheet; max(1, ...)
        // keeps it valid when the sheet barely overflows.
        m_vScroll->setPageStep(std::max(1, (altoHoja - h) * h / altoHoja));
        m_vScroll->setSingleStep(std::max(1, m_vScroll->pageStep() / 10));
    } else {
        // A hidden bar is reset to 0 so it starts aligned the next time it appears; colocarHoja
        // ignores hidden bars anyway.
        m_vScroll->setValue(0);
    }
    m_hScroll->setVisible(barraH);
    if (barraH) {
        m_hScroll->setGeometry(0, h, anchoZona, grosor);
        m_hScroll->setRange(0, anchoHoja - anchoZona);
        m_hScroll->setPageStep(std::max(1, (anchoHoja - anchoZona) * anchoZona / anchoHoja));
        m_hScroll->setSingleStep(std::max(1, m_hScroll->pageStep() / 10));
    } else {
        m_hScroll->setValue(0);
    }
    m_zona->setGeometry(0, 0, anchoZona, h);
    colocarHoja();
    m_redimensionando = false;
    // After the layout pass, a focused field in the sheet is brought back into view with its text
    // selected.
    if (QWidget *foco = QApplication::focusWidget(); foco && m_hoja->isAncestorOf(foco))
        MostrarControl(foco);
}

void frmPrincipal::colocarHoja()
{
    // Example: a vertical value of 120 puts the sheet's top at y -120 in the zone.
    m_hoja->move(-(m_hScroll->isVisible() ? m_hScroll->value() : 0),
                 -(m_vScroll->isVisible() ? m_vScroll->value() : 0));
}

void frmPrincipal::MostrarControl(QWidget *control)
{
    if (!control || !m_hoja->isAncestorOf(control))
        return;
    if (QLineEdit *e = editorDe(control))
        e->selectAll();
    desplazarHasta(control);
}

void frmPrincipal::desplazarHasta(QWidget *control)
{
    if (!control || !m_hoja->isAncestorOf(control))
        return;
    const int margen = Twips::px(100);
    // r is the control's rectangle in sheet coordinates, so it can be compared with the negated
    // scroll values.
    const QRect r(control->mapTo(m_hoja, QPoint(0, 0)), control->size());
    const int altoCliente = m_zona->height();
    const int anchoCliente = m_zona->width();
    if (m_vScroll->isVisible()) {
        const int arriba = -m_vScroll->value();
        // Above the visible area, the control is scrolled to sit a margin below the top. Below it,
        // the control's bottom plus the margin is aligned with the zone's bottom. Example: value
        // 0, zone height 400, control bottom edge 450 gives a new value of 50 + margen, clamped to
        // the bar's range.
        if (arriba + r.top() < 0)
            m_vScroll->setValue(std::max(r.top() - margen, m_vScroll->minimum()));
        else if (arriba + r.bottom() + 1 > altoCliente)
            m_vScroll->setValue(std::min(r.bottom() + 1 + margen - altoCliente, m_vScroll->maximum()));
    }
    if (m_hScroll->isVisible()) {
        int x = -m_hScroll->value();
        // The right edge is checked before the left, so a control wider than the zone ends up
        // showing its left edge.
        if (x + r.right() + 1 > anchoCliente)
            x = -std::min(r.right() + 1 + margen - anchoCliente, m_hScroll->maximum());
        if (x + r.left() < 0)
            x = -std::max(r.left() - margen, m_hScroll->minimum());
        if (-x != m_hScroll->value())
            m_hScroll->setValue(-x);
    }
    // Called even when no value changed, since only a changed vertical value moves the sheet
    // through the valueChanged signal.
    colocarHoja();
}

void frmPrincipal::arrastrarSeparador(int dy)
{
    // dy is the pointer's offset from the strip's top. The strip follows the panel after each
    // Redimensionar, so each move applies only the distance still left. A negative dy grows the
    // panel: 1065 with dy -60 becomes 1125 if under the limit.
    const int maximo = Twips::twips(height()) / 3;
    if ((dy < 0 && m_altoPanel < maximo) || (dy >= 0 && m_altoPanel > kPanelMinimo))
        m_altoPanel -= dy;
    // Whatever the drag, the height ends between kPanelMinimo and a third of the window.
    if (m_altoPanel >= kPanelMinimo)
        m_altoPanel = std::min(m_altoPanel, maximo);
    else
        m_altoPanel = kPanelMinimo;
    Redimensionar();
}

void frmPrincipal::Cortar()
{
    m_hoja->Cortar();
}

void frmPrincipal::Copiar()
{
    QWidget *foco = QApplication::focusWidget();
    QLineEdit *e = editorDe(foco);
    // A selection in the focused field is copied first. Otherwise, only in diagnostic mode with a
    // text provider set, the diagnostic text is copied; with neither, the clipboard is left
    // untouched.
    if (e && e->hasSelectedText()) {
        QApplication::clipboard()->setText(e->selectedText());
        return;
    }
    if (m_diagnostico && m_textoDiagnostico)
        QApplication::clipboard()->setText(m_textoDiagnostico());
}

void frmPrincipal::Pegar()
{
    m_hoja->Pegar();
}

void frmPrincipal::AbrirAyuda(int tema)
{
    frmAyuda::mostrar(this, tema);
}

void frmPrincipal::AcercaDe()
{
    // The About box is the start-up splash shown modally with its accept button, and it is
    // destroyed when exec returns.
    frmInicio acerca(this);
    acerca.mostrarAceptar(true);
    acerca.exec();
}

void frmPrincipal::traerAlFrente()
{
    // A minimized window comes back maximized rather than in its previous state.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    show();
    raise();
    activateWindow();
}

void frmPrincipal::closeEvent(QCloseEvent *evento)
{
    // "Salir" itself closes the window; any other command must end first.
    if (comandoEnCurso() && m_comandoEnCurso != Comandos::Salir) {
        evento->ignore();
        return;
    }
    // The sheet closes first: the field being left, then unsaved changes.
    if (!m_hoja->servicios().ValidarUltimoCampo() || !m_hoja->ConfirmarGuardarCambios()) {
        evento->ignore();
        return;
    }
    evento->accept();
    // Emitted only after the close was accepted.
    Q_EMIT cerrada();
}

void frmPrincipal::resizeEvent(QResizeEvent *evento)
{
    QMainWindow::resizeEvent(evento);
    Redimensionar();
}

bool frmPrincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_pctBorde
        && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseMove)) {
        // Only now is it known to be a mouse event.
        auto *raton = static_cast<QMouseEvent *>(evento);
        // The left press is swallowed so the strip does nothing else. Moves count only while the
        // left button is held, with the pointer's y converted to twips as the drag.
        if (evento->type() == QEvent::MouseButtonPress && raton->button() == Qt::LeftButton)
            return true;
        if (evento->type() == QEvent::MouseMove && (raton->buttons() & Qt::LeftButton)) {
            arrastrarSeparador(Twips::twips(int(raton->position().y())));
            return true;
        }
    }
    auto *w = qobject_cast<QWidget *>(objeto);
    // Only widgets inside the sheet get the shortcut and F1 handling; other widgets fall through
    // to the default filter.
    const bool enHoja = w && m_hoja->isAncestorOf(w);
    if (evento->type() == QEvent::ShortcutOverride && enHoja) {
        // The fields' own Ctrl shortcuts give way to the window's commands,
        // so pasted text passes the sheet's filter.
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const QKeySequence pulsada(tecla->modifiers() | tecla->key());
        // Any key that matches a registered action's shortcut is taken from the field. For
        // example, Ctrl+A in a field opens a declaration instead of selecting all, and Ctrl+V
        // reaches Pegar through the window.
        for (QAction *a : std::as_const(m_acciones)) {
            if (!a->shortcut().isEmpty() && a->shortcut() == pulsada) {
                evento->ignore();
                return true;
            }
        }
    }
    // F1 inside the sheet opens help at the topic the sheet gives for the focused widget.
    if (evento->type() == QEvent::KeyPress && enHoja && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F1) {
        AbrirAyuda(m_hoja->temaAyuda(w));
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}
