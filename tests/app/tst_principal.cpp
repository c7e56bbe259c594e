/*
 * Tests the main window frmPrincipal: menus and toolbar, the commands their entries reach and
 * their shortcuts, theme icons with a text fallback, sheet sizing and scrolling, the errors panel
 * and its splitter, copy and cut, and help pages. Commands are plugged in by key through
 * fijarComando, and tests plug in recording lambdas. Entries are fired as a user would fire them,
 * through pulsadores, which maps every visible item to a way of firing it. MensajesGuionados
 * captures message boxes, so tests check the texts and script the answers.
 */
#include "base/Comandos.h"
#include "app/MontajePrograma.h"
#include "app/frmAyuda.h"
#include "app/frmPrincipal.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/Twips.h"
#include "sheet/frmHoja1.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/Teclear.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

// Sheet services that count validation calls into a counter the test owns and never cancel.
class ServiciosContados : public ServiciosHoja
{
public:
    explicit ServiciosContados(int *validaciones) : m_validaciones(validaciones) {}
    void ValidarCampos(const QString &campo, int, bool &Cancel) override
    {
        // Only calls with an empty campo are counted; panelDeErrores expects exactly one when the
        // errors panel opens.
        if (campo.isEmpty())
            ++*m_validaciones;
        Cancel = false;
    }

private:
    // Not owned; points at the test's own counter.
    int *m_validaciones;
};

// Every menu item and toolbar button with the command it must reach and its
// shortcut. Menu items go by their names, toolbar buttons by their keys.
struct Entrada
{
    const char *nombre;
    QString comando;
    QKeySequence atajo;
};

const QList<Entrada> &entradas()
{
    // Keys come in three forms: mnu names for menu items, action or button names for toolbar
    // buttons, and "button > item" for drop-down entries, as pulsadores builds them. mnuUso and
    // mnuTemas both reach Comandos::Ayuda. Only menu items carry shortcuts, so the key test runs
    // once per command.
    static const QList<Entrada> tabla = {
        {"mnuNuevaDeclaracion", Comandos::NuevaDeclaracion, {}},
        {"mnuCopiarDesde", Comandos::CopiarDeclaracion, {}},
        {"mnuAbrir", Comandos::Abrir, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"mnuGuardar", Comandos::Guardar, QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"mnuEliminar", Comandos::Eliminar, {}},
        {"mnuImportarEntregas", Comandos::ImportarEntregas, {}},
        {"mnuExportarEntregas", Comandos::ExportarEntregas, {}},
        {"mnuImprimir", Comandos::Imprimir, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"mnuTelematica", Comandos::Telematica, QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"mnuVistaPreliminar", Comandos::VistaPreliminar, {}},
        {"mnuSalir", Comandos::Salir, {}},
        {"mnuCortar", Comandos::Cortar, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"mnuCopiar", Comandos::Copiar, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"mnuPegar", Comandos::Pegar, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"mnuVerErrores", Comandos::VerErrores, {}},
        {"mnuComprobarHoja", Comandos::ComprobarHojaImpresa, {}},
        {"mnuUso", Comandos::Ayuda, {}},
        {"mnuTemas", Comandos::Ayuda, {}},
        {"mnuAcercaDe", Comandos::AcercaDe, {}},
        {"Nuevo", Comandos::NuevaDeclaracion, {}},
        {"Nuevo > NuevaDeclaración", Comandos::NuevaDeclaracion, {}},
        {"Nuevo > CopiarDeclaración", Comandos::CopiarDeclaracion, {}},
        {"Abrir", Comandos::Abrir, {}},
        {"Guardar", Comandos::Guardar, {}},
        {"Eliminar", Comandos::Eliminar, {}},
        {"Imprimir", Comandos::Imprimir, {}},
        {"Telematica", Comandos::Telematica, {}},
        {"Cortar", Comandos::Cortar, {}},
        {"Copiar", Comandos::Copiar, {}},
        {"Pegar", Comandos::Pegar, {}},
        {"VerErrores", Comandos::VerErrores, {}},
        {"Ayuda", Comandos::Ayuda, {}},
    };
    return tabla;
}

// Walks a menu depth-first: submenus keep the same prefix, separators are skipped, and each leaf
// is stored under prefix plus object name and fired by trigger. A repeated name overwrites the
// earlier entry.
void recogerMenu(const QMenu *menu, const QString &prefijo, QHash<QString, std::function<void()>> &pulsar)
{
    for (QAction *a : menu->actions()) {
        if (a->menu())
            recogerMenu(a->menu(), prefijo, pulsar);
        else if (!a->isSeparator())
            pulsar.insert(prefijo + a->objectName(), [a] { a->trigger(); });
    }
}

// How to fire each item the window really shows: menu items are triggered,
// toolbar buttons clicked, the entries of the "Nuevo" drop-down triggered.
QHash<QString, std::function<void()>> pulsadores(frmPrincipal &ventana)
{
    QHash<QString, std::function<void()>> pulsar;
    for (QAction *m : ventana.menuBar()->actions())
        recogerMenu(m->menu(), QString(), pulsar);
    auto *barra = ventana.findChild<QToolBar *>(QStringLiteral("tlbPrincipal"));
    for (QAction *a : barra->actions()) {
        auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(a));
        if (!boton)
            continue;
        // A toolbar action without a name falls back to its button's name, so that button still
        // gets a key.
        const QString clave = a->objectName().isEmpty() ? boton->objectName() : a->objectName();
        // The left edge: a button with a drop-down opens its menu on the right.
        pulsar.insert(clave, [boton] {
            QTest::mouseClick(boton, Qt::LeftButton, Qt::NoModifier, QPoint(4, boton->height() / 2));
        });
        // The drop-down's items become "key > name" entries, the form the table uses.
        if (boton->menu())
            recogerMenu(boton->menu(), clave + QStringLiteral(" > "), pulsar);
    }
    return pulsar;
}

// Opens the field's own context menu and picks the entry named (Qt's name
// for it, or its text).
bool usarMenuDelCampo(QLineEdit *campo, const char *nombre, const char *texto)
{
    // The event goes straight to the field, which opens its standard context menu as a popup; the
    // popup is then taken as the active popup widget.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), campo->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(campo, &menu);
    auto *emergente = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!emergente)
        return false;
    QAction *elegida = nullptr;
    for (QAction *a : emergente->actions()) {
        // Qt's text for these entries can carry a tab and the shortcut after it, so only the start
        // is compared, translated in the QLineEdit context. When several entries match, the last
        // one wins.
        if (a->objectName() == QLatin1String(nombre)
            || a->text().startsWith(QCoreApplication::translate("QLineEdit", texto)))
            elegida = a;
    }
    if (elegida)
        elegida->trigger();
    // Closed whether or not an entry matched, so no popup is left open for the next test.
    emergente->close();
    return elegida != nullptr;
}

} // namespace

class TstPrincipal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menusConSusTeclas_data();
    void menusConSusTeclas();
    void cadaEntradaSuComando_data();
    void cadaEntradaSuComando();
    void todasLasEntradasEnLaTabla();
    void comandoSinEnchufarAvisa();
    void barraConSusClaves();
    void iconosDelTema_data();
    void iconosDelTema();
    void sinTemaLosBotonesDicenQueHacen();
    void tamanoMinimo();
    void sinBarraVerticalSiCabe();
    void separadorEntreLimites();
    void separadorConElRaton();
    void panelDeErrores();
    void mostrarControlConMargen();
    void copiarDiagnostico();
    void cortarNoCambiaLoQueNoSeEdita();
    void cortarMarcaModificada_data();
    void cortarMarcaModificada();
    void menuDelCampoMarcaModificada_data();
    void menuDelCampoMarcaModificada();
    void ayudaPorTema_data();
    void ayudaPorTema();
};

void TstPrincipal::menusConSusTeclas_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QKeySequence>("atajo");
    QTest::newRow("abrir") << "mnuAbrir" << "&Abrir" << QKeySequence(Qt::CTRL | Qt::Key_A);
    QTest::newRow("guardar") << "mnuGuardar" << "&Guardar" << QKeySequence(Qt::CTRL | Qt::Key_G);
    QTest::newRow("imprimir") << "mnuImprimir" << "Im&primir" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("telematica") << "mnuTelematica" << "Presentación &Telemática" << QKeySequence(Qt::CTRL | Qt::Key_T);
    QTest::newRow("vista preliminar") << "mnuVistaPreliminar" << "&Vista preliminar" << QKeySequence();
    QTest::newRow("importar entregas") << "mnuImportarEntregas" << "&Importar entregas…" << QKeySequence();
    QTest::newRow("exportar entregas") << "mnuExportarEntregas" << "E&xportar entregas…" << QKeySequence();
    QTest::newRow("salir") << "mnuSalir" << "Sa&lir" << QKeySequence();
    QTest::newRow("cortar") << "mnuCortar" << "Cor&tar" << QKeySequence(Qt::CTRL | Qt::Key_X);
    QTest::newRow("ver errores") << "mnuVerErrores" << "Ver &Errores" << QKeySequence();
    QTest::newRow("comprobar hoja") << "mnuComprobarHoja" << "&Comprobar hoja impresa…" << QKeySequence();
    QTest::newRow("acerca") << "mnuAcercaDe" << "&Acerca de..." << QKeySequence();
}

void TstPrincipal::menusConSusTeclas()
{
    QFETCH(QString, clave);
    QFETCH(QString, texto);
    QFETCH(QKeySequence, atajo);
    frmPrincipal ventana;
    QAction *a = ventana.accion(clave);
    QVERIFY(a);
    QCOMPARE(a->text(), texto);
    QCOMPARE(a->shortcut(), atajo);
    QStringList menus;
    for (QAction *m : ventana.menuBar()->actions())
        menus << m->text();
    // The menu bar order does not depend on the row but is checked on every row.
    QCOMPARE(menus, (QStringList{"&Archivo", "&Edición", "&Ver", "Ay&uda"}));
}

void TstPrincipal::cadaEntradaSuComando_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QKeySequence>("atajo");
    // One data row per table entry, named after the entry.
    for (const Entrada &e : entradas())
        QTest::newRow(e.nombre) << QString::fromUtf8(e.nombre) << e.comando << e.atajo;
}

void TstPrincipal::cadaEntradaSuComando()
{
    QFETCH(QString, entrada);
    QFETCH(QString, comando);
    QFETCH(QKeySequence, atajo);
    MensajesGuionados mensajes;
    frmPrincipal ventana;
    QStringList ejecutados;
    // Every command gets a recorder, so an entry that reaches the wrong command shows up as a
    // wrong name in ejecutados.
    for (const QString &c : Comandos::Todos)
        ventana.fijarComando(c, [&ejecutados, c] { ejecutados << c; });
    // The window must be shown and active for clicks and keys to reach it.
    QVERIFY(Teclear::mostrarActiva(ventana));

    const auto pulsar = pulsadores(ventana);
    QVERIFY2(pulsar.contains(entrada), qPrintable(entrada));
    pulsar.value(entrada)();
    // Exactly one command per press; an entry that fires two commands or none fails here.
    QCOMPARE(ejecutados, QStringList{comando});

    if (!atajo.isEmpty()) {
        // From a field of the sheet, whose own shortcuts must give way.
        ejecutados.clear();
        // A sheet field with focus tests that the window's shortcut still wins over the field's
        // own keys, such as Ctrl+C.
        QLineEdit *nombre = ventana.hoja()->edtNombre;
        nombre->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), nombre);
        // Only the first key combination of the sequence is sent; every shortcut in the table has
        // just one.
        QTest::keyClick(nombre, Qt::Key(atajo[0].key()), atajo[0].keyboardModifiers());
        QCOMPARE(ejecutados, QStringList{comando});
    }
    // No message box at any point, including the not-available notice an unplugged command shows.
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstPrincipal::todasLasEntradasEnLaTabla()
{
    frmPrincipal ventana;
    // Everything the window lets be fired, compared sorted with the table, so a new or renamed
    // item fails until the table lists it.
    QStringList enLaVentana = pulsadores(ventana).keys();
    QStringList enLaTabla;
    for (const Entrada &e : entradas())
        enLaTabla << QString::fromUtf8(e.nombre);
    enLaVentana.sort();
    enLaTabla.sort();
    QCOMPARE(enLaVentana, enLaTabla);
}

void TstPrincipal::comandoSinEnchufarAvisa()
{
    // Printing and the presentation plug in from outside; until then the
    // user is told, and nothing else happens.
    MensajesGuionados mensajes;
    frmPrincipal ventana;
    // With nothing plugged in for Imprimir, the action shows the notice instead.
    ventana.accion(QStringLiteral("mnuImprimir"))->trigger();
    QCOMPARE(mensajes.textos(),
             QStringList{QStringLiteral("Esta función todavía no está disponible en esta versión del programa.")});
    int impresiones = 0;
    ventana.fijarComando(Comandos::Imprimir, [&impresiones] { ++impresiones; });
    ventana.accion(QStringLiteral("mnuImprimir"))->trigger();
    QCOMPARE(impresiones, 1);
    // Still one message: once plugged in, the command runs without the notice.
    QCOMPARE(mensajes.textos().size(), 1);
}

void TstPrincipal::barraConSusClaves()
{
    frmPrincipal ventana;
    const QStringList claves = {Comandos::Abrir,  Comandos::Guardar, Comandos::Eliminar,   Comandos::Imprimir,
                                Comandos::Telematica, Comandos::Cortar, Comandos::Copiar, Comandos::Pegar,
                                Comandos::VerErrores, Comandos::Ayuda};
    for (const QString &c : claves) {
        QVERIFY2(ventana.accion(c), qPrintable(c));
        // Every toolbar command has a non-empty tooltip.
        QVERIFY(!ventana.accion(c)->toolTip().isEmpty());
    }
    QCOMPARE(ventana.accion(Comandos::VerErrores)->toolTip(), QStringLiteral("Ver errores de la declaración"));
    QVERIFY(ventana.accion(Comandos::NuevaDeclaracion));
    QVERIFY(ventana.accion(Comandos::CopiarDeclaracion));
}

void TstPrincipal::iconosDelTema_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("icono");
    QTest::newRow("Nuevo") << "Nuevo" << "document-new";
    QTest::newRow("Abrir") << Comandos::Abrir << "document-open";
    QTest::newRow("Guardar") << Comandos::Guardar << "document-save";
    QTest::newRow("Eliminar") << Comandos::Eliminar << "edit-delete";
    QTest::newRow("Imprimir") << Comandos::Imprimir << "document-print";
    QTest::newRow("Telematica") << Comandos::Telematica << "network-transmit";
    QTest::newRow("Cortar") << Comandos::Cortar << "edit-cut";
    QTest::newRow("Copiar") << Comandos::Copiar << "edit-copy";
    QTest::newRow("Pegar") << Comandos::Pegar << "edit-paste";
    QTest::newRow("VerErrores") << Comandos::VerErrores << "dialog-warning";
    QTest::newRow("Ayuda") << Comandos::Ayuda << "help-contents";
}

// Each button shows the picture the desktop's icon theme has for what it
// does, found by its standard name in the theme the set-up installs.
void TstPrincipal::iconosDelTema()
{
    QFETCH(QString, boton);
    QFETCH(QString, icono);
    frmPrincipal ventana;
    auto *barra = ventana.findChild<QToolBar *>(QStringLiteral("tlbPrincipal"));
    QToolButton *b = nullptr;
    for (QAction *a : barra->actions()) {
        auto *candidato = qobject_cast<QToolButton *>(barra->widgetForAction(a));
        if (candidato && (a->objectName() == boton || candidato->objectName() == boton))
            b = candidato;
    }
    QVERIFY(b);
    const QIcon dibujo = b->icon();
    // QIcon::name returns the theme name an icon was loaded by, so this proves the icon came from
    // the theme. The pixmap check proves the theme has it at the toolbar's size.
    QCOMPARE(dibujo.name(), icono);
    QVERIFY(!dibujo.pixmap(barra->iconSize()).isNull());
    QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// A machine without any of the names in its themes shows words, not empty
// buttons.
void TstPrincipal::sinTemaLosBotonesDicenQueHacen()
{
    { frmPrincipal antes; } // the theme is set up with the first window
    // Saved and restored by the guard, so a failed check does not leave later tests with the
    // missing theme.
    const QString tema = QIcon::themeName();
    const QString respaldo = QIcon::fallbackThemeName();
    const auto restaurar = qScopeGuard([&] {
        QIcon::setThemeName(tema);
        QIcon::setFallbackThemeName(respaldo);
    });
    QIcon::setThemeName(QStringLiteral("tema-que-no-existe"));
    QIcon::setFallbackThemeName(QStringLiteral("tema-que-no-existe"));
    frmPrincipal ventana;
    auto *barra = ventana.findChild<QToolBar *>(QStringLiteral("tlbPrincipal"));
    int botones = 0;
    for (QAction *a : barra->actions()) {
        auto *b = qobject_cast<QToolButton *>(barra->widgetForAction(a));
        if (!b)
            continue;
        ++botones;
        QVERIFY(b->icon().isNull());
        QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextOnly);
        QVERIFY(!b->text().isEmpty());
    }
    // Eleven buttons, the same set iconosDelTema checks one by one.
    QCOMPARE(botones, 11);
}

void TstPrincipal::tamanoMinimo()
{
    frmPrincipal ventana;
    ventana.show();
    ventana.resize(100, 100);
    // The resize asks for less than the minimum; the window keeps at least 6000 by 4000 twips,
    // converted to pixels by Twips::px.
    QVERIFY(ventana.width() >= Twips::px(6000));
    QVERIFY(ventana.height() >= Twips::px(4000));
}

void TstPrincipal::sinBarraVerticalSiCabe()
{
    frmPrincipal ventana;
    ventana.resize(1400, 1300);
    ventana.show();
    // Waits until the window system has shown the window, since sizes before that are not final.
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    // At 1400 by 1300 the sheet fits, so after the layout there is no vertical bar and the sheet
    // sits at the origin.
    ventana.Redimensionar();
    QVERIFY(!ventana.vScrollBar()->isVisible());
    QCOMPARE(ventana.hoja()->pos(), QPoint(0, 0));

    ventana.resize(600, 400);
    // QTRY_VERIFY because the bars appear only once the resize has been processed.
    QTRY_VERIFY(ventana.vScrollBar()->isVisible());
    QVERIFY(ventana.hScrollBar()->isVisible());
    ventana.vScrollBar()->setValue(200);
    // The scroll value is in pixels: a value of 200 moves the sheet up by 200.
    QCOMPARE(ventana.hoja()->pos().y(), -200);
}

void TstPrincipal::separadorEntreLimites()
{
    frmPrincipal ventana;
    ventana.resize(900, 900);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.MostrarPanelErrores(true, false);
    // The upper limit is a third of the window height in twips. Fifty drags of 600 go far past
    // either limit, so the height must stop exactly at it; negative drags grow the panel.
    const int tercio = Twips::twips(ventana.height()) / 3;
    for (int i = 0; i < 50; ++i)
        ventana.arrastrarSeparador(-600);
    QCOMPARE(ventana.altoPanelTwips(), tercio);
    for (int i = 0; i < 50; ++i)
        ventana.arrastrarSeparador(600);
    // Positive drags shrink the panel down to frmPrincipal::kPanelMinimo and no further.
    QCOMPARE(ventana.altoPanelTwips(), frmPrincipal::kPanelMinimo);
}

// The splitter follows a drag with the left button; every other event it
// gets (entering, painting, keys, the wheel) passes it by untouched.
void TstPrincipal::separadorConElRaton()
{
    frmPrincipal ventana;
    ventana.resize(900, 900);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.MostrarPanelErrores(true, false);
    QWidget *borde = ventana.pctBordeErrores();
    // Height before any event; the enter, key, wheel and leave events that follow must leave it
    // unchanged.
    const int antes = ventana.altoPanelTwips();

    QEnterEvent entrar(QPointF(1, 1), QPointF(1, 1), borde->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(borde, &entrar);
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(borde, &tecla);
    QWheelEvent rueda(QPointF(1, 1), borde->mapToGlobal(QPointF(1, 1)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(borde, &rueda);
    QEvent salir(QEvent::Leave);
    QApplication::sendEvent(borde, &salir);
    QCOMPARE(ventana.altoPanelTwips(), antes);

    const QPointF punto(10, 1);
    QMouseEvent pulsar(QEvent::MouseButtonPress, punto, borde->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(borde, &pulsar);
    const QPointF arriba(10, -20);
    QMouseEvent mover(QEvent::MouseMove, arriba, borde->mapToGlobal(arriba), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(borde, &mover);
    // A move upward with the left button held grows the panel, checked in twips.
    QCOMPARE(ventana.altoPanelTwips(), antes + Twips::twips(20));
}

void TstPrincipal::panelDeErrores()
{
    frmPrincipal ventana;
    int validaciones = 0;
    ventana.hoja()->instalarServicios(std::make_unique<ServiciosContados>(&validaciones));
    ventana.show();
    QVERIFY(!ventana.panelErroresVisible());
    // The checked state follows the panel whether the action is looked up by menu name or by
    // command key.
    QVERIFY(!ventana.accion(QStringLiteral("mnuVerErrores"))->isChecked());
    ventana.accion(QStringLiteral("mnuVerErrores"))->trigger();
    QVERIFY(ventana.panelErroresVisible());
    QVERIFY(ventana.accion(Comandos::VerErrores)->isChecked());
    // Opening the panel runs one validation with an empty field name.
    QCOMPARE(validaciones, 1);
    QStringListModel entradas({QStringLiteral("x")});
    ventana.trvErrores()->setModel(&entradas);
    ventana.accion(Comandos::VerErrores)->trigger();
    QVERIFY(!ventana.panelErroresVisible());
    QVERIFY(!ventana.accion(QStringLiteral("mnuVerErrores"))->isChecked());
    // Closing the panel hides it but keeps the tree's model and rows.
    QCOMPARE(ventana.trvErrores()->model()->rowCount(), 1);
}

void TstPrincipal::mostrarControlConMargen()
{
    frmPrincipal ventana;
    ventana.resize(800, 500);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.Redimensionar();
    QWidget *fila = ventana.hoja()->edtNifAdquiriente[6];
    ventana.MostrarControl(fila);
    const QRect r(fila->mapTo(ventana.zonaHoja(), QPoint(0, 0)), fila->size());
    // MostrarControl scrolls a low control so it ends 100 twips above the bottom of the sheet
    // area. QRect::bottom is the last row inside, hence the +1.
    QCOMPARE(r.bottom() + 1, ventana.zonaHoja()->height() - Twips::px(100));

    QWidget *arriba = ventana.hoja()->cmbAdministracion;
    ventana.MostrarControl(arriba);
    // A control near the top ends up 100 twips below the top of the sheet area.
    QCOMPARE(arriba->mapTo(ventana.zonaHoja(), QPoint(0, 0)).y(), Twips::px(100));
}

void TstPrincipal::copiarDiagnostico()
{
    frmPrincipal ventana;
    ventana.hoja()->NuevaDeclaracion();
    ventana.fijarTextoDiagnostico([&ventana] { return MontajePrograma::textoDiagnostico(*ventana.hoja()); });
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    ventana.Copiar();
    // Outside diagnostic mode, Copiar with no field selected leaves the clipboard as it was.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
    ventana.fijarModoDiagnostico(true);
    ventana.Copiar();
    // In diagnostic mode Copiar puts the diagnostic text on the clipboard; only its start is
    // checked.
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("7380")));
}

void TstPrincipal::cortarNoCambiaLoQueNoSeEdita()
{
    frmPrincipal ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.hoja()->NuevaDeclaracion();
    QLineEdit *ejercicio = ventana.hoja()->edtEjercicio;
    ejercicio->setFocus();
    ejercicio->selectAll();
    QTRY_COMPARE(QApplication::focusWidget(), ejercicio);
    ventana.Cortar();
    // After NuevaDeclaracion edtEjercicio holds 2020; cutting there copies the text but removes
    // nothing, and the record stays unmodified.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2020"));
    QCOMPARE(ejercicio->text(), QStringLiteral("2020"));
    QVERIFY(!ventana.hoja()->RegistroModificado);

    QLineEdit *nombre = ventana.hoja()->edtNombre;
    nombre->setFocus();
    nombre->setText(QStringLiteral("EMPRESA"));
    nombre->selectAll();
    QTRY_COMPARE(QApplication::focusWidget(), nombre);
    ventana.Cortar();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("EMPRESA"));
    // An editable field does lose the cut text.
    QCOMPARE(nombre->text(), QString());
}

void TstPrincipal::cortarMarcaModificada_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("despues");
    QTest::newRow("menu, cerrar") << "menu" << "cerrar";
    QTest::newRow("menu, nueva") << "menu" << "nueva";
    QTest::newRow("teclado, cerrar") << "teclado" << "cerrar";
    QTest::newRow("boton, nueva") << "boton" << "nueva";
    QTest::newRow("menu del campo, cerrar") << "menu del campo" << "cerrar";
}

// Text cut out of a field is an edit like typing: leaving the declaration
// afterwards must ask whether to save it.
void TstPrincipal::cortarMarcaModificada()
{
    QFETCH(QString, como);
    QFETCH(QString, despues);
    MensajesGuionados mensajes;
    frmPrincipal ventana;
    QVERIFY(Teclear::mostrarActiva(ventana));
    ventana.hoja()->NuevaDeclaracion();
    QLineEdit *nombre = ventana.hoja()->edtNombre;
    nombre->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), nombre);
    // As a declaration just opened: text on the sheet, nothing unsaved.
    nombre->setText(QStringLiteral("EMPRESA"));
    // Cleared by hand so that only the cut can set it again.
    ventana.hoja()->RegistroModificado = false;
    nombre->selectAll();

    if (como == QLatin1String("menu")) {
        ventana.accion(QStringLiteral("mnuCortar"))->trigger();
    } else if (como == QLatin1String("teclado")) {
        QTest::keyClick(nombre, Qt::Key_X, Qt::ControlModifier);
    } else if (como == QLatin1String("boton")) {
        auto *barra = ventana.findChild<QToolBar *>(QStringLiteral("tlbPrincipal"));
        // Clicked at its centre; the Cortar button has no drop-down.
        QTest::mouseClick(barra->widgetForAction(ventana.accion(Comandos::Cortar)), Qt::LeftButton);
    } else {
        // Qt names its cut entry edit-cut; Cu&t is its untranslated text.
        QVERIFY(usarMenuDelCampo(nombre, "edit-cut", "Cu&t"));
    }
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("EMPRESA"));
    QCOMPARE(nombre->text(), QString());
    QVERIFY(ventana.hoja()->RegistroModificado);

    // Cancelar to the save question keeps the declaration, so the window stays open and the field
    // stays empty.
    mensajes.responder(Mensajes::Respuesta::Cancelar);
    if (despues == QLatin1String("cerrar"))
        QVERIFY(!ventana.close());
    else
        ventana.accion(QStringLiteral("mnuNuevaDeclaracion"))->trigger();
    // Exactly one question, whether the user closes the window or starts a new declaration.
    QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("¿Desea guardar los cambios efectuados en la declaración?")});
    QVERIFY(ventana.isVisible());
    QCOMPARE(nombre->text(), QString());
}

void TstPrincipal::menuDelCampoMarcaModificada_data()
{
    QTest::addColumn<QByteArray>("nombre");
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QString>("queda");
    QTest::newRow("borrar") << QByteArray("edit-delete") << QByteArray("Delete") << QString();
    QTest::newRow("deshacer") << QByteArray("edit-undo") << QByteArray("&Undo") << QString();
}

// The other edits of the field's own menu count as the same keys do.
void TstPrincipal::menuDelCampoMarcaModificada()
{
    QFETCH(QByteArray, nombre);
    QFETCH(QByteArray, texto);
    QFETCH(QString, queda);
    frmPrincipal ventana;
    QVERIFY(Teclear::mostrarActiva(ventana));
    ventana.hoja()->NuevaDeclaracion();
    QLineEdit *campo = ventana.hoja()->edtNombre;
    campo->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), campo);
    // Typed key by key so the field's undo history holds the text, which Undo then removes.
    Teclear::teclas(campo, QStringLiteral("EMPRESA"));
    campo->selectAll();
    // Reset after typing so that only the menu entry can set it.
    ventana.hoja()->RegistroModificado = false;
    QVERIFY(usarMenuDelCampo(campo, nombre.constData(), texto.constData()));
    QCOMPARE(campo->text(), queda);
    QVERIFY(ventana.hoja()->RegistroModificado);
}

void TstPrincipal::ayudaPorTema_data()
{
    QTest::addColumn<int>("tema");
    QTest::addColumn<QString>("pagina");
    QTest::newRow("indice") << 0 << "index.html";
    QTest::newRow("administracion") << 401 << "401.html";
    QTest::newRow("entregas") << 404 << "404.html";
}

void TstPrincipal::ayudaPorTema()
{
    QFETCH(int, tema);
    QFETCH(QString, pagina);
    CarpetaDePrueba carpeta;
    // The help window reads its pages from an Ayuda folder in the test's program folder, so the
    // source pages are copied there first.
    QDir().mkpath(carpeta.programa() + QStringLiteral("/Ayuda"));
    for (const QString &f : QDir(QStringLiteral(ZEDIDI_AYUDA_FUENTE)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(ZEDIDI_AYUDA_FUENTE "/") + f, carpeta.programa() + QStringLiteral("/Ayuda/") + f);
    frmPrincipal ventana;
    // Topic 0 opens index.html; the other rows open the page named by the topic number.
    frmAyuda *ayuda = frmAyuda::mostrar(&ventana, tema);
    QVERIFY(ayuda);
    QVERIFY(ayuda->visor()->source().toString().endsWith(pagina));
    // Non-empty text proves the page was found and loaded, not only that the source was set.
    QVERIFY(!ayuda->visor()->toPlainText().isEmpty());
}

// QTEST_MAIN rather than the GUI-less form, because these tests show widgets.
QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
