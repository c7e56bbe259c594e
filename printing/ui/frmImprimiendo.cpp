/*
 * Builds the modal progress window of a print or a PDF save: a title chosen by the destination, a
 * page line, a progress bar and a note asking the user to wait. The constructor sets a wait cursor
 * for the whole application and the destructor restores it, so each window pairs one set with one
 * restore. avanzar updates the page line and the bar; reject and closeEvent swallow Esc and every
 * close request from the user.
 */
#include "frmImprimiendo.h"

#include "base/Programa.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

frmImprimiendo::frmImprimiendo(Destino destino, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_destino(destino)
{
    setObjectName(QStringLiteral("frmImprimiendo"));
    setWindowTitle(Programa::TituloAplicacion());
    setWindowModality(Qt::ApplicationModal);

    lblTitulo = new QLabel(destino == Destino::FicheroPdf ? QStringLiteral("Guardando la declaración en PDF…")
                                                          : QStringLiteral("Imprimiendo la declaración…"),
                           this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    lblTitulo->setFont(negrita);
    lblPagina = new QLabel(textoPagina(destino, 0, 0), this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    barAvance = new QProgressBar(this);
    barAvance->setObjectName(QStringLiteral("barAvance"));
    barAvance->setAccessibleName(QStringLiteral("Páginas enviadas"));
    // A 0–0 range shows a busy bar until the first call to avanzar gives the real total.
    barAvance->setRange(0, 0);
    auto *nota = new QLabel(QStringLiteral("Espere a que termine: el número de justificante se guarda con la "
                                           "declaración al final."),
                            this);
    nota->setObjectName(QStringLiteral("lblEspere"));
    nota->setWordWrap(true);

    auto *capas = new QVBoxLayout(this);
    capas->addWidget(lblTitulo);
    capas->addWidget(lblPagina);
    capas->addWidget(barAvance);
    capas->addWidget(nota);
    setMinimumWidth(360);

    QApplication::setOverrideCursor(Qt::WaitCursor);
}

frmImprimiendo::~frmImprimiendo()
{
    QApplication::restoreOverrideCursor();
}

QString frmImprimiendo::textoPagina(Destino destino, int pagina, int total)
{
    // Page 0, or no total, means nothing is going out yet.
    if (pagina <= 0 || total <= 0)
        return QStringLiteral("Preparando las páginas…");
    return destino == Destino::FicheroPdf ? QStringLiteral("Guardando la página %1 de %2…").arg(pagina).arg(total)
                                          : QStringLiteral("Enviando la página %1 de %2 a la impresora…")
                                                .arg(pagina)
                                                .arg(total);
}

void frmImprimiendo::avanzar(int pagina, int total)
{
    lblPagina->setText(textoPagina(m_destino, pagina, total));
    barAvance->setRange(0, total);
    // The bar shows the pages already sent: while page 3 of 5 goes out it stands at 2 of 5.
    barAvance->setValue(pagina - 1);
}

void frmImprimiendo::reject()
{
}

void frmImprimiendo::closeEvent(QCloseEvent *evento)
{
    // Ignoring the event keeps the window open on any close request.
    evento->ignore();
}
