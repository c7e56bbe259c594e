/*
 * Filters every keystroke, input-method commit, paste, cut and context-menu edit aimed at a field
 * of the sheet through that field's character class before the field acts on it. The
 * application-wide filter maps the receiving widget to its sheet field, then alPulsar or the
 * input-method branch runs each character through VerTeclas, which reads the class's allowed and
 * translated characters for the field's current text and selection. Accepted characters mark the
 * declaration changed, and an accepted Enter queues a Tab that moves the focus on. Characters the
 * class changed are re-sent to the field as new events while m_reenviando is set, so the filter
 * lets its own events through untouched.
 */
#include "TecladoHoja.h"

#include "base/Mensajes.h"
#include "base/NombresControles.h"
#include "sheet/ClaseCaracteres.h"
#include "sheet/frmHoja1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace {

bool esPosicion(const QWidget *w)
{
    return w && w->objectName() == NombresControles::cmbPosEst;
}

// Only line edits and combo boxes take typed characters; every other control keeps its own keys.
bool esTecladoDeTexto(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w);
}

// Keys that produce no character by themselves; a position field lets them reach it instead of
// opening the picker.
bool soloModificador(int tecla)
{
    switch (tecla) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

TecladoHoja::TecladoHoja(frmHoja1 &hoja)
    : m_hoja(hoja)
{
    // Application-wide, so events sent to a combo box's inner line edit are seen as well; the
    // destructor removes the filter again.
    qApp->installEventFilter(this);
    // Text dropped with the mouse would skip the filter.
    for (QLineEdit *editor : m_hoja.findChildren<QLineEdit *>())
        editor->setAcceptDrops(false);
    // Position fields are filled only from the picker, so their text stays uneditable even if a
    // key got past the filter.
    for (QComboBox *posicion : m_hoja.cmbPosEst) {
        if (posicion->lineEdit())
            posicion->lineEdit()->setReadOnly(true);
    }
}

TecladoHoja::~TecladoHoja()
{
    qApp->removeEventFilter(this);
}

// For a combo box the answer is its line edit, null when the box is not editable; any other
// control gives null.
QLineEdit *TecladoHoja::editorDe(QWidget *control)
{
    if (auto *e = qobject_cast<QLineEdit *>(control))
        return e;
    if (auto *c = qobject_cast<QComboBox *>(control))
        return c->lineEdit();
    return nullptr;
}

// Anything that is neither a line edit nor a combo box counts as read-only, as does a position
// list or a combo box without an editable line edit.
bool TecladoHoja::esSoloLectura(const QWidget *control)
{
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->isReadOnly();
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return esPosicion(c) || !c->isEditable() || !c->lineEdit() || c->lineEdit()->isReadOnly();
    return true;
}

// Only direct children of the sheet count as fields; a combo box's inner line edit is mapped up to
// its box, so both resolve to the same field. Anything deeper or outside the sheet gives null, and
// the filter leaves it alone.
QWidget *TecladoHoja::campoDeLaHoja(QObject *objeto) const
{
    if (!objeto->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(objeto);
    QWidget *padre = w->parentWidget();
    if (padre == &m_hoja)
        return w;
    if (padre && padre->parentWidget() == &m_hoja && qobject_cast<QComboBox *>(padre)
        && static_cast<QComboBox *>(padre)->lineEdit() == w)
        return padre;
    return nullptr;
}

// For a live key, a read-only focused control turns every character except Enter into 0 before
// translation, so nothing is inserted there but Enter still moves on. For the load check the whole
// text is selected first, so the class judges the character as replacing the field's content.
bool TecladoHoja::VerTeclas(QWidget *campo, char16_t &KeyAscii, bool ControlUltimoCampo)
{
    if (!campo)
        return false;
    if (ControlUltimoCampo) {
        if (esSoloLectura(m_hoja.focusWidget()) && KeyAscii != ClaseCaracteres::kIntro)
            KeyAscii = 0;
    } else if (QLineEdit *editor = editorDe(campo)) {
        editor->selectAll();
    }
    QString permitidos;
    QString traduccion;
    textosDeCampo(campo, permitidos, traduccion);
    return traducir(KeyAscii, permitidos, traduccion);
}

bool TecladoHoja::aceptaTexto(QWidget *campo, const QString &texto)
{
    // An empty loaded field passes without any class check; a missing field refuses any text.
    if (texto.isEmpty())
        return true;
    if (!campo)
        return false;
    // Each keystroke would select the whole field first, so every character
    // meets the same text, selection and class.
    if (QLineEdit *editor = editorDe(campo))
        editor->selectAll();
    QString permitidos;
    QString traduccion;
    textosDeCampo(campo, permitidos, traduccion);
    for (const QChar c : texto) {
        char16_t tecla = c.unicode();
        if (!traducir(tecla, permitidos, traduccion))
            return false;
    }
    return true;
}

// The class comes from the field's object name; the text and selection come from its line edit, or
// are empty for a control without one, such as a check box.
void TecladoHoja::textosDeCampo(QWidget *campo, QString &permitidos, QString &traduccion) const
{
    const QLineEdit *editor = editorDe(campo);
    ClaseCaracteres::textosDeClase(ClaseCaracteres::claseDeCampo(campo->objectName()),
                                   editor ? editor->text() : QString(), editor ? editor->selectedText() : QString(),
                                   permitidos, traduccion);
}

bool TecladoHoja::traducir(char16_t &tecla, QString &permitidos, QString &traduccion)
{
    // Enter is noted before translation, because TraducirTecla may change `tecla`.
    const bool intro = tecla == ClaseCaracteres::kIntro;
    const bool aceptada = ClaseCaracteres::TraducirTecla(tecla, permitidos, traduccion);
    if (intro && aceptada) {
        // Queued, as a keystroke would be: a paste finishes before the focus moves.
        QTimer::singleShot(0, this, &TecladoHoja::enviarTabulador);
    }
    // An accepted Enter marks the declaration changed too, although it inserts nothing.
    if (aceptada)
        m_hoja.marcarModificado();
    return aceptada;
}

// Runs from the queued timer, so the focus may have left the sheet by then, and the Tab is then
// dropped. The Tab is sent through the application, so this filter sees it and alPulsar applies
// the sheet's wrap points to it.
void TecladoHoja::enviarTabulador()
{
    QWidget *foco = QApplication::focusWidget();
    if (!foco || !m_hoja.isAncestorOf(foco))
        return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(foco, &tab);
}

void TecladoHoja::insertar(QWidget *campo, char16_t caracter)
{
    // Backspace, Tab and Escape pass the filter but are not text to insert.
    if (caracter < 32)
        return;
    // A read-only editor, or a control without one, takes nothing.
    if (QLineEdit *editor = editorDe(campo); editor && !editor->isReadOnly())
        editor->insert(QString(QChar(caracter)));
}

// Each clipboard character goes through VerTeclas as a live key and is inserted at once, so the
// next character's class sees the field with the earlier ones in place. A refused character is
// skipped while the rest still go in, and a single beep at the end reports any loss.
void TecladoHoja::Pegar()
{
    QWidget *activo = m_hoja.focusWidget();
    if (!activo)
        return;
    const QString texto = QApplication::clipboard()->text();
    if (texto.isEmpty())
        return;
    bool perdidos = false;
    for (const QChar c : texto) {
        char16_t tecla = c.unicode();
        if (!VerTeclas(activo, tecla, true)) {
            perdidos = true;
            continue;
        }
        // A character translated to 0, such as any but Enter in a read-only field, passes the
        // filter but inserts nothing.
        if (tecla != 0)
            insertar(activo, tecla);
    }
    if (perdidos)
        Mensajes::pitar();
}

// Uses the application's focus widget and maps it to a sheet field, so a cut while the focus is
// outside the sheet does nothing.
void TecladoHoja::Cortar()
{
    QWidget *activo = QApplication::focusWidget();
    cortarDe(activo ? campoDeLaHoja(activo) : nullptr);
}

void TecladoHoja::cortarDe(QWidget *campo)
{
    QLineEdit *editor = editorDe(campo);
    if (!editor || !editor->hasSelectedText())
        return;
    QApplication::clipboard()->setText(editor->selectedText());
    if (esSoloLectura(campo))
        return;
    editor->del();
    m_hoja.marcarModificado();
}

// Runs each character through VerTeclas, beeping once for each refused one. When the filtered text
// equals the typed text and only Shift or keypad modifiers are held, `intacto` is set and the
// original event is left to the field. Otherwise the accepted characters go to the receiver as new
// key presses: if the class turned "a" into "A", a press carrying "A" is sent and the original "a"
// is consumed.
bool TecladoHoja::escribir(QWidget *campo, QWidget *receptor, const QString &texto,
                           Qt::KeyboardModifiers modificadores, bool *intacto)
{
    QString aceptado;
    for (const QChar c : texto) {
        char16_t tecla = c.unicode();
        if (!VerTeclas(campo, tecla, true)) {
            Mensajes::pitar();
            continue;
        }
        if (tecla != 0)
            aceptado += QChar(tecla);
    }
    *intacto = aceptado == texto && !(modificadores & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (*intacto)
        return true;
    // The field gets the translated character as if it had been typed, so its
    // own key handling (completion in the lists) sees what it will hold.
    m_reenviando = true;
    for (const QChar c : std::as_const(aceptado)) {
        // Characters below 32, such as the "\r" of Enter, go out with key code 0 and only their
        // text; the others use the character's code as the key code.
        const int clave = c.unicode() < 32 ? 0 : int(c.unicode());
        QKeyEvent traducida(QEvent::KeyPress, clave, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(receptor, &traducida);
    }
    m_reenviando = false;
    return !aceptado.isEmpty();
}

// Returns true when the key is consumed. The order of the checks matters: the wrap points come
// before the general Tab pass-through, Paste and Delete before the Ctrl branch, and the position
// branch before Delete's pass-through, so Delete on a position field opens the picker instead of
// erasing.
bool TecladoHoja::alPulsar(QWidget *campo, QWidget *receptor, QKeyEvent *tecla)
{
    const int clave = tecla->key();
    const Qt::KeyboardModifiers mods = tecla->modifiers();
    const bool intro = clave == Qt::Key_Return || clave == Qt::Key_Enter;
    const bool sinCtrlAlt = !(mods & (Qt::ControlModifier | Qt::AltModifier));

    // The sheet's order wraps inside the sheet, not into the main window.
    if (clave == Qt::Key_Tab && !(mods & Qt::ShiftModifier) && sinCtrlAlt && campo == m_hoja.scbListaElementos) {
        m_hoja.cmbAdministracion->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Shift+Tab from the first field goes back to the list's scroll bar only while that is
    // enabled; otherwise the normal focus order applies.
    if ((clave == Qt::Key_Backtab || (clave == Qt::Key_Tab && (mods & Qt::ShiftModifier))) && sinCtrlAlt
        && campo == m_hoja.cmbAdministracion && m_hoja.scbListaElementos->isEnabled()) {
        m_hoja.scbListaElementos->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Every other Tab and Backtab is left to Qt's normal focus movement.
    if (clave == Qt::Key_Tab || clave == Qt::Key_Backtab)
        return false;

    if (!esTecladoDeTexto(campo)) {
        // Check boxes and the scroll bar keep their own keys; Enter moves on.
        if (!intro)
            return false;
        char16_t c = ClaseCaracteres::kIntro;
        // Enter on such a control still goes through VerTeclas, whose accepted Enter queues the
        // Tab that moves on.
        VerTeclas(campo, c, true);
        return true;
    }
    // The field's own paste never runs; the filtered one replaces it.
    if (tecla->matches(QKeySequence::Paste)) {
        Pegar();
        return true;
    }
    // Deleting a selection changes the text without producing a character, so the change is marked
    // here while the key itself still reaches the field below.
    if (clave == Qt::Key_Delete) {
        QLineEdit *editor = editorDe(campo);
        if (editor && !esSoloLectura(campo) && editor->hasSelectedText())
            m_hoja.marcarModificado();
    }
    // Any non-modifier key on a position field opens the picker for its row instead of editing,
    // Enter moves on, and modifier keys alone pass through.
    if (esPosicion(campo)) {
        if (intro) {
            char16_t c = ClaseCaracteres::kIntro;
            VerTeclas(campo, c, true);
        } else if (!soloModificador(clave)) {
            Q_EMIT m_hoja.pedirPosicionEstadistica(campo->property("Index").toInt());
        }
        return !soloModificador(clave);
    }
    if (clave == Qt::Key_Delete)
        return false;
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        // Editing shortcuts of the field itself change its text without a character.
        if (!esSoloLectura(campo)
            && (tecla->matches(QKeySequence::DeleteStartOfWord) || tecla->matches(QKeySequence::DeleteEndOfWord)
                || tecla->matches(QKeySequence::Undo) || tecla->matches(QKeySequence::Redo)))
            m_hoja.marcarModificado();
        // Any other Ctrl shortcut reaches the field unfiltered.
        return false;
    }
    // Enter is always filtered as "\r", whatever text the key event carries.
    const QString texto = intro ? QStringLiteral("\r") : tecla->text();
    // Keys with no text, such as arrows and function keys, reach the field unchanged.
    if (texto.isEmpty())
        return false;
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier))
        return true;  // an access key no menu took: nothing to type
    bool intacto = false;
    escribir(campo, receptor, texto, mods, &intacto);
    // The original event is consumed unless escribir left it intact, in which case the field
    // handles it itself.
    return !intacto;
}

bool TecladoHoja::menuContextual(QLineEdit *editor, const QPoint &posicion)
{
    // The field's own menu, with its paste going through the filter and its
    // edits marking the declaration changed, as the same keys do.
    QMenu *menu = editor->createStandardContextMenu();
    const auto es = [](const QAction *accion, const char *nombre, const char *texto) {
        return accion->objectName() == QLatin1String(nombre)
               || accion->text().startsWith(QCoreApplication::translate("QLineEdit", texto));
    };
    // An action is matched by its object name or by the start of its translated text; either match
    // is enough.
    for (QAction *accion : menu->actions()) {
        if (es(accion, "edit-paste", "&Paste")) {
            // Dropping every triggered connection removes the line edit's own paste, so only the
            // filtered Pegar runs.
            disconnect(accion, &QAction::triggered, nullptr, nullptr);
            connect(accion, &QAction::triggered, this, &TecladoHoja::Pegar);
        } else if (es(accion, "edit-cut", "Cu&t")) {
            disconnect(accion, &QAction::triggered, nullptr, nullptr);
            connect(accion, &QAction::triggered, this, [this, editor] { cortarDe(campoDeLaHoja(editor)); });
        } else if (es(accion, "edit-delete", "Delete") || es(accion, "edit-undo", "&Undo")
                   || es(accion, "edit-redo", "&Redo")) {
            // Delete, undo and redo keep their own behaviour and only add the change mark.
            connect(accion, &QAction::triggered, this, [this] { m_hoja.marcarModificado(); });
        }
    }
    // popup returns at once, so the menu frees itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(posicion);
    return true;
}

// Events of other types return at once, as does everything while m_reenviando is set, so the
// re-sent presses and commits reach the field unfiltered. Disabled fields and widgets outside the
// sheet are left alone.
bool TecladoHoja::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::InputMethod && tipo != QEvent::ContextMenu
        && tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseButtonPress)
        return false;
    if (m_reenviando)
        return false;
    QWidget *campo = campoDeLaHoja(objeto);
    if (!campo || !campo->isEnabled())
        return false;

    switch (tipo) {
    case QEvent::KeyPress:
        return alPulsar(campo, static_cast<QWidget *>(objeto), static_cast<QKeyEvent *>(evento));
    case QEvent::InputMethod: {
        auto *im = static_cast<QInputMethodEvent *>(evento);
        // An event that only updates the preedit text passes through; only committed text is
        // filtered.
        if (im->commitString().isEmpty() || !esTecladoDeTexto(campo))
            return false;
        if (esPosicion(campo)) {
            Q_EMIT m_hoja.pedirPosicionEstadistica(campo->property("Index").toInt());
            return true;
        }
        QString aceptado;
        for (const QChar c : im->commitString()) {
            char16_t tecla = c.unicode();
            if (!VerTeclas(campo, tecla, true))
                Mensajes::pitar();
            else if (tecla >= 32)
                aceptado += QChar(tecla);
        }
        // The new event keeps the preedit and attributes but commits only the accepted characters,
        // dropping those below 32. It is sent while m_reenviando is set, so this filter lets it
        // pass, and the original event is consumed.
        QInputMethodEvent filtrado(im->preeditString(), im->attributes());
        filtrado.setCommitString(aceptado, im->replacementStart(), im->replacementLength());
        m_reenviando = true;
        QCoreApplication::sendEvent(objeto, &filtrado);
        m_reenviando = false;
        return true;
    }
    case QEvent::ContextMenu: {
        QLineEdit *editor = editorDe(campo);
        // Only a right-click on the line edit itself gets the filtered menu; other parts of a
        // combo box keep their default handling.
        if (!editor || objeto != editor)
            return false;
        return menuContextual(editor, static_cast<QContextMenuEvent *>(evento)->globalPos());
    }
    case QEvent::MouseButtonRelease:
        // The selection paste of the middle button would skip the filter.
        return static_cast<QMouseEvent *>(evento)->button() == Qt::MiddleButton && editorDe(campo);
    case QEvent::MouseButtonPress:
        // The position list never drops down: the picker takes its place.
        if (esPosicion(campo) && objeto == campo && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            Q_EMIT m_hoja.pedirPosicionEstadistica(campo->property("Index").toInt());
            return true;
        }
        return false;
    default:
        return false;
    }
}
