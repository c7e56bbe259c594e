/*
 * Builds the first sheet's widgets and paints its fixed artwork, all laid out in twips and
 * converted through Twips. construirCabecera and construirSeccionEntregas create labels, fields,
 * check boxes and lists as children of the sheet and store them in its member pointers. They make
 * the sheet the event filter of the input widgets, so the sheet's eventFilter receives their
 * events. pintar draws the emblem, the section bands, the frames and the row separators on the
 * painter it is given.
 */
#include "DisenoHoja1.h"

#include "base/NombresControles.h"
#include "sheet/Twips.h"
#include "sheet/VectorEntregas.h"
#include "sheet/frmHoja1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace {

// setEditable() builds the drop-down list's popup at once (the style asks
// for it while the box is not editable yet); a line edit given directly
// leaves the popup to the first time the list drops down.
void hacerEditable(QComboBox *lista)
{
    auto *editor = new QLineEdit(lista);
    // The editor takes the list's palette, so the editable box keeps the list's colours.
    editor->setPalette(lista->palette());
    // Handing over this editor is what makes the list editable without calling setEditable().
    lista->setLineEdit(editor);
}

} // namespace

// Sizes are in points and may be fractional, such as 9.75 or 32.25 below.
QFont DisenoHoja1::arial(double puntos, bool negrita)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

void DisenoHoja1::construirCabecera(frmHoja1 &hoja)
{
    // Labels taller than 400 twips wrap: the 600-high note in section 1 does, while the 330-high
    // titles stay on one line.
    auto etiqueta = [&hoja](const QString &texto, double x, double y, double w, double h, const QFont &f,
                           Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *l = new QLabel(texto, &hoja);
        l->setGeometry(Twips::rect(x, y, w, h));
        l->setFont(f);
        l->setAlignment(a);
        l->setWordWrap(h > 400);
        return l;
    };
    // Each field gets a character limit, the given horizontal alignment always centred vertically,
    // and the sheet as event filter. pintarFondo is called with true here, and again with false
    // for the read-only fields further on.
    auto texto = [&hoja](const QString &nombre, double x, double y, double w, double h, int limite,
                        Qt::Alignment a = Qt::AlignLeft) {
        auto *e = new QLineEdit(&hoja);
        e->setObjectName(nombre);
        e->setGeometry(Twips::rect(x, y, w, h));
        e->setMaxLength(limite);
        e->setAlignment(a | Qt::AlignVCenter);
        e->installEventFilter(&hoja);
        frmHoja1::pintarFondo(e, true);
        return e;
    };
    // Typed text is never added as a new item (NoInsert), and each list is made editable before it
    // is placed.
    auto lista = [&hoja](const QString &nombre, double x, double y, double w, double h) {
        auto *c = new QComboBox(&hoja);
        c->setObjectName(nombre);
        hacerEditable(c);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(Twips::rect(x, y, w, h));
        c->installEventFilter(&hoja);
        frmHoja1::pintarFondo(c, true);
        return c;
    };

    // Title block.
    etiqueta(QStringLiteral("DECLARACIÓN ENTREGAS DE COMBUSTIBLES EXENTAS"), 1800, 240, 7600, 330, arial(12, true),
             Qt::AlignCenter);
    etiqueta(QStringLiteral("ARBITRIO SOBRE IMPORTACIONES Y ENTREGAS"), 1800, 600, 7600, 270, arial(9.75, true),
             Qt::AlignCenter);
    etiqueta(QStringLiteral("DE MERCANCÍAS EN LAS ISLAS VELMORA"), 1800, 870, 7600, 270, arial(9.75, true),
             Qt::AlignCenter);
    // The form number box: caption on top and the number in 32.25-point bold below, inside the
    // frame that pintar draws at 9720, 120.
    etiqueta(QStringLiteral("Zedidi"), 9720, 180, 1800, 330, arial(12, true), Qt::AlignCenter);
    etiqueta(QStringLiteral("738"), 9720, 480, 1800, 720, arial(32.25, true), Qt::AlignCenter);

    // Each label is set as the buddy of the field under it, which ties the painted-looking caption
    // to that field.
    auto *rotuloAdministracion = etiqueta(QStringLiteral("Administración Tributaria de"), 105, 1380, 2535, 240, arial(8));
    hoja.cmbAdministracion = lista(NombresControles::cmbAdministracion, 105, 1620, 2535, 345);
    rotuloAdministracion->setBuddy(hoja.cmbAdministracion);
    etiqueta(QStringLiteral("Código"), 2685, 1380, 1155, 240, arial(8));
    hoja.edtCodigoAdministracion = texto(NombresControles::edtCodigoAdministracion, 2685, 1620, 1155, 315, 5,
                                         Qt::AlignHCenter);
    // Read-only and focused only by a click, so Tab passes over the administration code.
    hoja.edtCodigoAdministracion->setReadOnly(true);
    hoja.edtCodigoAdministracion->setFocusPolicy(Qt::ClickFocus);
    frmHoja1::pintarFondo(hoja.edtCodigoAdministracion, false);

    // Section 1.
    etiqueta(QStringLiteral("EJERCICIO________"), 105, 2520, 1590, 330, arial(9, true));
    // Same treatment as the code field, but in bold: not editable and out of the Tab order.
    hoja.edtEjercicio = texto(NombresControles::edtEjercicio, 1695, 2520, 1170, 330, 13, Qt::AlignHCenter);
    hoja.edtEjercicio->setFont(arial(9, true));
    hoja.edtEjercicio->setReadOnly(true);
    hoja.edtEjercicio->setFocusPolicy(Qt::ClickFocus);
    frmHoja1::pintarFondo(hoja.edtEjercicio, false);

    etiqueta(QStringLiteral("DECLARACIÓN COMPLEMENTARIA  _______________________"), 105, 2925, 5085, 270, arial(9, true));
    etiqueta(QStringLiteral("DECLARACIÓN SUSTITUTIVA  ____________________________"), 105, 3195, 5085, 270, arial(9, true));
    hoja.chkComplementaria = new QCheckBox(&hoja);
    hoja.chkComplementaria->setObjectName(NombresControles::chkComplementaria);
    hoja.chkComplementaria->setGeometry(Twips::rect(5190, 2955, 255, 240));
    hoja.chkSustitutiva = new QCheckBox(&hoja);
    hoja.chkSustitutiva->setObjectName(NombresControles::chkSustitutiva);
    hoja.chkSustitutiva->setGeometry(Twips::rect(5190, 3225, 255, 240));
    // The boxes share the sheet's event filter with the text fields.
    for (QCheckBox *casilla : {hoja.chkComplementaria, hoja.chkSustitutiva})
        casilla->installEventFilter(&hoja);
    etiqueta(QStringLiteral("Si esta declaración es sustitutiva de otra declaración anterior correspondiente al mismo "
                            "concepto, ejercicio y período consigne a continuación el número de justificante de la "
                            "declaración anterior."),
             105, 3540, 5340, 600, arial(8));
    etiqueta(QStringLiteral("N.º DE JUSTIFICANTE_______________________"), 105, 4215, 3825, 330, arial(9, true));
    hoja.edtJustifComp = texto(NombresControles::edtJustifComp, 3930, 4215, 1485, 330, 13);

    // A large green caption over the right half of section 1; it starts hidden.
    hoja.lblPRE = etiqueta(QStringLiteral("PRE"), 6600, 2300, 4500, 2000, arial(72, true), Qt::AlignCenter);
    hoja.lblPRE->setStyleSheet(QStringLiteral("color: rgb(0, 96, 0);"));
    hoja.lblPRE->hide();

    // Section 2.
    const QFont rotulo = arial(8);
    auto *rotuloNIF = etiqueta(QStringLiteral("N.I.F."), 120, 5325, 1215, 240, rotulo);
    // The limits match the header record's widths: NIF 9, Nombre 75, ViaPublica 50, Numero 5,
    // Telefono 15 and so on.
    hoja.edtNIF = texto(NombresControles::edtNIF, 120, 5565, 1215, 345, 9, Qt::AlignHCenter);
    rotuloNIF->setBuddy(hoja.edtNIF);
    auto *rotuloNombre = etiqueta(QStringLiteral("Apellidos y nombre / Razón social"), 1380, 5325, 9975, 240, rotulo);
    hoja.edtNombre = texto(NombresControles::edtNombre, 1380, 5565, 9975, 345, 75);
    rotuloNombre->setBuddy(hoja.edtNombre);

    auto *rotuloSigla = etiqueta(QStringLiteral("Tipo de vía"), 120, 5925, 1575, 225, rotulo);
    hoja.cmbSigla = lista(NombresControles::cmbSigla, 120, 6150, 1575, 345);
    rotuloSigla->setBuddy(hoja.cmbSigla);
    auto *rotuloViaPublica = etiqueta(QStringLiteral("Nombre de la vía pública"), 1740, 5925, 5295, 225, rotulo);
    hoja.edtViaPublica = texto(NombresControles::edtViaPublica, 1740, 6165, 5295, 345, 50);
    rotuloViaPublica->setBuddy(hoja.edtViaPublica);
    auto *rotuloNumero = etiqueta(QStringLiteral("Número"), 7080, 5925, 675, 225, rotulo);
    hoja.edtNumero = texto(NombresControles::edtNumero, 7080, 6165, 675, 345, 5, Qt::AlignHCenter);
    rotuloNumero->setBuddy(hoja.edtNumero);
    auto *rotuloEscalera = etiqueta(QStringLiteral("Esc."), 7800, 5925, 495, 225, rotulo);
    hoja.edtEscalera = texto(NombresControles::edtEscalera, 7800, 6165, 495, 345, 2, Qt::AlignHCenter);
    rotuloEscalera->setBuddy(hoja.edtEscalera);
    auto *rotuloPiso = etiqueta(QStringLiteral("Piso"), 8340, 5925, 495, 225, rotulo);
    hoja.edtPiso = texto(NombresControles::edtPiso, 8340, 6165, 495, 345, 2, Qt::AlignHCenter);
    rotuloPiso->setBuddy(hoja.edtPiso);
    auto *rotuloPuerta = etiqueta(QStringLiteral("Puerta"), 8880, 5925, 675, 225, rotulo);
    hoja.edtPuerta = texto(NombresControles::edtPuerta, 8880, 6165, 675, 345, 4, Qt::AlignHCenter);
    rotuloPuerta->setBuddy(hoja.edtPuerta);
    auto *rotuloTelefono = etiqueta(QStringLiteral("Teléfono"), 9600, 5925, 1755, 225, rotulo);
    hoja.edtTelefono = texto(NombresControles::edtTelefono, 9600, 6165, 1755, 345, 15);
    rotuloTelefono->setBuddy(hoja.edtTelefono);

    auto *rotuloProvincia = etiqueta(QStringLiteral("Provincia"), 120, 6540, 3180, 225, rotulo);
    hoja.cmbProvincia = lista(NombresControles::cmbProvincia, 120, 6765, 3180, 345);
    rotuloProvincia->setBuddy(hoja.cmbProvincia);
    auto *rotuloMunicipio = etiqueta(QStringLiteral("Municipio"), 3360, 6540, 5040, 225, rotulo);
    hoja.cmbMunicipio = lista(NombresControles::cmbMunicipio, 3360, 6765, 5040, 345);
    rotuloMunicipio->setBuddy(hoja.cmbMunicipio);
    auto *rotuloCodigoPostal = etiqueta(QStringLiteral("Código postal"), 8460, 6540, 1095, 225, rotulo);
    hoja.edtCodigoPostal = texto(NombresControles::edtCodigoPostal, 8460, 6765, 1095, 345, 5, Qt::AlignHCenter);
    rotuloCodigoPostal->setBuddy(hoja.edtCodigoPostal);
    auto *rotuloFax = etiqueta(QStringLiteral("Fax"), 9600, 6540, 1755, 225, rotulo);
    hoja.edtFax = texto(NombresControles::edtFax, 9600, 6765, 1755, 345, 15);
    rotuloFax->setBuddy(hoja.edtFax);
}

void DisenoHoja1::construirSeccionEntregas(frmHoja1 &hoja)
{
    // The traps take the focus for an instant only; they stay out of sight.
    hoja.edLineaAnterior = new QLineEdit(&hoja);
    hoja.edLineaAnterior->setObjectName(NombresControles::edLineaAnterior);
    hoja.edtLineaSiguiente = new QLineEdit(&hoja);
    hoja.edtLineaSiguiente->setObjectName(NombresControles::edtLineaSiguiente);
    for (QLineEdit *trampa : {hoja.edLineaAnterior, hoja.edtLineaSiguiente}) {
        // Each trap is placed 600 twips left of the sheet's edge at 1×1 pixel, out of view yet
        // still able to take focus, with the sheet filtering its events.
        trampa->setGeometry(-Twips::px(600), 0, 1, 1);
        trampa->installEventFilter(&hoja);
    }

    const QFont rotulo = arial(8);
    for (int i = 0; i < frmHoja1::kSlots; ++i) {
        // Slots are 900 twips apart. For example, slot 2 has its NIF row at 9705, its name,
        // position and amount row at 10125, and its number label at 9945.
        const double y = 7905 + 900.0 * i;
        auto *indice = new QLabel(QString::number(i + 1), &hoja);
        indice->setObjectName(NombresControles::lblIndiceElemento);
        // The Index property records the slot number on each widget of the row, while the label
        // text shows it counted from 1.
        indice->setProperty("Index", i);
        indice->setGeometry(Twips::rect(60, y + 240, 720, 390));
        indice->setFont(arial(14.25, true));
        indice->setAlignment(Qt::AlignCenter);
        // autoFillBackground is needed for the grey Window colour to be painted behind the number.
        indice->setAutoFillBackground(true);
        QPalette gris = indice->palette();
        gris.setColor(QPalette::Window, QColor(224, 224, 224));
        indice->setPalette(gris);
        hoja.lblIndiceElemento[size_t(i)] = indice;

        auto *rotuloNif = new QLabel(QStringLiteral("N.I.F."), &hoja);
        rotuloNif->setGeometry(Twips::rect(900, y, 640, 345));
        rotuloNif->setFont(rotulo);
        auto *rotuloNombre = new QLabel(QStringLiteral("Nombre"), &hoja);
        rotuloNombre->setGeometry(Twips::rect(900, y + 420, 640, 345));
        rotuloNombre->setFont(rotulo);

        // Row fields carry their slot in Index like the label. Unlike the header fields, they get
        // no pintarFondo call.
        auto nuevo = [&hoja, i](const QString &nombre, const QRect &r, int limite, Qt::Alignment a) {
            auto *e = new QLineEdit(&hoja);
            e->setObjectName(nombre);
            e->setProperty("Index", i);
            e->setGeometry(r);
            e->setMaxLength(limite);
            e->setAlignment(a | Qt::AlignVCenter);
            e->installEventFilter(&hoja);
            return e;
        };
        hoja.edtNifAdquiriente[size_t(i)] = nuevo(NombresControles::edtNifAdquiriente, Twips::rect(1560, y, 1215, 345),
                                                  9, Qt::AlignHCenter);
        hoja.edtNomAdquiriente[size_t(i)] = nuevo(NombresControles::edtNomAdquiriente, Twips::rect(1560, y + 420, 5355,
                                                  345), 40, Qt::AlignLeft);
        rotuloNif->setBuddy(hoja.edtNifAdquiriente[size_t(i)]);
        rotuloNombre->setBuddy(hoja.edtNomAdquiriente[size_t(i)]);
        // The statistical-position list is made editable the same way as the header lists and is
        // also filtered by the sheet.
        auto *pos = new QComboBox(&hoja);
        pos->setObjectName(NombresControles::cmbPosEst);
        pos->setProperty("Index", i);
        hacerEditable(pos);
        pos->setGeometry(Twips::rect(7100, y + 420, 1900, 330));
        pos->installEventFilter(&hoja);
        hoja.cmbPosEst[size_t(i)] = pos;
        hoja.edtImporte[size_t(i)] = nuevo(NombresControles::edtImporte, Twips::rect(9150, y + 420, 2000, 345), 20,
                                           Qt::AlignRight);
    }

    // The bar sits at x 11190, just right of the amount fields, which end at 11150.
    hoja.scbListaElementos = new QScrollBar(Qt::Vertical, &hoja);
    hoja.scbListaElementos->setObjectName(NombresControles::scbListaElementos);
    hoja.scbListaElementos->setGeometry(Twips::rect(11190, 7875, 255, 6255));
    // The bar starts with the single value 0. One step moves it by 1, and a page by
    // VectorEntregas::kVisibles.
    hoja.scbListaElementos->setRange(0, 0);
    hoja.scbListaElementos->setSingleStep(1);
    hoja.scbListaElementos->setPageStep(VectorEntregas::kVisibles);
}

void DisenoHoja1::pintar(QPainter &p)
{
    // Antialiasing smooths the emblem's curves; the bands and frames are axis-aligned rectangles.
    p.setRenderHint(QPainter::Antialiasing);
    const QPen trazo(QColor(0, 0, 0), 1);

    // Our emblem: an island on the sea under the sun.
    const QRect logo = Twips::rect(105, 105, 1500, 1140);
    p.setPen(trazo);
    // Qt angles are in sixteenths of a degree. The sea is the logo box narrowed 10 px on each
    // side, and the sun is a 20 px circle at its top centre. The island is the upper-half chord
    // from 0 to 180 degrees, and the white wave is an arc starting at 200 degrees and spanning
    // 140.
    p.setBrush(QColor(0, 70, 140));
    p.drawEllipse(logo.adjusted(10, 0, -10, 0));
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QRect(logo.center().x() - 10, logo.top() + 12, 20, 20));
    p.setBrush(QColor(40, 150, 70));
    p.drawChord(logo.adjusted(22, 30, -22, 20), 0, 180 * 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2));
    p.drawArc(logo.adjusted(20, 50, -20, -6), 200 * 16, 140 * 16);
    p.setPen(trazo);
    p.setFont(arial(5, true));
    p.drawText(Twips::rect(0, 1250, 1710, 200), Qt::AlignCenter, QStringLiteral("A. T. VELMORANA"));

    // Box of the form number.
    p.drawRect(Twips::rect(9720, 120, 1800, 1140));

    // Each band is a dark grey strip with bold white text inset 6 px. The pen is set back to black
    // so the frames drawn later come out black.
    auto banda = [&p](const QRect &r, const QString &texto, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        p.fillRect(r, QColor(96, 96, 96));
        p.setPen(Qt::white);
        p.setFont(arial(9, true));
        p.drawText(r.adjusted(6, 0, -6, 0), int(a), texto);
        p.setPen(QColor(0, 0, 0));
    };
    banda(Twips::rect(60, 2130, 11460, 300), QStringLiteral("1 - Período de liquidación"));
    p.setBrush(Qt::NoBrush);
    // Each section frame shares its band's top edge: section 1 runs from 2130 to 4680, section 2
    // from 4860 to 7230, and section 3 from 7320 to 14160.
    p.drawRect(Twips::rect(60, 2130, 11460, 2550));
    banda(Twips::rect(60, 4860, 11460, 300), QStringLiteral("2 - Datos identificativos"));
    // A lighter strip repaints the right half of band 2 and carries its right-aligned caption.
    p.fillRect(Twips::rect(6000, 4860, 5520, 300), QColor(128, 128, 128));
    p.setPen(Qt::white);
    p.drawText(Twips::rect(6000, 4860, 5400, 300), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("DOMICILIO FISCAL"));
    p.setPen(QColor(0, 0, 0));
    p.drawRect(Twips::rect(60, 4860, 11460, 2370));
    banda(Twips::rect(60, 7320, 11460, 270), QStringLiteral("3 - Identificación entrega exenta"));
    // The column captions start at the same x as the fields below them: 1560, 7100 and 9150.
    const QRect columnas = Twips::rect(60, 7590, 11460, 270);
    p.fillRect(columnas, QColor(150, 150, 150));
    p.setPen(Qt::white);
    p.setFont(arial(8, true));
    p.drawText(Twips::rect(1560, 7590, 5355, 270), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Identificación adquirente"));
    p.drawText(Twips::rect(7100, 7590, 1900, 270), Qt::AlignCenter, QStringLiteral("Posición Estadística"));
    p.drawText(Twips::rect(9150, 7590, 2000, 270), Qt::AlignCenter, QStringLiteral("Importe"));
    p.setPen(QColor(160, 160, 160));
    // A separator lies 90 twips above each slot after the first, for example at 8715 for slot 1.
    // Each one stops at 11150, short of the scroll bar at 11190.
    for (int i = 1; i < frmHoja1::kSlots; ++i) {
        const int y = Twips::px(7905 + 900.0 * i - 90);
        p.drawLine(Twips::px(60), y, Twips::px(11150), y);
    }
    p.setPen(QColor(0, 0, 0));
    p.drawRect(Twips::rect(60, 7320, 11460, 6840));
}
