/*
 * Frameless splash dialog sized and laid out in twips, with three centred white labels and an
 * Aceptar button that accepts the dialog, over a background it paints itself. Start-up hides the
 * button and closes the dialog once the main window is built.
 */
#include "frmInicio.h"

#include "base/Programa.h"
#include "sheet/Twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
QFont arial(double puntos, bool negrita)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}
} // namespace

frmInicio::frmInicio(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmInicio"));
    // 7080 by 4380 twips; every geometry below goes through Twips too, so all positions stay in
    // one unit.
    setFixedSize(Twips::px(7080), Twips::px(4380));
    auto etiqueta = [this](const QString &texto, double y, double alto, const QFont &f) {
        auto *l = new QLabel(texto, this);
        // Each label spans the full 7080-twip width at height y, so centring its text centres it
        // on the dialog.
        l->setGeometry(Twips::rect(0, y, 7080, alto));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(f);
        // A palette, not a style sheet: the sheet style costs start-up time
        // for what one colour says as well.
        QPalette blanco = l->palette();
        blanco.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(blanco);
        return l;
    };
    lblZedidi = etiqueta(QStringLiteral("ZEDIDI 738"), 1200, 600, arial(18, true));
    lblZedidi->setObjectName(QStringLiteral("lblZedidi"));
    lblTitulo = etiqueta(QStringLiteral("Z.U.R.V. - Entregas de combustibles exentas"), 1900, 400, arial(11.25, true));
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblVersion = etiqueta(QStringLiteral("Versión ") + Programa::VersionPrograma(), 2450, 350, arial(9.75, false));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setGeometry(Twips::rect(240, 3780, 1215, 375));
    // As the default button it answers Enter when shown.
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void frmInicio::mostrarAceptar(bool visible)
{
    btnAceptar->setVisible(visible);
}

void frmInicio::paintEvent(QPaintEvent *)
{
    // Our own picture: evening sea around the islands.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cielo(0, 0, 0, height());
    cielo.setColorAt(0, QColor(10, 40, 100));
    cielo.setColorAt(0.6, QColor(30, 90, 160));
    cielo.setColorAt(1, QColor(10, 60, 90));
    p.fillRect(rect(), cielo);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 190, 60, 200));
    // A sun with a 26-pixel radius at 82% across and 22% down, partly transparent (alpha 200).
    p.drawEllipse(QPointF(width() * 0.82, height() * 0.22), 26, 26);
    QPainterPath islas;
    const double base = height() * 0.86;
    // The path starts and ends on the bottom edge, so the filled shape closes below the two curved
    // ridges, which meet at 42% of the width.
    islas.moveTo(0, height());
    islas.lineTo(0, base);
    islas.cubicTo(width() * 0.15, base - 40, width() * 0.3, base - 10, width() * 0.42, base);
    islas.cubicTo(width() * 0.55, base - 55, width() * 0.7, base - 20, width(), base + 5);
    islas.lineTo(width(), height());
    p.setBrush(QColor(20, 80, 50));
    p.drawPath(islas);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // Shrunk by one pixel so the 1-pixel pen stays inside the widget; this line is the only edge a
    // frameless window has.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
