#include "ListaReferencia.h"

#include <QChildEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// Without prepared texts, as the platform list would: item by item.
int primeraEnCombo(const QComboBox *lista, const QString &texto)
{
    const QString buscado = texto.toUpper();
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->itemText(i).toUpper().startsWith(buscado))
            return i;
    }
    return -1;
}

} // namespace

ListaReferencia::ListaReferencia(QComboBox *lista)
    : QObject(lista)
    , m_lista(lista)
{
    setObjectName(QStringLiteral("ListaReferencia"));
    // Completion is ours; the platform's would fight it over the text.
    m_lista->setCompleter(nullptr);
    m_lista->installEventFilter(this);
    // Asking the box for its view would build the popup now; it is watched
    // from the moment the box makes it instead.
    for (QWidget *hijo : m_lista->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        vigilarDesplegable(hijo);
    connect(m_lista, &QComboBox::editTextChanged, this, &ListaReferencia::alCambiar);
    connect(m_lista, &QComboBox::currentIndexChanged, this, &ListaReferencia::alCambiar);
    connect(m_lista, &QComboBox::activated, this, &ListaReferencia::elegido);
}

ListaReferencia *ListaReferencia::de(const QComboBox *lista)
{
    return lista ? lista->findChild<ListaReferencia *>(QStringLiteral("ListaReferencia"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

QLineEdit *ListaReferencia::editor() const
{
    return m_lista->lineEdit();
}

void ListaReferencia::rellenar(const ListaConsulta &elementos)
{
    ++m_reescribiendo;
    m_elementos = elementos;
    auto *modelo = qobject_cast<QStandardItemModel *>(m_lista->model());
    if (!modelo) {
        modelo = new QStandardItemModel(0, 1, m_lista);
        m_lista->setModel(modelo);
    }
    modelo->removeRows(0, modelo->rowCount());
    // One insertion for the whole table: a province change refills hundreds.
    QList<QStandardItem *> filas;
    filas.reserve(elementos.size());
    for (const ElementoLista &e : elementos.elementos()) {
        auto *fila = new QStandardItem(e.texto);
        fila->setData(e.codigo, Qt::UserRole);
        fila->setEditable(false);
        filas.append(fila);
    }
    if (!filas.isEmpty())
        modelo->invisibleRootItem()->appendRows(filas);
    m_lista->setCurrentIndex(-1);
    m_lista->setEditText(QString());
    --m_reescribiendo;
    Q_EMIT textoCambiado();
}

int ListaReferencia::buscarPrefijo(const QString &texto) const
{
    // Someone may have filled the combo behind our back: then ask it.
    if (m_elementos.size() != m_lista->count())
        return primeraEnCombo(m_lista, texto);
    return m_elementos.primeraQueEmpiezaPor(texto);
}

void ListaReferencia::Autocompletar(QComboBox *lista)
{
    QLineEdit *editor = lista ? lista->lineEdit() : nullptr;
    if (!editor)
        return;
    const QString texto = editor->text();
    if (texto.isEmpty())
        return;
    const int n = int(texto.size());
    ListaReferencia *propia = de(lista);
    if (propia)
        ++propia->m_reescribiendo;

    const int actual = lista->currentIndex();
    int elegido = -1;
    // A chosen item whose whole text is typed stays chosen, so that of two
    // items with the same name the one chosen by code is not swapped.
    if (actual >= 0 && lista->itemText(actual).compare(texto, Qt::CaseInsensitive) == 0)
        elegido = actual;
    else
        elegido = propia ? propia->buscarPrefijo(texto) : primeraEnCombo(lista, texto);

    if (elegido < 0) {
        if (actual >= 0) {
            lista->setCurrentIndex(-1);
            editor->setText(texto);
        }
        editor->setCursorPosition(n);
    } else {
        if (actual != elegido)
            lista->setCurrentIndex(elegido);
        const QString completo = lista->itemText(elegido);
        if (editor->text() != completo)
            editor->setText(completo);
        // The caret stays after what was typed; the rest is highlighted so
        // that the next letter replaces it.
        if (completo.size() > n)
            editor->setSelection(int(completo.size()), n - int(completo.size()));
        else
            editor->setCursorPosition(n);
    }

    if (propia)
        --propia->m_reescribiendo;
}

void ListaReferencia::vigilarDesplegable(QObject *hijo)
{
    if (m_desplegable || !hijo->isWidgetType())
        return;
    auto *ventana = static_cast<QWidget *>(hijo);
    if (ventana->windowType() != Qt::Popup)
        return;
    m_desplegable = ventana;
    m_desplegable->installEventFilter(this);
}

void ListaReferencia::alCambiar()
{
    if (m_reescribiendo)
        return;
    ++m_reescribiendo;
    QLineEdit *e = editor();
    const int actual = m_lista->currentIndex();
    if (e && actual >= 0 && e->text() != m_lista->itemText(actual)) {
        // Text edited away from the chosen item: nothing is chosen any more.
        const QString texto = e->text();
        const int cursor = e->cursorPosition();
        m_lista->setCurrentIndex(-1);
        e->setText(texto);
        e->setCursorPosition(cursor);
    }
    --m_reescribiendo;
    Autocompletar(m_lista);
    Q_EMIT textoCambiado();
}

bool ListaReferencia::TeclaEnLista(int tecla, int longitudMaxima)
{
    QLineEdit *e = editor();
    if (!e)
        return false;
    if (tecla == Qt::Key_Backspace) {
        const QString texto = e->text();
        // The caret is where the highlighted completion starts.
        const int cursor = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        if (cursor > 0)
            m_lista->setEditText(texto.left(cursor - 1));
        else if (!texto.isEmpty())
            m_lista->setEditText(texto.chopped(1));
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        deseleccionar();
        return true;
    }
    return longitudMaxima != 0 && e->text().size() - e->selectedText().size() >= longitudMaxima;
}

void ListaReferencia::elegir(int indice)
{
    if (indice < 0 || indice >= m_lista->count())
        return;
    m_lista->setCurrentIndex(indice);
    if (m_lista->currentText() != m_lista->itemText(indice))
        m_lista->setEditText(m_lista->itemText(indice));
    Q_EMIT elegido();
}

void ListaReferencia::deseleccionar()
{
    ++m_reescribiendo;
    m_lista->setCurrentIndex(-1);
    m_lista->setEditText(QString());
    --m_reescribiendo;
    Q_EMIT textoCambiado();
}

void ListaReferencia::bloquear(bool bloqueada)
{
    m_bloqueada = bloqueada;
    if (QLineEdit *e = editor())
        e->setReadOnly(bloqueada);
}

bool ListaReferencia::alPulsar(int tecla, Qt::KeyboardModifiers modificadores)
{
    if (m_bloqueada) {
        // Whatever would change the item or open the list.
        switch (tecla) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
        case Qt::Key_Backspace:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            return true;
        default:
            return false;
        }
    }
    if (modificadores & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return TeclaEnLista(tecla, 0);
}

bool ListaReferencia::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_desplegable) {
        if (evento->type() == QEvent::Show)
            Q_EMIT entrada(true);
        return false;
    }
    if (objeto != m_lista)
        return false;
    switch (evento->type()) {
    case QEvent::ChildPolished:
        // A popup is polished before it first shows.
        vigilarDesplegable(static_cast<QChildEvent *>(evento)->child());
        return false;
    case QEvent::FocusIn: {
        // Coming back from another window or from the list's own popup is
        // not entering the field.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            Q_EMIT entrada(false);
        return false;
    }
    case QEvent::KeyPress: {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        return alPulsar(tecla->key(), tecla->modifiers());
    }
    case QEvent::Wheel:
        // The wheel would change the item of a field the user is not in.
        return m_bloqueada || !m_lista->hasFocus();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!m_bloqueada)
            return false;
        m_lista->setFocus(Qt::MouseFocusReason);
        return true;
    default:
        return false;
    }
}
