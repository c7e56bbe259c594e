/*
 * Shows the saved declarations in a sortable list so that the user can pick one to open, delete or
 * copy from; the mode chooses the title, the action button's label and whether a printed
 * declaration needs confirming. The constructor builds the model, sizes the list in twips and
 * selects a starting row. Both a double click and the action button lead to seleccionar(), which
 * stores the chosen record number in IdDeclaracion and accepts. elegir() wraps the whole exchange
 * and returns that number, or 0.
 */
#include "frmSeleccionarDeclaracion.h"

#include "base/Mensajes.h"
#include "store/ModeloDeclaraciones.h"
#include "sheet/Twips.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

// The list's width in the original layout, in twips.
constexpr int kAnchoOriginal = 9375;

// A font by family and fractional point size, so that sizes such as 8.25 are kept as given.
QFont arial(double puntos)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    return f;
}

} // namespace

frmSeleccionarDeclaracion::frmSeleccionarDeclaracion(Modo modo, const QList<DeclaracionGuardada> &declaraciones,
                                                     int idDeclaracion, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_modo(modo)
{
    setObjectName(QStringLiteral("frmSeleccionarDeclaracion"));
    // Both tables are indexed by int(modo), so their entries must follow the order of Modo: Abrir,
    // Eliminar, Copiar.
    static const char *const titulos[] = {"Abrir declaración", "Eliminar declaración", "Copiar declaración desde..."};
    static const char *const botones[] = {"&Abrir", "&Eliminar", "C&opiar"};
    setWindowTitle(QString::fromUtf8(titulos[int(modo)]));
    setFont(arial(8.25));

    m_modelo = new ModeloDeclaraciones(declaraciones, this);
    lvwDeclaraciones = new QTreeView(this);
    lvwDeclaraciones->setAccessibleName(QStringLiteral("Declaraciones guardadas"));
    lvwDeclaraciones->setObjectName(QStringLiteral("lvwDeclaraciones"));
    lvwDeclaraciones->setRootIsDecorated(false);
    lvwDeclaraciones->setItemsExpandable(false);
    lvwDeclaraciones->setUniformRowHeights(true);
    lvwDeclaraciones->setAllColumnsShowFocus(true);
    lvwDeclaraciones->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwDeclaraciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwDeclaraciones->setModel(m_modelo);
    // Before any column is sized or hidden: turned off afterwards, it gives the
    // hidden last column its old width back and the list scrolls sideways.
    lvwDeclaraciones->header()->setStretchLastSection(false);
    // The name column is as wide as in a list of 9375 twips, but the columns
    // add up to more than that: the list and the dialog grow to show them all
    // beside the vertical scroll bar, and the buttons stay centred below.
    const int anchos[] = {1200, kAnchoOriginal - 3115, 1000, 900, 900};
    // The list's width starts with both frame edges and the vertical scroll bar's width, so that
    // the columns added below fit beside the bar.
    int anchoLista = 2 * lvwDeclaraciones->frameWidth()
        + lvwDeclaraciones->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvwDeclaraciones);
    for (int c = 0; c < 5; ++c) {
        lvwDeclaraciones->setColumnWidth(c, Twips::px(anchos[c]));
        anchoLista += Twips::px(anchos[c]);
    }
    // The columns add up to 10260 twips, more than 9375, so in practice the list grows; the max
    // only keeps it from ever being narrower than that width.
    anchoLista = std::max(anchoLista, Twips::px(kAnchoOriginal));
    // Half of the extra width, so that the buttons, placed where a 9375-twip dialog would have
    // them, stay centred under the wider list.
    const int desplazamiento = (anchoLista - Twips::px(kAnchoOriginal)) / 2;
    setFixedSize(anchoLista, Twips::px(4950));
    lvwDeclaraciones->setGeometry(0, 0, anchoLista, Twips::px(4095));
    // Columns 5 and 6 stay in the model for confirmarImpresa(), which reads them, but are not
    // shown.
    lvwDeclaraciones->setColumnHidden(5, true);
    lvwDeclaraciones->setColumnHidden(6, true);
    QHeaderView *cabecera = lvwDeclaraciones->header();
    cabecera->setSectionsClickable(true);
    cabecera->setSortIndicatorShown(true);
    // The header's sections count from 0 and ordenarPorColumna() counts from 1, so a click on the
    // first header sorts by column 1.
    connect(cabecera, &QHeaderView::sectionClicked, this, [this](int logico) { ordenarPorColumna(logico + 1); });
    connect(lvwDeclaraciones, &QTreeView::doubleClicked, this, [this] { seleccionar(); });

    cmdSeleccionar = new QPushButton(QString::fromUtf8(botones[int(modo)]), this);
    cmdSeleccionar->setObjectName(QStringLiteral("cmdSeleccionar"));
    cmdSeleccionar->setGeometry(Twips::rect(2925, 4380, 1455, 375).translated(desplazamiento, 0));
    cmdSeleccionar->setDefault(true);
    connect(cmdSeleccionar, &QPushButton::clicked, this, [this] { seleccionar(); });
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(Twips::rect(5025, 4380, 1455, 375).translated(desplazamiento, 0));
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // With no rows there is nothing to sort or select, and elegir() does not show the dialog at
    // all.
    if (m_modelo->rowCount() > 0) {
        ordenarPorColumna(1);
        // A record number of 0 selects the first row after sorting. A number that is not listed
        // leaves no current row, and the button then does nothing until a row is chosen.
        if (idDeclaracion == 0)
            lvwDeclaraciones->setCurrentIndex(m_modelo->index(0, 0));
        else
            elegirFila(idDeclaracion);
    }
    IdDeclaracion = 0;
}

bool frmSeleccionarDeclaracion::vacia() const
{
    return m_modelo->rowCount() == 0;
}

bool frmSeleccionarDeclaracion::elegirFila(int numero)
{
    const int fila = m_modelo->fila(numero);
    if (fila < 0)
        return false;
    lvwDeclaraciones->setCurrentIndex(m_modelo->index(fila, 0));
    return true;
}

int frmSeleccionarDeclaracion::numeroActual() const
{
    const QModelIndex actual = lvwDeclaraciones->currentIndex();
    // No current row gives 0, the same value elegir() returns when nothing was chosen.
    return actual.isValid() ? m_modelo->numero(actual.row()) : 0;
}

int frmSeleccionarDeclaracion::elegir(QWidget *parent, Modo modo, const QList<DeclaracionGuardada> &declaraciones,
                                      int idDeclaracion)
{
    frmSeleccionarDeclaracion picker(modo, declaraciones, idDeclaracion, parent);
    // An empty list is reported and never shown, so the caller gets 0 just as it would on a
    // cancel.
    if (picker.vacia()) {
        Mensajes::mostrar(QStringLiteral("No existe ninguna declaración grabada"), Mensajes::Icono::Exclamacion);
        return 0;
    }
    picker.exec();
    return picker.IdDeclaracion;
}

void frmSeleccionarDeclaracion::ordenarPorColumna(int columna)
{
    if (columna < 1 || columna > 5)
        return;
    // A second click on the same column flips the direction, and any other column starts
    // ascending. For example, the constructor sorts column 1 ascending, so a first click on that
    // header sorts it descending.
    m_ascendente = columna == m_ultimaColumna ? !m_ascendente : true;
    m_modelo->ordenar(columna, m_ascendente);
    m_ultimaColumna = columna;
    lvwDeclaraciones->header()->setSortIndicator(columna - 1, m_ascendente ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (lvwDeclaraciones->currentIndex().isValid())
        lvwDeclaraciones->scrollTo(lvwDeclaraciones->currentIndex());
}

QList<int> frmSeleccionarDeclaracion::orden() const
{
    return m_modelo->orden();
}

bool frmSeleccionarDeclaracion::confirmarImpresa(int fila) const
{
    const auto texto = [this, fila](int columna) { return m_modelo->texto(fila, columna); };
    // Copying never asks, and neither does any mode when the row's column 4 text is empty.
    if (m_modo == Modo::Copiar || texto(4).isEmpty())
        return true;
    const QString cr = QStringLiteral("\r");
    const QString tab = QStringLiteral("\t");
    const QString pregunta = QStringLiteral("La declaración seleccionada ya ha sido impresa y/o ") + cr
        + QStringLiteral("generado el fichero para la presentación telemática.") + cr + cr
        + QStringLiteral("     N.I.F.: ") + tab + texto(0) + cr + QStringLiteral("     Nombre: ") + tab + texto(1) + cr
        + QStringLiteral("     Fec.Impresión: ") + tab + texto(5) + cr + QStringLiteral("     Nº Justificante: ") + tab
        + texto(6) + cr + cr
        + QStringLiteral("                       ¿Continuar con la operación?");
    // The default answer is No, so pressing Enter at once leaves the operation undone.
    return Mensajes::mostrar(Mensajes::Mensaje{pregunta, QStringLiteral("Aviso"), Mensajes::Icono::Pregunta,
                                               Mensajes::Botones::SiNo, Mensajes::Respuesta::No})
        == Mensajes::Respuesta::Si;
}

void frmSeleccionarDeclaracion::seleccionar()
{
    // Nothing chosen: the button waits for a line.
    const QModelIndex actual = lvwDeclaraciones->currentIndex();
    if (!actual.isValid())
        return;
    if (!confirmarImpresa(actual.row()))
        return;
    // This is set only on acceptance, so a dialog closed by Cancel or by the window's close button
    // leaves IdDeclaracion at 0.
    IdDeclaracion = m_modelo->numero(actual.row());
    accept();
}
