/*
 * Modal dialog shown after the submission file is written. It shows the file's name and path in
 * read-only fields, the instructions, the portal's public address as a clickable link, a print
 * checkbox and the two buttons. The caller reads the public flags `cancelado` and `imprime` after
 * exec. "Continuar" clears `cancelado` before accepting, and every other way out goes through
 * reject, which sets it. The link's icon and text are watched by this dialog's event filter, which
 * opens the browser on a left-button release.
 */
#include "frmPresentacionTelematica.h"

#include "sheet/Twips.h"
#include "submission/portal/PortalWeb.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label is parented to `padre`, so the dialog owns it. Bold is optional.
QLabel *etiqueta(const QString &texto, QWidget *padre, bool negrita = false)
{
    auto *l = new QLabel(texto, padre);
    // The runs of blanks lay out the lines; rich text would fold them.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (negrita) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A read-only field painted with the window colour, so it reads as display and not input.
QLineEdit *campoGris(const QString &texto, QWidget *padre)
{
    auto *e = new QLineEdit(texto, padre);
    e->setReadOnly(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    // Puts the cursor at the start, so a long path shows its beginning.
    e->setCursorPosition(0);
    return e;
}

} // namespace

const QString &frmPresentacionTelematica::textoLabel0()
{
    // Each text is a static built on first use and returned by reference.
    static const QString t = QStringLiteral(
        "  Se  ha  generado  el  fichero  necesario  para   realizar  la  presentación  telemática  de  la      "
        "declaración por Internet.");
    return t;
}

const QString &frmPresentacionTelematica::textoLabel3()
{
    static const QString t = QStringLiteral(
        "  A continuación se iniciará la comunicación con el portal  web de la  Sede  electrónica de la     Agencia  "
        "Tributaria  Velmorana para completar el proceso de pago  (si  procede) y presentación    oficial  de  su  "
        "declaración  por  vía  telemática.");
    return t;
}

const QString &frmPresentacionTelematica::textoLabel5()
{
    static const QString t = QStringLiteral("  UNA  CONEXIÓN  A  INTERNET CORRECTAMENTE CONFIGURADA  Y ACTIVA. ");
    return t;
}

const QString &frmPresentacionTelematica::textoLabel6()
{
    static const QString t = QStringLiteral(
        "  Durante el proceso de presentación telemática se le pedirá  que localice en su ordenador el     fichero "
        "con los datos de la declaración a presentar. Deberá seleccionar  el  fichero  indicado    en el punto "
        "anterior.");
    return t;
}

const QString &frmPresentacionTelematica::textoLabel7()
{
    static const QString t = QStringLiteral(
        "  En  caso  de  producirse  algún  error durante el proceso de presentación telemática, podrá     completar  "
        "posteriormente  el  proceso  de  pago  (si  procede)  y presentación oficial de  la     declaración por vía "
        "telemática, utilizando  la  opción contemplada a  tal  efecto en  el  portal     web  de  la  Sede  "
        "electrónica  de  la  Agencia  Tributaria  Velmorana y seleccionando, cuando     así se le indique el "
        "fichero con los datos de la autoliquidación.");
    return t;
}

const QString &frmPresentacionTelematica::textoLabel9()
{
    static const QString t = QStringLiteral(
        "  Para  obtener  más  información,  acceda  al  portal  web  de  la Sede  electrónica  de  la         "
        "Agencia Tributaria Velmorana:");
    return t;
}

frmPresentacionTelematica::frmPresentacionTelematica(const QString &nombreFichero, const QString &rutaFichero,
                                                     const QString &direccionPublica, QWidget *parent)
    : QDialog(parent)
    , m_direccionPublica(direccionPublica)
{
    setWindowTitle(QStringLiteral("Conexión portal web"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Sizes are written in the units Twips::px takes.
    resize(Twips::px(9030), Twips::px(7395));

    auto *columna = new QVBoxLayout(this);
    columna->addWidget(etiqueta(textoLabel0(), this));

    auto *fichero = new QHBoxLayout;
    auto *label1 = etiqueta(QStringLiteral("  Nombre del fichero:"), this);
    // The caption stays on one line, and stretch factor 1 gives the field the rest of the row.
    label1->setWordWrap(false);
    fichero->addWidget(label1);
    edtNombreFichero = campoGris(nombreFichero, this);
    label1->setBuddy(edtNombreFichero);
    edtNombreFichero->setObjectName(QStringLiteral("edtNombreFichero"));
    fichero->addWidget(edtNombreFichero, 1);
    columna->addLayout(fichero);

    auto *ruta = new QHBoxLayout;
    auto *label2 = etiqueta(QStringLiteral("  Ruta:"), this);
    label2->setWordWrap(false);
    ruta->addWidget(label2);
    edtRutaFichero = campoGris(rutaFichero, this);
    label2->setBuddy(edtRutaFichero);
    edtRutaFichero->setObjectName(QStringLiteral("edtRutaFichero"));
    ruta->addWidget(edtRutaFichero, 1);
    columna->addLayout(ruta);

    columna->addWidget(etiqueta(textoLabel3(), this));
    auto *label4 = etiqueta(QStringLiteral("ES  IMPRESCINDIBLE QUE DISPONGA DE"), this, true);
    // Right-aligned, as a lead-in to the bold line that follows.
    label4->setAlignment(Qt::AlignRight);
    columna->addWidget(label4);
    columna->addWidget(etiqueta(textoLabel5(), this, true));
    columna->addWidget(etiqueta(textoLabel6(), this));
    columna->addWidget(etiqueta(textoLabel7(), this));
    columna->addWidget(etiqueta(textoLabel9(), this));

    auto *enlace = new QHBoxLayout;
    imgPresTel = new QLabel(this);
    imgPresTel->setObjectName(QStringLiteral("imgPresTel"));
    // Uses the theme's "applications-internet" icon, falling back to "web-browser". With neither
    // icon available the pixmap is empty, but the address text still acts as the link.
    imgPresTel->setPixmap(QIcon::fromTheme(QStringLiteral("applications-internet"),
                                           QIcon::fromTheme(QStringLiteral("web-browser")))
                              .pixmap(16, 16));
    lblPresTel = new QLabel(direccionPublica, this);
    lblPresTel->setObjectName(QStringLiteral("lblPresTel"));
    // PlainText shows the address as text rather than as a rich-text link. Clicks are handled by
    // eventFilter.
    lblPresTel->setTextFormat(Qt::PlainText);
    QFont subrayada = lblPresTel->font();
    subrayada.setUnderline(true);
    lblPresTel->setFont(subrayada);
    QPalette azul = lblPresTel->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblPresTel->setPalette(azul);
    // Both the icon and the text get the hand cursor and this dialog as their event filter.
    for (QLabel *l : {imgPresTel, lblPresTel}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    // Indents the link row.
    enlace->addSpacing(Twips::px(600));
    enlace->addWidget(imgPresTel);
    enlace->addWidget(lblPresTel);
    enlace->addStretch(1);
    columna->addLayout(enlace);

    chkImprimir = new QCheckBox(QStringLiteral("Imprimir una copia de la declaración"), this);
    // `imprime` follows every toggle. It starts false because the box starts unticked.
    connect(chkImprimir, &QCheckBox::toggled, this, [this](bool marcada) { imprime = marcada; });
    columna->addWidget(chkImprimir);

    auto *botones = new QHBoxLayout;
    cmbContinuar = new QPushButton(QStringLiteral("&Continuar"), this);
    cmbCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    // Enter continues to the portal.
    cmbContinuar->setDefault(true);
    botones->addStretch(1);
    botones->addWidget(cmbContinuar);
    botones->addWidget(cmbCancelar);
    botones->addStretch(1);
    columna->addStretch(1);
    columna->addLayout(botones);

    connect(cmbContinuar, &QPushButton::clicked, this, [this] {
        // Cleared before accept so the caller reads false, even after an earlier reject on the
        // same dialog.
        cancelado = false;
        accept();
    });
    // Goes through the overridden reject, so the button, Esc and the close box all set
    // `cancelado`.
    connect(cmbCancelar, &QPushButton::clicked, this, &frmPresentacionTelematica::reject);
}

// Esc and the close box land here as well as the button: leaving the dialog
// any way but "Continuar" must not hand the file to the portal.
void frmPresentacionTelematica::reject()
{
    // Set before the base reject so the flag is in place when exec returns.
    cancelado = true;
    QDialog::reject();
}

bool frmPresentacionTelematica::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only a release over the icon or the address counts, so a press alone opens nothing.
    if ((objeto == imgPresTel || objeto == lblPresTel) && evento->type() == QEvent::MouseButtonRelease) {
        const auto *raton = static_cast<QMouseEvent *>(evento);
        // Returning true consumes a left click. Other buttons and events fall through to QDialog.
        if (raton->button() == Qt::LeftButton) {
            PortalWeb::AbrirEnNavegador(m_direccionPublica);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
