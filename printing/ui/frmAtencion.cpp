/*
 * Builds the reminder dialog shown after printing. Its fixed geometry is given in twips and
 * converted to pixels by Twips. It holds two frames with red captions, each with wrapped Arial
 * text, and an Aceptar button that accepts the dialog. avisarPdf can later add a third frame below
 * them with the PDF path and the advice to print at actual size; it moves the button down and
 * grows the fixed size by the same height.
 */
#include "frmAtencion.h"

#include "sheet/Twips.h"

#include <QDir>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The sans-serif style hint lets Qt pick a similar font where the named family is missing.
QFont letra(const QString &familia, double puntos, bool negrita = false)
{
    QFont f(familia);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

QFont arial(double puntos, bool negrita = false)
{
    return letra(QStringLiteral("Arial"), puntos, negrita);
}

// A frame whose caption is dark red and bold; what it holds keeps the
// dialog's own font and colour.
QGroupBox *marco(QWidget *padre, const QString &titulo, const char *nombre, const QRect &sitio)
{
    auto *g = new QGroupBox(titulo, padre);
    g->setObjectName(QLatin1String(nombre));
    g->setGeometry(sitio);
    g->setFont(arial(9, true));
    QPalette colores = g->palette();
    // Only the group box's palette changes here; because child widgets inherit the palette,
    // texto() has to set the labels' text colour back.
    colores.setColor(QPalette::WindowText, QColor(192, 0, 0));
    g->setPalette(colores);
    return g;
}

QLabel *texto(QGroupBox *marco, const QString &contenido, const char *nombre, const QRect &sitio)
{
    auto *l = new QLabel(contenido, marco);
    l->setObjectName(QLatin1String(nombre));
    l->setGeometry(sitio);
    l->setFont(arial(8.25));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette colores = l->palette();
    // The colour comes from the frame's parent, the dialog, which undoes the red the frame passes
    // down to its children.
    colores.setColor(QPalette::WindowText, marco->parentWidget()->palette().color(QPalette::WindowText));
    l->setPalette(colores);
    return l;
}

} // namespace

frmAtencion::frmAtencion(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAtencion"));
    setWindowTitle(QStringLiteral("ATENCIÓN"));
    setFont(arial(8.25));
    // The size is 6150 × 3585 twips, and setFixedSize keeps the user from resizing the dialog.
    setFixedSize(Twips::px(6150), Twips::px(3585));

    fraImportante = marco(this, QStringLiteral(" IMPORTANTE: "), "fraImportante", Twips::rect(120, 60, 5910, 2010));
    lblCodigoPuntos = texto(fraImportante,
                            QStringLiteral("Compruebe que el código de puntos aparece impreso de forma clara en la "
                                           "parte superior derecha de la declaración. Este código es muy importante "
                                           "para agilizar el tratamiento de la misma."),
                            "lblCodigoPuntos", Twips::rect(180, 330, 5550, 780));
    lblCorregir = texto(fraImportante,
                        QStringLiteral("Si necesita corregir la declaración una vez impresa, no lo haga sobre el "
                                       "papel. Haga las modificaciones en el programa y vuelva a imprimirla."),
                        "lblCorregir", Twips::rect(180, 1170, 5550, 720));

    fraNoOlvide = marco(this, QStringLiteral(" NO OLVIDE: "), "fraNoOlvide", Twips::rect(120, 2130, 5910, 735));
    lblGuion = texto(fraNoOlvide, QStringLiteral("-"), "lblGuion", Twips::rect(180, 360, 180, 255));
    lblFirmar = texto(fraNoOlvide, QStringLiteral("Firmar declaración"), "lblFirmar", Twips::rect(420, 360, 5310, 255));

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setFont(letra(QStringLiteral("MS Sans Serif"), 8.25));
    cmdAceptar->setGeometry(Twips::rect(2468, 3030, 1215, 405));
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

QString frmAtencion::textoPdf(const QString &ruta)
{
    // %1 is the path with native separators, for example backslashes on Windows.
    return QStringLiteral("La declaración se ha guardado en el fichero \"%1\". Imprímalo a tamaño real (100 %, sin "
                          "\"Ajustar a la página\") en una impresora de 300 ppp o más: reducido o a menos "
                          "resolución, la nube de puntos no se podrá leer.")
        .arg(QDir::toNativeSeparators(ruta));
}

void frmAtencion::avisarPdf(const QString &ruta)
{
    // A second call does nothing: the frame and its text keep the first path.
    if (fraPdf)
        return;
    // Twips added below the existing content. The frame takes 60 less (1200, from 2940 to 4140)
    // and the label 420 less; the button, pushed from 3030 to 4290, still sits below the frame.
    constexpr int alto = 1260;
    fraPdf = marco(this, QStringLiteral(" FICHERO PDF: "), "fraPdf", Twips::rect(120, 2940, 5910, alto - 60));
    lblPdf = texto(fraPdf, textoPdf(ruta), "lblPdf", Twips::rect(180, 300, 5550, alto - 420));
    fraPdf->show();
    // The button and the dialog grow by the same amount, so the button keeps its distance from the
    // bottom edge.
    cmdAceptar->move(cmdAceptar->x(), cmdAceptar->y() + Twips::px(alto));
    setFixedSize(width(), height() + Twips::px(alto));
}
