/*
 * Builds the dialog that reports the check of a scanned page. It shows the file name, a summary
 * sentence, a two-column table with one row per box of the Revision and that box's state in
 * colour, and the advice from ComprobacionHoja::consejo, in bold unless every piece was read.
 * Everything is built in the constructor from the Revision passed in, and the dialog keeps no
 * reference to it. The table and the window are sized in advance so that every row and wrapped
 * line shows without scrolling.
 */
#include "frmComprobarHoja.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using Estado = ComprobacionHoja::Estado;

// Green for Leida and red for NoLeida. Amber is shared by OtraDeclaracion and Distinta. Grey is
// used for Vacia and for any value the switch does not name.
QColor colorEstado(Estado estado)
{
    switch (estado) {
    case Estado::Leida:
        return QColor(0, 120, 0);
    case Estado::NoLeida:
        return QColor(192, 0, 0);
    case Estado::OtraDeclaracion:
    case Estado::Distinta:
        return QColor(176, 96, 0);
    case Estado::Vacia:
        break;
    }
    return QColor(110, 110, 110);
}

QString resumen(const ComprobacionHoja::Revision &r, const QString &recibo)
{
    QString texto = QStringLiteral("Declaración con número de justificante %1: %2 de sus %3 nubes de puntos se han leído.")
                        .arg(recibo)
                        .arg(r.cuantas(Estado::Leida))
                        .arg(r.trozos);
    // Only a nonzero angle is mentioned, and its sign is dropped, so -2.5 appears as "2,5" where
    // the locale uses a decimal comma.
    if (r.inclinacion != 0) {
        texto += QStringLiteral(" La hoja estaba girada %1° y se ha enderezado antes de leerla.")
                     .arg(QLocale().toString(std::abs(r.inclinacion), 'f', 1));
    }
    return texto;
}

} // namespace

frmComprobarHoja::frmComprobarHoja(const ComprobacionHoja::Revision &resultado, const QString &fichero,
                                   const QString &recibo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmComprobarHoja"));
    setWindowTitle(QStringLiteral("Comprobar hoja impresa"));

    lblFichero = new QLabel(QStringLiteral("Hoja escaneada: %1").arg(QDir::toNativeSeparators(fichero)), this);
    lblFichero->setObjectName(QStringLiteral("lblFichero"));
    lblFichero->setToolTip(QDir::toNativeSeparators(QFileInfo(fichero).absoluteFilePath()));
    lblResumen = new QLabel(resumen(resultado, recibo), this);
    lblResumen->setObjectName(QStringLiteral("lblResumen"));
    lblResumen->setWordWrap(true);

    // The number of rows follows cajas.size(), while the summary and the bold advice compare the
    // read count with trozos.
    tblCajas = new QTableWidget(int(resultado.cajas.size()), 2, this);
    tblCajas->setAccessibleName(QStringLiteral("Cajas de la hoja"));
    tblCajas->setObjectName(QStringLiteral("tblCajas"));
    tblCajas->setHorizontalHeaderLabels({QStringLiteral("Nube de puntos"), QStringLiteral("Estado")});
    tblCajas->verticalHeader()->hide();
    tblCajas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCajas->setSelectionMode(QAbstractItemView::NoSelection);
    tblCajas->setFocusPolicy(Qt::NoFocus);
    for (int k = 0; k < resultado.cajas.size(); ++k) {
        // Boxes are numbered from 1 for the user, so the box at index 0 shows as "1".
        auto *caja = new QTableWidgetItem(QString::number(k + 1));
        caja->setTextAlignment(Qt::AlignCenter);
        tblCajas->setItem(k, 0, caja);
        auto *estado = new QTableWidgetItem(ComprobacionHoja::textoEstado(resultado.cajas.at(k)));
        estado->setForeground(colorEstado(resultado.cajas.at(k)));
        tblCajas->setItem(k, 1, estado);
    }
    tblCajas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tblCajas->horizontalHeader()->setStretchLastSection(true);
    tblCajas->setWordWrap(false);
    tblCajas->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font's line height plus 6 pixels, so the height summed below holds.
    tblCajas->verticalHeader()->setDefaultSectionSize(tblCajas->fontMetrics().height() + 6);
    // Every box in view at once, without a scroll bar.
    tblCajas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblCajas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is the header, the frame on top and bottom and 2 spare pixels, then each row. For
    // example, with 5 rows of 20 pixels, a 25-pixel header and a 1-pixel frame: 25 + 2 + 2 + 100 =
    // 129.
    int alto = tblCajas->horizontalHeader()->sizeHint().height() + 2 * tblCajas->frameWidth() + 2;
    for (int k = 0; k < tblCajas->rowCount(); ++k)
        alto += tblCajas->rowHeight(k);
    tblCajas->setMinimumHeight(alto);
    // The style may enlarge header and rows once polished: the table's own
    // size then still covers every row.
    tblCajas->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    lblConsejo = new QLabel(ComprobacionHoja::consejo(resultado), this);
    lblConsejo->setObjectName(QStringLiteral("lblConsejo"));
    lblConsejo->setWordWrap(true);
    // The advice turns bold whenever at least one piece was not read, so that it stands out.
    if (resultado.cuantas(Estado::Leida) != resultado.trozos) {
        QFont negrita = lblConsejo->font();
        negrita.setBold(true);
        lblConsejo->setFont(negrita);
    }

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    auto *columna = new QVBoxLayout(this);
    columna->addWidget(lblFichero);
    columna->addWidget(lblResumen);
    columna->addWidget(tblCajas);
    columna->addSpacing(6);
    columna->addWidget(lblConsejo);
    columna->addLayout(botones);
    setMinimumWidth(460);
    // Tall enough for every line of the wrapped texts at the width it opens
    // with: the guess made on showing falls short of a line at 150 % and 200 %.
    const int ancho = std::max(minimumWidth(), sizeHint().width());
    // heightForWidth counts the wrapped lines of the labels at that width, and the larger of it
    // and the size hint is taken.
    resize(ancho, std::max(sizeHint().height(), heightForWidth(ancho)));
}
