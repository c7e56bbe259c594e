#include "frmSeleccionarDeclaracion.h"

#include "app/Mensajes.h"
#include "sheet/Twips.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kColumnas = 7;
// The list's width in the original layout, in twips.
constexpr int kAnchoOriginal = 9375;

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
    static const char *const titulos[] = {"Abrir declaración", "Eliminar declaración", "Copiar declaración desde..."};
    static const char *const botones[] = {"&Abrir", "&Eliminar", "C&opiar"};
    setWindowTitle(QString::fromUtf8(titulos[int(modo)]));
    setFont(arial(8.25));

    lvwDeclaraciones = new QTreeWidget(this);
    lvwDeclaraciones->setAccessibleName(QStringLiteral("Declaraciones guardadas"));
    lvwDeclaraciones->setObjectName(QStringLiteral("lvwDeclaraciones"));
    lvwDeclaraciones->setRootIsDecorated(false);
    lvwDeclaraciones->setUniformRowHeights(true);
    lvwDeclaraciones->setAllColumnsShowFocus(true);
    lvwDeclaraciones->setColumnCount(kColumnas);
    lvwDeclaraciones->setHeaderLabels({QStringLiteral("N.I.F."), QStringLiteral("Apellidos y Nombre"),
                                       QStringLiteral("Ejercicio"), QStringLiteral("Autoliquidación"),
                                       QStringLiteral("Impresión"), QString(), QString()});
    // Before any column is sized or hidden: turned off afterwards, it gives the
    // hidden last column its old width back and the list scrolls sideways.
    lvwDeclaraciones->header()->setStretchLastSection(false);
    // The name column is as wide as in a list of 9375 twips, but the columns
    // add up to more than that: the list and the dialog grow to show them all
    // beside the vertical scroll bar, and the buttons stay centred below.
    const int anchos[] = {1200, kAnchoOriginal - 3115, 1000, 900, 900};
    int anchoLista = 2 * lvwDeclaraciones->frameWidth()
        + lvwDeclaraciones->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvwDeclaraciones);
    for (int c = 0; c < 5; ++c) {
        lvwDeclaraciones->setColumnWidth(c, Twips::px(anchos[c]));
        anchoLista += Twips::px(anchos[c]);
    }
    anchoLista = std::max(anchoLista, Twips::px(kAnchoOriginal));
    const int desplazamiento = (anchoLista - Twips::px(kAnchoOriginal)) / 2;
    setFixedSize(anchoLista, Twips::px(4950));
    lvwDeclaraciones->setGeometry(0, 0, anchoLista, Twips::px(4095));
    lvwDeclaraciones->setColumnHidden(5, true);
    lvwDeclaraciones->setColumnHidden(6, true);
    QHeaderView *cabecera = lvwDeclaraciones->header();
    cabecera->setSectionsClickable(true);
    cabecera->setSortIndicatorShown(true);
    connect(cabecera, &QHeaderView::sectionClicked, this, [this](int logico) { ordenarPorColumna(logico + 1); });
    connect(lvwDeclaraciones, &QTreeWidget::itemDoubleClicked, this, [this] { seleccionar(); });

    cmdSeleccionar = new QPushButton(QString::fromUtf8(botones[int(modo)]), this);
    cmdSeleccionar->setObjectName(QStringLiteral("cmdSeleccionar"));
    cmdSeleccionar->setGeometry(Twips::rect(2925, 4380, 1455, 375).translated(desplazamiento, 0));
    cmdSeleccionar->setDefault(true);
    connect(cmdSeleccionar, &QPushButton::clicked, this, [this] { seleccionar(); });
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(Twips::rect(5025, 4380, 1455, 375).translated(desplazamiento, 0));
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    for (const DeclaracionGuardada &d : declaraciones) {
        const DeclarationHeader &h = d.cabecera;
        Fila f;
        f.numero = d.numero;
        f.textos = {h.NIF.trimmed(), h.Nombre.trimmed(), h.Ejercicio.trimmed(), d.autoliquidacion(),
                    d.impresa() ? QStringLiteral("Emitida") : QString(), h.FechaImpresion, h.NumeroJustificante};
        m_filas.append(f);
    }
    if (!m_filas.isEmpty()) {
        ordenarPorColumna(1);
        const auto preseleccion = std::find_if(m_filas.cbegin(), m_filas.cend(),
                                               [idDeclaracion](const Fila &f) { return f.numero == idDeclaracion; });
        const int fila = idDeclaracion == 0 ? 0
            : preseleccion == m_filas.cend() ? -1
                                             : int(preseleccion - m_filas.cbegin());
        if (fila >= 0)
            lvwDeclaraciones->setCurrentItem(lvwDeclaraciones->topLevelItem(fila));
    }
    IdDeclaracion = 0;
}

bool frmSeleccionarDeclaracion::vacia() const
{
    return m_filas.isEmpty();
}

int frmSeleccionarDeclaracion::elegir(QWidget *parent, Modo modo, const QList<DeclaracionGuardada> &declaraciones,
                                      int idDeclaracion)
{
    frmSeleccionarDeclaracion picker(modo, declaraciones, idDeclaracion, parent);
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
    m_ascendente = columna == m_ultimaColumna ? !m_ascendente : true;
    static const QList<QList<int>> pasadas = {
        {7, 6, 5, 4, 3, 2, 1}, {7, 6, 5, 4, 3, 2}, {4, 2, 3}, {3, 2, 4}, {2, 2, 5},
    };
    for (int c : pasadas.at(columna - 1)) {
        const bool asc = m_ascendente;
        std::stable_sort(m_filas.begin(), m_filas.end(), [c, asc](const Fila &a, const Fila &b) {
            const int r = QString::compare(a.textos.at(c - 1), b.textos.at(c - 1), Qt::CaseInsensitive);
            return asc ? r < 0 : r > 0;
        });
    }
    m_ultimaColumna = columna;
    lvwDeclaraciones->header()->setSortIndicator(columna - 1, m_ascendente ? Qt::AscendingOrder : Qt::DescendingOrder);
    llenar();
}

void frmSeleccionarDeclaracion::llenar()
{
    const QTreeWidgetItem *actual = lvwDeclaraciones->currentItem();
    const int elegido = actual ? actual->data(0, Qt::UserRole).toInt() : -1;
    lvwDeclaraciones->clear();
    for (const Fila &f : std::as_const(m_filas)) {
        auto *item = new QTreeWidgetItem(f.textos);
        item->setData(0, Qt::UserRole, f.numero);
        for (int c = 2; c < kColumnas; ++c)
            item->setTextAlignment(c, Qt::AlignCenter);
        lvwDeclaraciones->addTopLevelItem(item);
        if (f.numero == elegido)
            lvwDeclaraciones->setCurrentItem(item);
    }
}

QList<int> frmSeleccionarDeclaracion::orden() const
{
    QList<int> numeros;
    for (const Fila &f : m_filas)
        numeros << f.numero;
    return numeros;
}

bool frmSeleccionarDeclaracion::confirmarImpresa(const Fila &f) const
{
    if (m_modo == Modo::Copiar || f.textos.at(4).isEmpty())
        return true;
    const QString cr = QStringLiteral("\r");
    const QString tab = QStringLiteral("\t");
    const QString texto = QStringLiteral("La declaración seleccionada ya ha sido impresa y/o ") + cr
        + QStringLiteral("generado el fichero para la presentación telemática.") + cr + cr
        + QStringLiteral("     N.I.F.: ") + tab + f.textos.at(0) + cr + QStringLiteral("     Nombre: ") + tab
        + f.textos.at(1) + cr + QStringLiteral("     Fec.Impresión: ") + tab + f.textos.at(5) + cr
        + QStringLiteral("     Nº Justificante: ") + tab + f.textos.at(6) + cr + cr
        + QStringLiteral("                       ¿Continuar con la operación?");
    return Mensajes::mostrar(Mensajes::Mensaje{texto, QStringLiteral("Aviso"), Mensajes::Icono::Pregunta,
                                               Mensajes::Botones::SiNo, Mensajes::Respuesta::No})
        == Mensajes::Respuesta::Si;
}

void frmSeleccionarDeclaracion::seleccionar()
{
    // Nothing chosen: the button waits for a line.
    QTreeWidgetItem *item = lvwDeclaraciones->currentItem();
    if (!item)
        return;
    const int indice = lvwDeclaraciones->indexOfTopLevelItem(item);
    if (!confirmarImpresa(m_filas.at(indice)))
        return;
    IdDeclaracion = m_filas.at(indice).numero;
    accept();
}
