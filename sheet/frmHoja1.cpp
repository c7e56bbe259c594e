#include "frmHoja1.h"

#include "app/CarpetaPrograma.h"
#include "app/Mensajes.h"
#include "app/Reloj.h"
#include "app/Programa.h"
#include "reftables/Siglas.h"
#include "sheet/ComprobacionCarga.h"
#include "sheet/FilasHoja.h"
#include "sheet/NavegacionHoja.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/TecladoHoja.h"
#include "sheet/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace {

QFont arial(double puntos, bool negrita = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

struct Catalogo
{
    const char *control;
    const char *codigo;
    const char *descripcion;
};

// FieldCodes and the names used for each header field in messages.
constexpr Catalogo kCatalogo[] = {
    {"cmbAdministracion", "0010", ""},
    {"edtCodigoAdministracion", "", "Código Administración"},
    {"edtEjercicio", "1010", "Ejercicio"},
    {"chkComplementaria", "1030", "Autoliquidación complementaria"},
    {"chkSustitutiva", "1030", "Autoliquidación sustitutiva"},
    {"edtJustifComp", "1040", "Nº de Justificante"},
    {"edtNIF", "2010", "N.I.F."},
    {"edtNombre", "2020", "Apellidos y nombre / Razón social"},
    {"cmbSigla", "2030", "Siglas de la vía pública"},
    {"edtViaPublica", "2040", "Nombre de la vía pública"},
    {"edtNumero", "2050", "Número de la vía pública"},
    {"edtEscalera", "2060", "Escalera de la vía pública"},
    {"edtPiso", "2070", "Piso de la vía pública"},
    {"edtPuerta", "2080", "Puerta de la vía pública"},
    {"edtTelefono", "2090", "Teléfono"},
    {"cmbProvincia", "2100", "Provincia"},
    {"cmbMunicipio", "2110", "Municipio"},
    {"edtCodigoPostal", "2120", "Código postal"},
    {"edtFax", "2130", "Fax"},
    {"edtNifAdquiriente", "3010", ""},
    {"edtNomAdquiriente", "3020", ""},
    {"cmbPosEst", "3030", ""},
    {"edtImporte", "3040", ""},
};

const Catalogo *buscar(const QString &control)
{
    for (const Catalogo &c : kCatalogo) {
        if (control == QLatin1String(c.control))
            return &c;
    }
    return nullptr;
}

} // namespace

frmHoja1::frmHoja1(QWidget *parent)
    : QWidget(parent)
    , m_servicios(std::make_unique<ServiciosHoja>())
{
    construir();
    LimpiarCabecera(m_cabecera);
    LimpiarRegistroEntrega(m_registroEntrega);
    m_teclado = std::make_unique<TecladoHoja>(*this);
    m_filas = std::make_unique<FilasHoja>(*this);
    m_navegacion = std::make_unique<NavegacionHoja>(*this, *m_filas);
    m_comprobacion = std::make_unique<ComprobacionCarga>(*this, *m_teclado);
    connect(this, &frmHoja1::registroEnPantalla, this, [this] {
        QString campos;
        if (!ControlCasilla(campos))
            m_servicios->PresentacionErrorEnCarga(campos);
    });
}

frmHoja1::~frmHoja1() = default;

void frmHoja1::instalarServicios(std::unique_ptr<ServiciosHoja> servicios)
{
    m_servicios = servicios ? std::move(servicios) : std::make_unique<ServiciosHoja>();
}

const QColor &frmHoja1::colorEditable()
{
    static const QColor blanco(255, 255, 255);
    return blanco;
}

const QColor &frmHoja1::colorSoloLectura()
{
    static const QColor amarillo(255, 255, 225);
    return amarillo;
}

void frmHoja1::pintarFondo(QWidget *control, bool editable)
{
    QPalette p = control->palette();
    const QColor &fondo = editable ? colorEditable() : colorSoloLectura();
    p.setColor(QPalette::Base, fondo);
    p.setColor(QPalette::Disabled, QPalette::Base, fondo);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 0));
    control->setPalette(p);
}

void frmHoja1::construir()
{
    setObjectName(QStringLiteral("frmHoja1"));
    setFixedSize(Twips::px(kAnchoTwips), Twips::px(kAltoTwips));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFont(arial(9));
    construirCabecera();
    construirSeccionEntregas();

    edtIdDeclaracion = new QLineEdit(QStringLiteral("0"), this);
    edtIdDeclaracion->setObjectName(QStringLiteral("edtIdDeclaracion"));
    edtNumeroJustificante = new QLineEdit(this);
    edtNumeroJustificante->setObjectName(QStringLiteral("edtNumeroJustificante"));
    edtFechaImpresion = new QLineEdit(this);
    edtFechaImpresion->setObjectName(QStringLiteral("edtFechaImpresion"));
    for (QLineEdit *oculto : {edtIdDeclaracion, edtNumeroJustificante, edtFechaImpresion}) {
        oculto->hide();
        oculto->setFocusPolicy(Qt::NoFocus);
    }

    // Keyboard order of the form; the two traps stand around the slots.
    QList<QWidget *> orden = {cmbAdministracion, chkComplementaria, chkSustitutiva, edtJustifComp,
                              edtNIF, edtNombre, cmbSigla, edtViaPublica, edtNumero, edtEscalera,
                              edtPiso, edtPuerta, edtTelefono, cmbProvincia, cmbMunicipio,
                              edtCodigoPostal, edtFax, edLineaAnterior};
    for (int i = 0; i < kSlots; ++i)
        orden << edtNifAdquiriente[i] << edtNomAdquiriente[i] << cmbPosEst[i] << edtImporte[i];
    orden << edtLineaSiguiente << scbListaElementos;
    for (qsizetype i = 0; i + 1 < orden.size(); ++i)
        setTabOrder(orden[i], orden[i + 1]);
}

void frmHoja1::construirCabecera()
{
    auto etiqueta = [this](const QString &texto, double x, double y, double w, double h, const QFont &f,
                           Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *l = new QLabel(texto, this);
        l->setGeometry(Twips::rect(x, y, w, h));
        l->setFont(f);
        l->setAlignment(a);
        l->setWordWrap(h > 400);
        return l;
    };
    auto texto = [this](const char *nombre, double x, double y, double w, double h, int limite,
                        Qt::Alignment a = Qt::AlignLeft) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        e->setGeometry(Twips::rect(x, y, w, h));
        e->setMaxLength(limite);
        e->setAlignment(a | Qt::AlignVCenter);
        e->installEventFilter(this);
        pintarFondo(e, true);
        return e;
    };
    auto lista = [this](const char *nombre, double x, double y, double w, double h) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(nombre));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(Twips::rect(x, y, w, h));
        c->installEventFilter(this);
        pintarFondo(c, true);
        return c;
    };

    // Title block.
    etiqueta(QStringLiteral("DECLARACIÓN ENTREGAS DE COMBUSTIBLES EXENTAS"), 1800, 240, 7600, 330, arial(12, true),
             Qt::AlignCenter);
    etiqueta(QStringLiteral("ARBITRIO SOBRE IMPORTACIONES Y ENTREGAS"), 1800, 600, 7600, 270, arial(9.75, true),
             Qt::AlignCenter);
    etiqueta(QStringLiteral("DE MERCANCÍAS EN LAS ISLAS VELMORA"), 1800, 870, 7600, 270, arial(9.75, true),
             Qt::AlignCenter);
    etiqueta(QStringLiteral("Zedidi"), 9720, 180, 1800, 330, arial(12, true), Qt::AlignCenter);
    etiqueta(QStringLiteral("738"), 9720, 480, 1800, 720, arial(32.25, true), Qt::AlignCenter);

    etiqueta(QStringLiteral("Administración Tributaria de"), 105, 1380, 2535, 240, arial(8));
    cmbAdministracion = lista("cmbAdministracion", 105, 1620, 2535, 345);
    etiqueta(QStringLiteral("Código"), 2685, 1380, 1155, 240, arial(8));
    edtCodigoAdministracion = texto("edtCodigoAdministracion", 2685, 1620, 1155, 315, 5, Qt::AlignHCenter);
    edtCodigoAdministracion->setReadOnly(true);
    edtCodigoAdministracion->setFocusPolicy(Qt::ClickFocus);
    pintarFondo(edtCodigoAdministracion, false);

    // Section 1.
    etiqueta(QStringLiteral("EJERCICIO________"), 105, 2520, 1590, 330, arial(9, true));
    edtEjercicio = texto("edtEjercicio", 1695, 2520, 1170, 330, 13, Qt::AlignHCenter);
    edtEjercicio->setFont(arial(9, true));
    edtEjercicio->setReadOnly(true);
    edtEjercicio->setFocusPolicy(Qt::ClickFocus);
    pintarFondo(edtEjercicio, false);

    etiqueta(QStringLiteral("DECLARACIÓN COMPLEMENTARIA  _______________________"), 105, 2925, 5085, 270, arial(9, true));
    etiqueta(QStringLiteral("DECLARACIÓN SUSTITUTIVA  ____________________________"), 105, 3195, 5085, 270, arial(9, true));
    chkComplementaria = new QCheckBox(this);
    chkComplementaria->setObjectName(QStringLiteral("chkComplementaria"));
    chkComplementaria->setGeometry(Twips::rect(5190, 2955, 255, 240));
    chkSustitutiva = new QCheckBox(this);
    chkSustitutiva->setObjectName(QStringLiteral("chkSustitutiva"));
    chkSustitutiva->setGeometry(Twips::rect(5190, 3225, 255, 240));
    for (QCheckBox *casilla : {chkComplementaria, chkSustitutiva}) {
        casilla->installEventFilter(this);
        connect(casilla, &QCheckBox::toggled, this, [this, casilla](bool marcada) {
            if (marcada)
                alMarcarCasilla(casilla);
        });
    }
    etiqueta(QStringLiteral("Si esta declaración es sustitutiva de otra declaración anterior correspondiente al mismo "
                            "concepto, ejercicio y período consigne a continuación el número de justificante de la "
                            "declaración anterior."),
             105, 3540, 5340, 600, arial(8));
    etiqueta(QStringLiteral("N.º DE JUSTIFICANTE_______________________"), 105, 4215, 3825, 330, arial(9, true));
    edtJustifComp = texto("edtJustifComp", 3930, 4215, 1485, 330, 13);

    lblPRE = etiqueta(QStringLiteral("PRE"), 6600, 2300, 4500, 2000, arial(72, true), Qt::AlignCenter);
    lblPRE->setStyleSheet(QStringLiteral("color: rgb(0, 96, 0);"));
    lblPRE->hide();

    // Section 2.
    const QFont rotulo = arial(8);
    etiqueta(QStringLiteral("N.I.F."), 120, 5325, 1215, 240, rotulo);
    edtNIF = texto("edtNIF", 120, 5565, 1215, 345, 9, Qt::AlignHCenter);
    etiqueta(QStringLiteral("Apellidos y nombre / Razón social"), 1380, 5325, 9975, 240, rotulo);
    edtNombre = texto("edtNombre", 1380, 5565, 9975, 345, 75);

    etiqueta(QStringLiteral("Tipo de vía"), 120, 5925, 1575, 225, rotulo);
    cmbSigla = lista("cmbSigla", 120, 6150, 1575, 345);
    etiqueta(QStringLiteral("Nombre de la vía pública"), 1740, 5925, 5295, 225, rotulo);
    edtViaPublica = texto("edtViaPublica", 1740, 6165, 5295, 345, 50);
    etiqueta(QStringLiteral("Número"), 7080, 5925, 675, 225, rotulo);
    edtNumero = texto("edtNumero", 7080, 6165, 675, 345, 5, Qt::AlignHCenter);
    etiqueta(QStringLiteral("Esc."), 7800, 5925, 495, 225, rotulo);
    edtEscalera = texto("edtEscalera", 7800, 6165, 495, 345, 2, Qt::AlignHCenter);
    etiqueta(QStringLiteral("Piso"), 8340, 5925, 495, 225, rotulo);
    edtPiso = texto("edtPiso", 8340, 6165, 495, 345, 2, Qt::AlignHCenter);
    etiqueta(QStringLiteral("Puerta"), 8880, 5925, 675, 225, rotulo);
    edtPuerta = texto("edtPuerta", 8880, 6165, 675, 345, 4, Qt::AlignHCenter);
    etiqueta(QStringLiteral("Teléfono"), 9600, 5925, 1755, 225, rotulo);
    edtTelefono = texto("edtTelefono", 9600, 6165, 1755, 345, 15);

    etiqueta(QStringLiteral("Provincia"), 120, 6540, 3180, 225, rotulo);
    cmbProvincia = lista("cmbProvincia", 120, 6765, 3180, 345);
    etiqueta(QStringLiteral("Municipio"), 3360, 6540, 5040, 225, rotulo);
    cmbMunicipio = lista("cmbMunicipio", 3360, 6765, 5040, 345);
    etiqueta(QStringLiteral("Código postal"), 8460, 6540, 1095, 225, rotulo);
    edtCodigoPostal = texto("edtCodigoPostal", 8460, 6765, 1095, 345, 5, Qt::AlignHCenter);
    etiqueta(QStringLiteral("Fax"), 9600, 6540, 1755, 225, rotulo);
    edtFax = texto("edtFax", 9600, 6765, 1755, 345, 15);
}

void frmHoja1::construirSeccionEntregas()
{
    // The traps take the focus for an instant only; they stay out of sight.
    edLineaAnterior = new QLineEdit(this);
    edLineaAnterior->setObjectName(QStringLiteral("edLineaAnterior"));
    edtLineaSiguiente = new QLineEdit(this);
    edtLineaSiguiente->setObjectName(QStringLiteral("edtLineaSiguiente"));
    for (QLineEdit *trampa : {edLineaAnterior, edtLineaSiguiente}) {
        trampa->setGeometry(-Twips::px(600), 0, 1, 1);
        trampa->installEventFilter(this);
    }

    const QFont rotulo = arial(8);
    for (int i = 0; i < kSlots; ++i) {
        const double y = 7905 + 900.0 * i;
        auto *indice = new QLabel(QString::number(i + 1), this);
        indice->setObjectName(QStringLiteral("lblIndiceElemento"));
        indice->setProperty("Index", i);
        indice->setGeometry(Twips::rect(60, y + 240, 720, 390));
        indice->setFont(arial(14.25, true));
        indice->setAlignment(Qt::AlignCenter);
        indice->setAutoFillBackground(true);
        QPalette gris = indice->palette();
        gris.setColor(QPalette::Window, QColor(224, 224, 224));
        indice->setPalette(gris);
        lblIndiceElemento[size_t(i)] = indice;

        auto *rotuloNif = new QLabel(QStringLiteral("N.I.F."), this);
        rotuloNif->setGeometry(Twips::rect(900, y, 640, 345));
        rotuloNif->setFont(rotulo);
        auto *rotuloNombre = new QLabel(QStringLiteral("Nombre"), this);
        rotuloNombre->setGeometry(Twips::rect(900, y + 420, 640, 345));
        rotuloNombre->setFont(rotulo);

        auto nuevo = [this, i](const char *nombre, const QRect &r, int limite, Qt::Alignment a) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QLatin1String(nombre));
            e->setProperty("Index", i);
            e->setGeometry(r);
            e->setMaxLength(limite);
            e->setAlignment(a | Qt::AlignVCenter);
            e->installEventFilter(this);
            return e;
        };
        edtNifAdquiriente[size_t(i)] = nuevo("edtNifAdquiriente", Twips::rect(1560, y, 1215, 345), 9, Qt::AlignHCenter);
        edtNomAdquiriente[size_t(i)] = nuevo("edtNomAdquiriente", Twips::rect(1560, y + 420, 5355, 345), 40, Qt::AlignLeft);
        auto *pos = new QComboBox(this);
        pos->setObjectName(QStringLiteral("cmbPosEst"));
        pos->setProperty("Index", i);
        pos->setEditable(true);
        pos->setGeometry(Twips::rect(7100, y + 420, 1900, 330));
        pos->installEventFilter(this);
        cmbPosEst[size_t(i)] = pos;
        edtImporte[size_t(i)] = nuevo("edtImporte", Twips::rect(9150, y + 420, 2000, 345), 20, Qt::AlignRight);
    }

    scbListaElementos = new QScrollBar(Qt::Vertical, this);
    scbListaElementos->setObjectName(QStringLiteral("scbListaElementos"));
    scbListaElementos->setGeometry(Twips::rect(11190, 7875, 255, 6255));
    scbListaElementos->setRange(0, 0);
    scbListaElementos->setSingleStep(1);
    scbListaElementos->setPageStep(VectorEntregas::kVisibles);
    connect(scbListaElementos, &QScrollBar::valueChanged, this, &frmHoja1::alCambiarScroll);
}

void frmHoja1::paintEvent(QPaintEvent *evento)
{
    QWidget::paintEvent(evento);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen trazo(QColor(0, 0, 0), 1);

    // Our emblem: an island on the sea under the sun.
    const QRect logo = Twips::rect(105, 105, 1500, 1140);
    p.setPen(trazo);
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

    auto banda = [&p](const QRect &r, const QString &texto, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        p.fillRect(r, QColor(96, 96, 96));
        p.setPen(Qt::white);
        p.setFont(arial(9, true));
        p.drawText(r.adjusted(6, 0, -6, 0), int(a), texto);
        p.setPen(QColor(0, 0, 0));
    };
    banda(Twips::rect(60, 2130, 11460, 300), QStringLiteral("1 - Período de liquidación"));
    p.setBrush(Qt::NoBrush);
    p.drawRect(Twips::rect(60, 2130, 11460, 2550));
    banda(Twips::rect(60, 4860, 11460, 300), QStringLiteral("2 - Datos identificativos"));
    p.fillRect(Twips::rect(6000, 4860, 5520, 300), QColor(128, 128, 128));
    p.setPen(Qt::white);
    p.drawText(Twips::rect(6000, 4860, 5400, 300), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("DOMICILIO FISCAL"));
    p.setPen(QColor(0, 0, 0));
    p.drawRect(Twips::rect(60, 4860, 11460, 2370));
    banda(Twips::rect(60, 7320, 11460, 270), QStringLiteral("3 - Identificación entrega exenta"));
    const QRect columnas = Twips::rect(60, 7590, 11460, 270);
    p.fillRect(columnas, QColor(150, 150, 150));
    p.setPen(Qt::white);
    p.setFont(arial(8, true));
    p.drawText(Twips::rect(1560, 7590, 5355, 270), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Identificación adquirente"));
    p.drawText(Twips::rect(7100, 7590, 1900, 270), Qt::AlignCenter, QStringLiteral("Posición Estadística"));
    p.drawText(Twips::rect(9150, 7590, 2000, 270), Qt::AlignCenter, QStringLiteral("Importe"));
    p.setPen(QColor(160, 160, 160));
    for (int i = 1; i < kSlots; ++i) {
        const int y = Twips::px(7905 + 900.0 * i - 90);
        p.drawLine(Twips::px(60), y, Twips::px(11150), y);
    }
    p.setPen(QColor(0, 0, 0));
    p.drawRect(Twips::rect(60, 7320, 11460, 6840));
}

void frmHoja1::Cargar(const QString &entornoPortal)
{
    m_preproduccion = entornoPortal == QStringLiteral("Preproducción");
    QPalette p = palette();
    p.setColor(QPalette::Window, m_preproduccion ? QColor(115, 222, 115) : Qt::white);
    setPalette(p);
    lblPRE->setVisible(m_preproduccion);

    if (Reloj::hoy().year() - 1 != Programa::EjercicioVersion) {
        Mensajes::mostrar(QStringLiteral("El ejercicio de la versión no coincide con el actualmente en curso."),
                          Mensajes::Icono::Exclamacion);
    }
    for (const QString &tabla : {QStringLiteral("PosicionesEstadisticas.txt"), QStringLiteral("DescPosEst.txt")}) {
        if (!QFileInfo::exists(CarpetaPrograma::enDatos(tabla)))
            Mensajes::mostrar(QStringLiteral("Error al cargar la tabla de ") + tabla, Mensajes::Icono::Error);
    }
    Q_EMIT cargarListas();
    CargarEjercicio(Programa::EjercicioVersion);
    Q_EMIT cargarRelaciones();
    asignarTemasDeAyuda();
    LimpiarCabecera(m_cabecera);
    ResetearMemIdEntregaExenta();
    RegistroModificado = false;
    NuevaDeclaracion();
}

void frmHoja1::asignarTemasDeAyuda()
{
    const std::pair<int, QList<QWidget *>> temas[] = {
        {401, {cmbAdministracion}},
        {402, {edtEjercicio, chkComplementaria, chkSustitutiva, edtJustifComp}},
        {403, {edtNIF, edtNombre, cmbSigla, edtViaPublica, edtNumero, edtEscalera, edtPiso, edtPuerta, edtTelefono,
               cmbProvincia, cmbMunicipio, edtCodigoPostal, edtFax}},
    };
    for (const auto &[tema, campos] : temas) {
        for (QWidget *w : campos)
            w->setProperty("TemaAyuda", tema);
    }
    for (int i = 0; i < kSlots; ++i) {
        const size_t s = size_t(i);
        for (QWidget *w : {static_cast<QWidget *>(edtNifAdquiriente[s]), static_cast<QWidget *>(edtNomAdquiriente[s]),
                           static_cast<QWidget *>(cmbPosEst[s]), static_cast<QWidget *>(edtImporte[s])})
            w->setProperty("TemaAyuda", 404);
    }
}

bool frmHoja1::NuevaDeclaracion()
{
    if (!ConfirmarGuardarCambios())
        return false;
    bNuevaEnCurso = true;
    LimpiarCabecera(m_cabecera);
    m_cabecera.NumeroJustificante.clear();
    m_cabecera.FechaImpresion.clear();
    LimpiarRegistroEntrega(m_registroEntrega);
    ResetearMemIdEntregaExenta();
    bRepintando = false;
    m_cabecera.Ejercicio = QString::number(Programa::EjercicioVersion);
    MoverRegistroAPantalla();
    MoverPantallaARegistro(m_cabecera);
    MostrarglbVecRegistroIdEntregaExentas();
    RegistroModificado = false;
    edtIdDeclaracion->setText(QStringLiteral("0"));
    bNuevaEnCurso = false;
    return true;
}

void frmHoja1::CargarEjercicio(int ejercicio)
{
    edtEjercicio->setText(QString::number(ejercicio));
}

void frmHoja1::MoverRegistroAPantalla()
{
    const DeclarationHeader &h = m_cabecera;
    auto poner = [](QLineEdit *e, const QString &v) { e->setText(v.trimmed().left(e->maxLength())); };
    poner(edtEjercicio, h.Ejercicio);
    chkComplementaria->setChecked(h.Complementaria.trimmed() == QStringLiteral("1"));
    chkSustitutiva->setChecked(h.Sustitutiva.trimmed() == QStringLiteral("1"));
    poner(edtJustifComp, h.JustifComp);
    SeleccionarPorCodigo(cmbAdministracion, h.CodigoAdministracion.trimmed(), false);
    poner(edtNIF, h.NIF);
    poner(edtNombre, h.Nombre);
    SeleccionarPorCodigo(cmbSigla, h.Sigla.trimmed(), true);
    poner(edtViaPublica, h.ViaPublica);
    poner(edtNumero, h.Numero);
    poner(edtEscalera, h.Escalera);
    poner(edtPiso, h.Piso);
    poner(edtPuerta, h.Puerta);
    poner(edtTelefono, h.Telefono);
    setProperty("IndiceProvinciaAlEntrar", -1);
    SeleccionarPorCodigo(cmbProvincia, h.Provincia.trimmed(), false);
    bool cancelar = false;
    m_servicios->ValidarCampos(QStringLiteral("cmbProvincia"), -1, cancelar);
    SeleccionarPorCodigo(cmbMunicipio, h.Municipio.trimmed(), false);
    poner(edtCodigoPostal, h.CodigoPostal);
    poner(edtFax, h.Fax);
    edtNumeroJustificante->setText(h.NumeroJustificante);
    edtFechaImpresion->setText(h.FechaImpresion);
    m_servicios->ValidarCampos(QString(), -1, cancelar);
    cmbAdministracion->setFocus();
    Q_EMIT registroEnPantalla();
}

void frmHoja1::MoverPantallaARegistro(DeclarationHeader &h) const
{
    h.MarcaBorrado = QStringLiteral(" ");
    h.Zedidi = QStringLiteral("738");
    h.VersionPrograma = Programa::VersionPrograma();
    h.Ejercicio = edtEjercicio->text();
    h.Complementaria = chkComplementaria->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    h.Sustitutiva = chkSustitutiva->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    h.JustifComp = edtJustifComp->text();
    h.CodigoAdministracion = CodigoSeleccionado(cmbAdministracion, false);
    h.NIF = edtNIF->text();
    h.Nombre = edtNombre->text();
    h.Sigla = CodigoSeleccionado(cmbSigla, true);
    h.ViaPublica = edtViaPublica->text();
    h.Numero = edtNumero->text();
    h.Escalera = edtEscalera->text();
    h.Piso = edtPiso->text();
    h.Puerta = edtPuerta->text();
    h.Telefono = edtTelefono->text();
    h.Provincia = CodigoSeleccionado(cmbProvincia, false);
    h.Municipio = CodigoSeleccionado(cmbMunicipio, false);
    h.CodigoPostal = edtCodigoPostal->text();
    h.Fax = edtFax->text();
    h.NumeroJustificante = edtNumeroJustificante->text();
    h.FechaImpresion = edtFechaImpresion->text();
}

void frmHoja1::LimpiarCabecera(DeclarationHeader &header)
{
    const QString justificante = header.NumeroJustificante;
    const QString fecha = header.FechaImpresion;
    header = DeclarationHeader{};
    header.NumeroJustificante = justificante;
    header.FechaImpresion = fecha;
}

void frmHoja1::LimpiarRegistroEntrega(ExemptDelivery &row)
{
    row = ExemptDelivery{};
}

bool frmHoja1::ConfirmarGuardarCambios()
{
    if (!RegistroModificado)
        return true;
    switch (Mensajes::mostrar(QStringLiteral("¿Desea guardar los cambios efectuados en la declaración?"),
                              Mensajes::Icono::Pregunta, Mensajes::Botones::SiNoCancelar,
                              Mensajes::Respuesta::Si)) {
    case Mensajes::Respuesta::No:
        return true;
    case Mensajes::Respuesta::Si:
        return m_guardar ? m_guardar(true) : m_servicios->GuardarDeclaracion(true);
    default:
        return false;
    }
}

void frmHoja1::SeleccionarPorCodigo(QComboBox *combo, const QString &codigo, bool alfabetico)
{
    for (int i = 0; i < combo->count(); ++i) {
        const qint64 numero = combo->itemData(i).toLongLong();
        const QString suyo = alfabetico ? Siglas::SiglaDeNumero(qint32(numero)) : QString::number(numero);
        if (suyo == codigo) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

QString frmHoja1::CodigoSeleccionado(const QComboBox *combo, bool alfabetico)
{
    const int i = combo->currentIndex();
    if (i < 0 || combo->currentText() != combo->itemText(i))
        return QString();
    const qint64 numero = combo->itemData(i).toLongLong();
    return alfabetico ? Siglas::SiglaDeNumero(qint32(numero)) : QString::number(numero);
}

QString frmHoja1::TextoSeleccionado(const QComboBox *combo)
{
    const int i = combo->currentIndex();
    if (i < 0 || combo->currentText() != combo->itemText(i))
        return QString();
    return combo->itemText(i);
}

QString frmHoja1::DescripcionCampo(const QString &control)
{
    const Catalogo *c = buscar(control);
    return c ? QString::fromUtf8(c->descripcion) : QString();
}

QString frmHoja1::CodigoCampo(const QString &control)
{
    const Catalogo *c = buscar(control);
    return c ? QString::fromLatin1(c->codigo) : QString();
}

void frmHoja1::Pegar()
{
    m_teclado->Pegar();
}

bool frmHoja1::VerTeclas(QWidget *campo, char16_t &KeyAscii, bool ControlUltimoCampo)
{
    return m_teclado->VerTeclas(campo, KeyAscii, ControlUltimoCampo);
}

bool frmHoja1::ControlCasilla(QString &CamposConError)
{
    return m_comprobacion->ControlCasilla(CamposConError);
}

int frmHoja1::IrACampo(const QString &campo, int Indice)
{
    return m_navegacion->IrACampo(campo, Indice);
}

void frmHoja1::MostrarControl(QWidget *control)
{
    m_navegacion->MostrarControl(control);
}

bool frmHoja1::MoverRegistroAMemoriaIdEntregaExenta()
{
    return m_filas->MoverRegistroAMemoriaIdEntregaExenta();
}

void frmHoja1::MoverMemglbVecRegistroIdEntregaExentasARegistro()
{
    m_filas->MoverMemglbVecRegistroIdEntregaExentasARegistro();
}

void frmHoja1::ResetearMemIdEntregaExenta()
{
    m_entregas.Resetear();
}

void frmHoja1::MostrarglbVecRegistroIdEntregaExentas()
{
    const bool antes = bRepintando;
    bRepintando = true;
    const int n = m_entregas.iNumElementos();
    for (int i = 0; i < kSlots; ++i) {
        const int r = m_entregas.iPrimeraFila() + i;
        const size_t s = size_t(i);
        lblIndiceElemento[s]->setText(QString::number(r + 1));
        QWidget *campos[] = {edtNifAdquiriente[s], edtNomAdquiriente[s], cmbPosEst[s], edtImporte[s]};
        const bool existe = r < n;
        const ExemptDelivery vacio;
        const ExemptDelivery &e = existe ? m_entregas.elemento(r) : vacio;
        edtNifAdquiriente[s]->setText(e.NifAdquiriente.trimmed());
        edtNomAdquiriente[s]->setText(e.NomAdquiriente.trimmed());
        cmbPosEst[s]->setEditText(e.PosEst.trimmed());
        edtImporte[s]->setText(e.Importe.trimmed());
        for (int c = 0; c < 4; ++c) {
            const bool activo = existe && (r < n - 1 || c == 0);
            campos[c]->setEnabled(activo);
            pintarFondo(campos[c], activo);
        }
    }
    const int maximo = n > kSlots ? n - kSlots : 0;
    scbListaElementos->setMaximum(maximo);
    scbListaElementos->setValue(n > kSlots ? m_entregas.iPrimeraFila() : 0);
    bRepintando = antes;
}

void frmHoja1::alCambiarScroll(int valor)
{
    if (valor == m_entregas.iPrimeraFila())
        return;
    m_entregas.fijarPrimeraFila(valor);
    MostrarglbVecRegistroIdEntregaExentas();
}

QWidget *frmHoja1::control(const QString &nombre, int indice) const
{
    const auto hijos = findChildren<QWidget *>(nombre);
    for (QWidget *w : hijos) {
        const QVariant i = w->property("Index");
        if (indice < 0 ? !i.isValid() : (i.isValid() && i.toInt() == indice))
            return w;
    }
    return nullptr;
}

QString frmHoja1::nombreDe(const QWidget *control, int *indice) const
{
    if (!control)
        return QString();
    if (indice) {
        const QVariant i = control->property("Index");
        *indice = i.isValid() ? i.toInt() : -1;
    }
    return control->objectName();
}

void frmHoja1::alMarcarCasilla(QCheckBox *casilla)
{
    QCheckBox *otra = casilla == chkComplementaria ? chkSustitutiva : chkComplementaria;
    otra->setChecked(false);
}

void frmHoja1::CompletarNif(QLineEdit *campo)
{
    const QString t = campo->text().trimmed();
    if (!t.isEmpty() && t.size() < 9)
        campo->setText(QString(9 - t.size(), QLatin1Char('0')) + t);
    else if (t != campo->text())
        campo->setText(t);
}

bool frmHoja1::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        auto *w = qobject_cast<QWidget *>(objeto);
        const QString nombre = w ? w->objectName() : QString();
        if (nombre == QStringLiteral("edtNIF") || nombre == QStringLiteral("edtNifAdquiriente")) {
            if (!bRepintando)
                CompletarNif(static_cast<QLineEdit *>(w));
        }
    }
    if (m_navegacion && m_navegacion->filtrar(objeto, evento))
        return true;
    return QWidget::eventFilter(objeto, evento);
}
