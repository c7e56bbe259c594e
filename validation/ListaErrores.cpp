#include "ListaErrores.h"

#include "app/Mensajes.h"
#include "sheet/frmHoja1.h"
#include "validation/IconosErrores.h"

#include <QKeyEvent>
#include <QTreeWidget>

namespace {

// The displayed code read as a number: it grows in the order of the form,
// even past row 999 where the texts stop sorting that way.
qint64 ordenDe(const QString &codigo)
{
    bool ok = false;
    const qint64 n = codigo.toLongLong(&ok);
    return ok ? n : 0;
}

bool antes(const QTreeWidgetItem *a, qint64 ordenB, const QString &textoB)
{
    const qint64 ordenA = a->data(0, ListaErrores::kRolOrden).toLongLong();
    if (ordenA != ordenB)
        return ordenA < ordenB;
    return a->text(0) < textoB;
}

} // namespace

ListaErrores::ListaErrores(QTreeWidget *arbol, frmHoja1 &hoja)
    : m_arbol(arbol)
    , m_hoja(hoja)
{
    if (!m_arbol)
        return;
    m_arbol->setSortingEnabled(false);
    m_arbol->setRootIsDecorated(false);
    m_arbol->setColumnCount(1);
    connect(m_arbol, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *entrada) { irAlCampo(entrada); });
    m_arbol->installEventFilter(this);
    // The tree deletes its items with it.
    connect(m_arbol, &QObject::destroyed, this, [this] {
        m_entradas.clear();
        m_entradasPorFila.clear();
    });
}

QTreeWidget *ListaErrores::arbol() const
{
    return m_arbol.data();
}

QString ListaErrores::codigoMostrado(int codigo, int fila)
{
    const QString cuatro = QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
    if (fila <= 0)
        return cuatro;
    return cuatro.left(1) + QStringLiteral("%1").arg(fila, 3, 10, QLatin1Char('0')) + cuatro.right(3);
}

int ListaErrores::AnotarError(int tipo, const QString &clave, const QString &mensaje, int codigo, int estilo,
                              int fila)
{
    if (!m_arbol)
        return -1;
    if (tipo == kQuitar) {
        quitar(clave);
        if (m_entradas.isEmpty())
            nuevaEntrada(kClaveSinErrores, kTextoSinErrores, IconosErrores::kSinErrores, -1);
        return -1;
    }

    const QString codigoTexto = codigoMostrado(codigo, fila);
    const QString texto = codigoTexto + QLatin1Char(' ') + mensaje;
    const qint64 orden = ordenDe(codigoTexto);
    if (QTreeWidgetItem *existente = m_entradas.value(clave)) {
        const bool mismoSitio = existente->data(0, kRolOrden).toLongLong() == orden && existente->text(0) == texto;
        existente->setText(0, texto);
        existente->setIcon(0, IconosErrores::icono(tipo + 1));
        existente->setData(0, kRolImagen, tipo + 1);
        existente->setData(0, kRolOrden, orden);
        if (!mismoSitio) {
            m_arbol->takeTopLevelItem(m_arbol->indexOfTopLevelItem(existente));
            colocar(existente);
        }
    } else {
        nuevaEntrada(clave, texto, tipo + 1, orden);
    }

    int respuesta = -1;
    if (estilo >= 0)
        respuesta = mostrarCuadro(mensaje, estilo);
    quitar(kClaveSinErrores);
    return respuesta;
}

void ListaErrores::VaciarListaErrores()
{
    m_entradas.clear();
    m_entradasPorFila.clear();
    if (m_arbol)
        m_arbol->clear();
}

QTreeWidgetItem *ListaErrores::nuevaEntrada(const QString &clave, const QString &texto, int imagen, qint64 orden)
{
    auto *entrada = new QTreeWidgetItem(QStringList{texto});
    entrada->setIcon(0, IconosErrores::icono(imagen));
    entrada->setData(0, kRolClave, clave);
    entrada->setData(0, kRolImagen, imagen);
    entrada->setData(0, kRolOrden, orden);
    m_entradas.insert(clave, entrada);
    contarFila(clave, 1);
    colocar(entrada);
    return entrada;
}

void ListaErrores::colocar(QTreeWidgetItem *entrada)
{
    const qint64 orden = entrada->data(0, kRolOrden).toLongLong();
    const QString texto = entrada->text(0);
    // A whole pass files in the order of the form: most entries go last.
    int alto = m_arbol->topLevelItemCount();
    if (alto == 0 || antes(m_arbol->topLevelItem(alto - 1), orden, texto)) {
        m_arbol->addTopLevelItem(entrada);
        return;
    }
    int bajo = 0;
    while (bajo < alto) {
        const int medio = (bajo + alto) / 2;
        if (antes(m_arbol->topLevelItem(medio), orden, texto))
            bajo = medio + 1;
        else
            alto = medio;
    }
    m_arbol->insertTopLevelItem(bajo, entrada);
}

void ListaErrores::quitar(const QString &clave)
{
    QTreeWidgetItem *entrada = m_entradas.take(clave);
    if (!entrada)
        return;
    contarFila(clave, -1);
    delete m_arbol->takeTopLevelItem(m_arbol->indexOfTopLevelItem(entrada));
}

void ListaErrores::contarFila(const QString &clave, int cambio)
{
    const qsizetype almohadilla = clave.indexOf(QLatin1Char('#'));
    if (almohadilla < 0)
        return;
    bool ok = false;
    const int fila = QStringView(clave).mid(almohadilla + 1).toInt(&ok);
    if (!ok)
        return;
    int &cuenta = m_entradasPorFila[fila];
    cuenta += cambio;
    if (cuenta <= 0)
        m_entradasPorFila.remove(fila);
}

QStringList ListaErrores::textos() const
{
    QStringList t;
    if (!m_arbol)
        return t;
    for (int i = 0; i < m_arbol->topLevelItemCount(); ++i)
        t << m_arbol->topLevelItem(i)->text(0);
    return t;
}

int ListaErrores::imagenDe(const QTreeWidgetItem *entrada)
{
    return entrada ? entrada->data(0, kRolImagen).toInt() : 0;
}

bool ListaErrores::hayImagen(int imagen) const
{
    for (const QTreeWidgetItem *entrada : m_entradas) {
        if (imagenDe(entrada) == imagen)
            return true;
    }
    return false;
}

bool ListaErrores::hayErrores() const
{
    return hayImagen(IconosErrores::kError);
}

bool ListaErrores::hayAvisos() const
{
    return hayImagen(IconosErrores::kAviso);
}

void ListaErrores::irAlCampo(const QTreeWidgetItem *entrada)
{
    if (!entrada)
        return;
    const QString clave = entrada->data(0, kRolClave).toString();
    if (clave.isEmpty() || clave == kClaveSinErrores)
        return;
    const qsizetype almohadilla = clave.indexOf(QLatin1Char('#'));
    if (almohadilla < 0) {
        m_hoja.IrACampo(clave, -1);
        return;
    }
    bool ok = false;
    const int fila = clave.mid(almohadilla + 1).toInt(&ok);
    if (!ok || fila < 0)
        return;
    // The entry names a row of the whole vector; the slots show only seven.
    m_hoja.IrACampo(clave.left(almohadilla), fila);
}

bool ListaErrores::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_arbol) {
        if (evento->type() == QEvent::FocusIn) {
            Q_EMIT focoRecibido();
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                irAlCampo(m_arbol->currentItem());
                return true;
            }
        }
    }
    return QObject::eventFilter(objeto, evento);
}

int ListaErrores::mostrarCuadro(const QString &mensaje, int estilo)
{
    using M = Mensajes;
    M::Botones botones = M::Botones::Aceptar;
    QList<M::Respuesta> orden = {M::Respuesta::Aceptar};
    switch (estilo & 0x7) {
    case 1:
        botones = M::Botones::AceptarCancelar;
        orden = {M::Respuesta::Aceptar, M::Respuesta::Cancelar};
        break;
    case 3:
        botones = M::Botones::SiNoCancelar;
        orden = {M::Respuesta::Si, M::Respuesta::No, M::Respuesta::Cancelar};
        break;
    case 4:
        botones = M::Botones::SiNo;
        orden = {M::Respuesta::Si, M::Respuesta::No};
        break;
    default:
        break;
    }
    M::Icono icono = M::Icono::Ninguno;
    switch (estilo & 0x70) {
    case 16:
        icono = M::Icono::Error;
        break;
    case 32:
        icono = M::Icono::Pregunta;
        break;
    case 48:
        icono = M::Icono::Exclamacion;
        break;
    case 64:
        icono = M::Icono::Informacion;
        break;
    default:
        break;
    }
    const qsizetype boton = std::min<qsizetype>((estilo >> 8) & 0x3, orden.size() - 1);
    switch (M::mostrar(mensaje, icono, botones, orden.at(boton))) {
    case M::Respuesta::Aceptar:
        return kRespuestaAceptar;
    case M::Respuesta::Cancelar:
        return kRespuestaCancelar;
    case M::Respuesta::Si:
        return kRespuestaSi;
    case M::Respuesta::No:
        return kRespuestaNo;
    }
    return -1;
}
