/*
 * Builds the picker dialog: a list of the positions offered on the reference date, plus select and
 * cancel buttons, laid out in twips. The lines live in m_filas, and the tree is rebuilt from them
 * after the load and after each header click. The chosen code is read from column 2 and sent
 * through posicionElegida before the dialog accepts. Without the tables or without lines, the
 * select button is disabled, and seleccionar then does nothing.
 */
#include "frmSeleccionarPosEst.h"

#include "base/Mensajes.h"
#include "reftables/PosicionesEstadisticas.h"
#include "sheet/Twips.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

namespace {

// Index of the column carrying each line's code as stored, which seleccionar and Mostrar read even
// for continuation lines.
constexpr int kColumnaOculta = 2;
// The dialog's outer width less the borders the platform adds, in twips; its
// height leaves below the buttons the gap there is above them.
constexpr int kAnchoCliente = 8415 - 90;
constexpr int kAltoCliente = 4140 + 330 + 45;

// Two lines are the same only when position, description and code all match; code alone would
// confuse a position's first line with its continuation lines.
bool mismaFila(const FilaPosicion &a, const FilaPosicion &b)
{
    return a.posicion == b.posicion && a.descripcion == b.descripcion && a.codigo == b.codigo;
}

} // namespace

frmSeleccionarPosEst::frmSeleccionarPosEst(const QString &fechaReferencia, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_fecha(fechaReferencia)
{
    setObjectName(QStringLiteral("frmSeleccionarPosEst"));
    setWindowTitle(QStringLiteral("Seleccionar Posición Estadística"));
    setFixedSize(Twips::px(kAnchoCliente), Twips::px(kAltoCliente));

    lvwPosEst = new QTreeWidget(this);
    lvwPosEst->setAccessibleName(QStringLiteral("Posiciones estadísticas"));
    lvwPosEst->setObjectName(QStringLiteral("lvwPosEst"));
    lvwPosEst->setRootIsDecorated(false);
    lvwPosEst->setUniformRowHeights(true);
    lvwPosEst->setAllColumnsShowFocus(true);
    lvwPosEst->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwPosEst->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwPosEst->setEditTriggers(QAbstractItemView::NoEditTriggers);

    cmdSeleccionar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    cmdSeleccionar->setObjectName(QStringLiteral("cmdSeleccionar"));
    cmdSeleccionar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    connect(cmdSeleccionar, &QPushButton::clicked, this, &frmSeleccionarPosEst::seleccionar);
    // Esc reaches reject() as well.
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvwPosEst, &QTreeWidget::itemDoubleClicked, this, &frmSeleccionarPosEst::seleccionar);
    connect(lvwPosEst->header(), &QHeaderView::sectionClicked, this, &frmSeleccionarPosEst::ordenarPor);

    // Without both files the list still gets its columns, so the layout can be computed, but it
    // has no header labels and no rows.
    if (PosicionesEstadisticas::tablasDisponibles()) {
        CargarPosicionesEstadisticas();
    } else {
        lvwPosEst->setColumnCount(int(FilaPosicion::kColumnas.size()));
        cmdSeleccionar->setEnabled(false);
        ajustarAnchos();
    }
}

void frmSeleccionarPosEst::CargarPosicionesEstadisticas()
{
    QStringList titulos;
    for (const FilaPosicion::Columna &c : FilaPosicion::kColumnas)
        titulos << QString::fromUtf16(c.titulo);
    lvwPosEst->setColumnCount(int(titulos.size()));
    lvwPosEst->setHeaderLabels(titulos);
    QHeaderView *cabecera = lvwPosEst->header();
    cabecera->setSectionsClickable(true);
    cabecera->setSortIndicatorShown(true);
    // Index -1 shows no indicator until a header is clicked, because the lines start in file
    // order.
    cabecera->setSortIndicator(-1, Qt::AscendingOrder);
    cabecera->setStretchLastSection(false);
    for (int i = 0; i < int(FilaPosicion::kColumnas.size()); ++i) {
        const int ancho = FilaPosicion::kColumnas[size_t(i)].anchoTwips;
        if (ancho == 0)
            lvwPosEst->setColumnHidden(i, true);
        else
            lvwPosEst->setColumnWidth(i, Twips::px(ancho));
    }

    m_filas = PosicionesEstadisticas::CargarPosicionesEstadisticas(m_fecha);
    // With no sort column remembered, the first click on any header sorts ascending.
    m_columnaOrden = -1;
    mostrarFilas(nullptr);
    ajustarAnchos();
    // An empty list disables both the list and the select button, so Enter and double-click choose
    // nothing.
    if (m_filas.isEmpty()) {
        cmdSeleccionar->setEnabled(false);
        lvwPosEst->setEnabled(false);
    }
}

void frmSeleccionarPosEst::ajustarAnchos()
{
    // Codes that differ only in their last digits must read in full, whatever
    // the font: the column grows to the widest code listed and its header.
    const QFontMetrics medidas(lvwPosEst->font());
    int texto = 0;
    for (const FilaPosicion &fila : std::as_const(m_filas))
        texto = std::max(texto, medidas.horizontalAdvance(fila.posicion));
    // The margin item views leave on each side of a cell's text.
    const int margen = lvwPosEst->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lvwPosEst) + 1;
    const int codigo = std::max({Twips::px(FilaPosicion::kColumnas[0].anchoTwips), texto + 2 * margen,
                                 lvwPosEst->header()->sectionSizeHint(0)});
    lvwPosEst->setColumnWidth(0, codigo);

    // The dialog widens to hold both columns beside the vertical scroll bar;
    // the buttons keep their distance from its right edge.
    const int lista = codigo + Twips::px(FilaPosicion::kColumnas[1].anchoTwips) + 2 * lvwPosEst->frameWidth()
        + lvwPosEst->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvwPosEst);
    // The dialog never narrows below its design width. Desplazamiento is how far it grew: 40 px
    // wider moves both buttons 40 px right.
    const int ancho = std::max(lista, Twips::px(kAnchoCliente));
    const int desplazamiento = ancho - Twips::px(kAnchoCliente);
    setFixedSize(ancho, height());
    // The list fills the top 4095 twips, leaving the 45-twip gap above the buttons at 4140.
    lvwPosEst->setGeometry(0, 0, ancho, Twips::px(4095));
    cmdSeleccionar->setGeometry(Twips::rect(5280, 4140, 1335, 330).translated(desplazamiento, 0));
    cmdCancelar->setGeometry(Twips::rect(6720, 4140, 1335, 330).translated(desplazamiento, 0));
}

void frmSeleccionarPosEst::mostrarFilas(const FilaPosicion *seleccionada)
{
    // Clearing deletes the old items; the new lines are added in one call.
    lvwPosEst->clear();
    QList<QTreeWidgetItem *> lineas;
    lineas.reserve(m_filas.size());
    QTreeWidgetItem *aSeleccionar = nullptr;
    for (const FilaPosicion &fila : std::as_const(m_filas)) {
        auto *linea = new QTreeWidgetItem(QStringList{fila.texto(0), fila.texto(1), fila.texto(kColumnaOculta)});
        if (seleccionada && !aSeleccionar && mismaFila(fila, *seleccionada))
            aSeleccionar = linea;
        lineas.append(linea);
    }
    lvwPosEst->addTopLevelItems(lineas);
    if (aSeleccionar) {
        lvwPosEst->setCurrentItem(aSeleccionar);
        lvwPosEst->scrollToItem(aSeleccionar);
    }
}

void frmSeleccionarPosEst::ordenarPor(int columna)
{
    // A second click on the same header turns ascending into descending; a third click, or a click
    // on another header, sorts ascending.
    m_sentido = columna == m_columnaOrden && m_sentido == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                             : Qt::AscendingOrder;
    m_columnaOrden = columna;

    std::optional<FilaPosicion> seleccionada;
    // The selection is remembered by value from m_filas, whose order still matches the tree before
    // the sort, so it can be found again afterwards.
    if (QTreeWidgetItem *linea = lvwPosEst->currentItem(); linea && linea->isSelected()) {
        const int i = lvwPosEst->indexOfTopLevelItem(linea);
        if (i >= 0 && i < m_filas.size())
            seleccionada = m_filas.at(i);
    }
    PosicionesEstadisticas::ordenar(m_filas, columna, m_sentido);
    mostrarFilas(seleccionada ? &*seleccionada : nullptr);
    lvwPosEst->header()->setSortIndicator(columna, m_sentido);
}

void frmSeleccionarPosEst::seleccionar()
{
    if (!cmdSeleccionar->isEnabled())
        return;
    const QList<QTreeWidgetItem *> elegidas = lvwPosEst->selectedItems();
    if (elegidas.isEmpty()) {
        // Nothing chosen yet: stay open so the user can pick a line.
        Mensajes::pitar();
        return;
    }
    // Continuation lines show no code, but carry it in the hidden column.
    m_elegido = elegidas.first()->text(kColumnaOculta).trimmed();
    // The signal goes out before accept(), so the receiver gets the code while the dialog is still
    // open.
    Q_EMIT posicionElegida(m_slot, m_elegido);
    accept();
}

void frmSeleccionarPosEst::Mostrar(int slot, const QString &actual)
{
    m_slot = slot;
    // Clearing the previous choice keeps codigoElegido() empty if the user cancels.
    m_elegido.clear();
    if (!actual.trimmed().isEmpty()) {
        // Each line's stored code is compared with the current one, both trimmed, and the first
        // match is centred in view.
        for (int i = 0; i < lvwPosEst->topLevelItemCount(); ++i) {
            QTreeWidgetItem *linea = lvwPosEst->topLevelItem(i);
            if (linea->text(kColumnaOculta).trimmed() == actual.trimmed()) {
                lvwPosEst->setCurrentItem(linea);
                lvwPosEst->scrollToItem(linea, QAbstractItemView::PositionAtCenter);
                break;
            }
        }
    }
    // Centred on the available area of the parent's screen, or of the primary screen when there is
    // no parent.
    if (const QScreen *pantalla = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        QRect marco(QPoint(), frameGeometry().size());
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    // Focus goes to the list so the arrow keys and Enter work at once.
    lvwPosEst->setFocus();
}
