/*
 * Builds the printer choice dialog at a fixed size in twips. It has an icon list with one item per
 * printer from ListaImpresoras::construir, the default one marked, a last item for PDF, and three
 * buttons. Borrador, Oficial and a double-click all go through elegir. elegir reads the selected
 * item's key, asks for a path when it is the PDF item, records the choice in EstadoImpresoras,
 * then accepts with ModoImpresion set. Cancelar and Esc reject the dialog, which leaves
 * ModoImpresion at kNinguno.
 */
#include "frmSeleccionarImpresora.h"

#include "base/Mensajes.h"
#include "printing/impresoras/EstadoImpresoras.h"
#include "printing/impresoras/ImpresorasSistema.h"
#include "printing/ui/BotonImagen.h"
#include "printing/ui/ElegirFicheroPdf.h"
#include "printing/ui/IconosImpresion.h"
#include "sheet/Twips.h"

#include <QListWidget>

namespace {

// The role that holds each item's key; the PDF item's key is kClavePdf, which tells it apart from
// the printers.
constexpr int kClave = Qt::UserRole;

QFont arial(double puntos)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    return f;
}

} // namespace

frmSeleccionarImpresora::frmSeleccionarImpresora(QWidget *parent, EstadoImpresoras *estado)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_estado(estado ? *estado : EstadoImpresoras::programa())
{
    setObjectName(QStringLiteral("frmSeleccionarImpresora"));
    setWindowTitle(QStringLiteral("Imprimir"));
    setFont(arial(8.25));
    setFixedSize(Twips::px(6255), Twips::px(2835));

    lvwImpresoras = new QListWidget(this);
    lvwImpresoras->setAccessibleName(QStringLiteral("Impresoras"));
    lvwImpresoras->setObjectName(QStringLiteral("lvwImpresoras"));
    lvwImpresoras->setGeometry(Twips::rect(120, 120, 6015, 1455));
    lvwImpresoras->setViewMode(QListView::IconMode);
    lvwImpresoras->setIconSize(QSize(32, 32));
    lvwImpresoras->setGridSize(QSize(124, 72));
    lvwImpresoras->setMovement(QListView::Static);
    lvwImpresoras->setResizeMode(QListView::Adjust);
    lvwImpresoras->setWordWrap(true);
    lvwImpresoras->setTextElideMode(Qt::ElideMiddle);
    lvwImpresoras->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwImpresoras->setUniformItemSizes(true);
    // A double-click chooses with kBorrador, like the default button.
    connect(lvwImpresoras, &QListWidget::itemDoubleClicked, this, [this] { elegir(kBorrador); });

    const auto boton = [this](const QIcon &icono, const QString &texto, const char *nombre, int x) {
        auto *b = new BotonImagen(icono, texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(Twips::rect(x, 1740, 1215, 915));
        return b;
    };
    cmdBorrador = boton(IconosImpresion::borrador(), QStringLiteral("Modo &Borrador"), "cmdBorrador", 2160);
    cmdOficial = boton(IconosImpresion::oficial(), QStringLiteral("Zedidi &Oficial"), "cmdOficial", 3540);
    cmdCancelar = boton(IconosImpresion::cancelar(), QStringLiteral("&Cancelar"), "cmdCancelar", 4920);
    cmdBorrador->setDefault(true);
    connect(cmdBorrador, &QPushButton::clicked, this, [this] { elegir(kBorrador); });
    connect(cmdOficial, &QPushButton::clicked, this, [this] { elegir(kOficial); });
    // Esc reaches reject() as well.
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    ModoImpresion = kNinguno;
    // Each entry is an optional name; the whole list goes to ListaImpresoras::construir together
    // with the system default.
    const QList<std::optional<QString>> sistema = ImpresorasSistema::enOrden();
    m_sinImpresoras = sistema.isEmpty();
    if (m_sinImpresoras)
        Mensajes::mostrar(QStringLiteral("No existe ninguna impresora instalada"), Mensajes::Icono::Exclamacion);

    QListWidgetItem *seleccionado = nullptr;
    const QIcon impresora = IconosImpresion::impresora();
    const QIcon predeterminada = IconosImpresion::impresoraPredeterminada();
    for (const ListaImpresoras::Elemento &e : ListaImpresoras::construir(sistema, ImpresorasSistema::predeterminada())) {
        auto *item = new QListWidgetItem(e.predeterminada ? predeterminada : impresora, e.nombre, lvwImpresoras);
        item->setData(kClave, e.clave);
        item->setToolTip(e.nombre);
        // If the list marks more than one item as default, only the first is selected and named.
        if (e.predeterminada && !seleccionado) {
            seleccionado = item;
            m_predeterminada = e.nombre;
        }
    }
    auto *pdf = new QListWidgetItem(IconosImpresion::ficheroPdf(), QStringLiteral("Guardar como PDF…"), lvwImpresoras);
    pdf->setData(kClave, kClavePdf);
    pdf->setToolTip(QStringLiteral("Guardar las páginas en un fichero PDF en lugar de imprimirlas"));
    // With nothing to print on, the file is the only choice left.
    if (m_sinImpresoras)
        seleccionado = pdf;
    if (seleccionado) {
        lvwImpresoras->setCurrentItem(seleccionado);
        lvwImpresoras->scrollToItem(seleccionado);
    } else {
        // Otherwise the list would make its first item current on getting
        // the focus, drawn as if chosen while the buttons wait for a choice.
        lvwImpresoras->setCurrentIndex(QModelIndex());
    }
}

void frmSeleccionarImpresora::ocultarBorrador()
{
    cmdBorrador->hide();
}

void frmSeleccionarImpresora::elegir(int modo)
{
    // No printer selected: the buttons wait for one.
    const QList<QListWidgetItem *> seleccion = lvwImpresoras->selectedItems();
    if (seleccion.isEmpty())
        return;
    QListWidgetItem *item = seleccion.constFirst();
    if (item->data(kClave).toString() == kClavePdf) {
        const QString ruta = ElegirFicheroPdf::elegir(
            this, m_pdfSugerido.isEmpty() ? ElegirFicheroPdf::sugerenciaPorDefecto() : m_pdfSugerido);
        // A cancelled file question or a refused replacement leaves the dialog open with nothing
        // recorded.
        if (ruta.isEmpty())
            return;
        // m_predeterminada is the default printer's name, or empty when no item was marked.
        m_estado.elegirPdf(ruta, m_predeterminada);
    } else {
        // Printer items are recorded by their displayed text, not by their key.
        m_estado.elegirImpresora(item->text(), m_predeterminada);
    }
    // The mode is set before accept(), so the caller can read it once exec returns.
    ModoImpresion = modo;
    accept();
}
