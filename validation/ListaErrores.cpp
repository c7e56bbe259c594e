/*
 * Binds an EntradasErrores store to a QTreeView through a ModeloErrores, and to the sheet's
 * fields: each entry filed or removed through AnotarError also sets or clears the accessible error
 * mark of the field its key names. A Pasada brackets a whole check, emptying the list at its start
 * and rebuilding the shown order once at its end. Removing the last entry files a "no errors"
 * entry in its place. When that entry becomes the only one shown, assistive technology is alerted.
 */
#include "ListaErrores.h"

#include "base/Mensajes.h"
#include "sheet/AccesibilidadHoja.h"
#include "sheet/frmHoja1.h"
#include "validation/IconosErrores.h"

#include <QAccessible>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStringBuilder>
#include <QTreeView>

#include <algorithm>
#include <charconv>

ListaErrores::ListaErrores(QTreeView *arbol, frmHoja1 &hoja)
    : m_arbol(arbol)
    , m_hoja(hoja)
    , m_modelo(std::make_unique<ModeloErrores>(m_entradas))
{
    // Without a tree the list stays unwired, and AnotarError and textos then do nothing.
    if (!m_arbol)
        return;
    m_arbol->setSortingEnabled(false);
    m_arbol->setRootIsDecorated(false);
    m_arbol->setUniformRowHeights(true);
    m_arbol->setModel(m_modelo.get());
    connect(m_arbol, &QTreeView::clicked, this, [this](const QModelIndex &entrada) { irAlCampo(entrada); });
    m_arbol->installEventFilter(this);
    // As when the entries lived in the tree, they go with it; the tree being
    // half destroyed by now, without telling it.
    connect(m_arbol, &QObject::destroyed, this, [this] {
        m_entradas.fijarObservador(nullptr);
        m_entradas.vaciar();
        m_entradas.fijarObservador(m_modelo.get());
    });
}

ListaErrores::~ListaErrores()
{
    // Unhooks the model before m_modelo, owned by this object, is destroyed, so a tree that
    // outlives the list keeps no dangling model.
    if (m_arbol)
        m_arbol->setModel(nullptr);
}

ListaErrores::Pasada::Pasada(ListaErrores *lista)
    : m_lista(lista)
{
    if (!m_lista)
        return;
    // The pass starts before the emptying, so the shown rows stay until the pass ends instead of
    // the view being cleared and then refilled.
    m_lista->m_entradas.empezarPasada();
    m_lista->VaciarListaErrores();
}

ListaErrores::Pasada::~Pasada()
{
    if (!m_lista)
        return;
    // For an inner Pasada, terminarPasada only lowers the count and anunciarSinErrores returns at
    // once, since the pass goes on.
    const bool cambiada = m_lista->m_entradas.terminarPasada();
    m_lista->anunciarSinErrores();
    if (cambiada || !m_lista->m_arbol)
        return;
    // The same entries need no new picture, but the tree forgets its choice
    // as it does when the list is made again.
    if (QItemSelectionModel *seleccion = m_lista->m_arbol->selectionModel())
        seleccion->clear();
}

QTreeView *ListaErrores::arbol() const
{
    return m_arbol.data();
}

qint64 ListaErrores::ordenMostrado(int codigo, int fila)
{
    // Worked out from its parts, as codigoMostrado writes them, rather than
    // read back from the text: a whole pass files thousands.
    if (fila > 0 && codigo >= 0 && codigo <= 9999) {
        // escala ends as 10 to the power of three plus the row's width (at least three digits),
        // which puts the code's first digit ahead of the row. Example: code 1234 and row 5 give
        // 1·1000000 + 5000 + 234 = 1005234, the number of the text "1005234".
        qint64 escala = 1000;
        for (int resto = fila; resto > 0 || escala < 1'000'000; resto /= 10)
            escala *= 10;
        return qint64(codigo / 1000) * escala + qint64(fila) * 1000 + codigo % 1000;
    }
    // A row of 0 or less, or a code outside 0..9999, falls back to parsing the text, and a text
    // that is not a number gives 0.
    bool ok = false;
    const qint64 n = codigoMostrado(codigo, fila).toLongLong(&ok);
    return ok ? n : 0;
}

QString ListaErrores::codigoMostrado(int codigo, int fila)
{
    // A whole pass shows thousands of row codes: those are written in place.
    if (fila > 0 && codigo >= 0 && codigo <= 9999) {
        char cifras[16];
        const int largo = int(std::to_chars(cifras, cifras + sizeof cifras, fila).ptr - cifras);
        // The row takes at least three digits, zero-padded, between the code's first digit and its
        // last three: code 47 with row 12 writes "0012047".
        const int ancho = std::max(3, largo);
        QString texto(ancho + 4, QLatin1Char('0'));
        texto[0] = QLatin1Char(char('0' + codigo / 1000));
        for (int i = 0; i < largo; ++i)
            texto[1 + ancho - largo + i] = QLatin1Char(cifras[i]);
        const int resto = codigo % 1000;
        texto[ancho + 1] = QLatin1Char(char('0' + resto / 100));
        texto[ancho + 2] = QLatin1Char(char('0' + resto / 10 % 10));
        texto[ancho + 3] = QLatin1Char(char('0' + resto % 10));
        return texto;
    }
    const QString cuatro = QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
    if (fila <= 0)
        return cuatro;
    return cuatro.left(1) + QStringLiteral("%1").arg(fila, 3, 10, QLatin1Char('0')) + cuatro.right(3);
}

int ListaErrores::AnotarError(int tipo, const QString &clave, const QString &mensaje, int codigo, int estilo,
                              int fila)
{
    // With no tree nothing is filed, and the answer is -1, as for a removal.
    if (!m_arbol)
        return -1;
    if (tipo == kQuitar) {
        m_entradas.quitar(clave);
        alCambiarEntrada(clave);
        // The "no errors" entry takes orden -1, ahead of any code from 0 up.
        if (m_entradas.vacia())
            m_entradas.anotar(kClaveSinErrores, kTextoSinErrores, -1, IconosErrores::kSinErrores);
        anunciarSinErrores();
        return -1;
    }

    const QString codigoTexto = codigoMostrado(codigo, fila);
    // The image number is tipo plus one, and the shown text is the code, a space and the message.
    m_entradas.anotar(clave, codigoTexto % QLatin1Char(' ') % mensaje, ordenMostrado(codigo, fila), tipo + 1);
    alCambiarEntrada(clave);

    int respuesta = -1;
    // A negative estilo files the entry without a message box; otherwise the box's answer is what
    // the caller gets.
    if (estilo >= 0)
        respuesta = mostrarCuadro(mensaje, estilo);
    // The "no errors" entry only ever stands alone: with two others beside
    // it, it went when the second came. A pass files thousands.
    if (m_entradas.total() <= 2)
        m_entradas.quitar(kClaveSinErrores);
    anunciarSinErrores();
    return respuesta;
}

void ListaErrores::VaciarListaErrores()
{
    m_entradas.vaciar();
    alVaciar();
}

void ListaErrores::alCambiarEntrada(const QString &clave)
{
    const qsizetype almohadilla = clave.indexOf(QLatin1Char('#'));
    QWidget *campo = nullptr;
    if (almohadilla < 0) {
        campo = m_hoja.control(clave);
    } else {
        // Only the seven rows in sight have fields; the others are named when shown.
        const int slot = QStringView(clave).mid(almohadilla + 1).toInt() - m_hoja.entregas().iPrimeraFila();
        if (slot >= 0 && slot < frmHoja1::kSlots)
            campo = m_hoja.control(clave.left(almohadilla), slot);
    }
    if (campo)
        AccesibilidadHoja::marcarError(campo, texto(clave));
}

void ListaErrores::alVaciar()
{
    anunciarSinErrores();
    // Every child widget of the sheet is visited, and only those that carry a mark are cleared.
    for (QWidget *campo : m_hoja.findChildren<QWidget *>()) {
        if (!AccesibilidadHoja::error(campo).isEmpty())
            AccesibilidadHoja::marcarError(campo, QString());
    }
}

void ListaErrores::anunciarSinErrores()
{
    // During a pass the shown order is stale, so the announcement waits for the pass to end.
    if (!m_arbol || m_entradas.enPasada())
        return;
    const bool sinErrores = m_entradas.cantidad() == 1 && m_entradas.buscar(kClaveSinErrores);
    // Only a change is acted on, so the alert sounds once when the list turns to "no errors", not
    // on every call.
    if (sinErrores == m_sinErroresAnunciado)
        return;
    m_sinErroresAnunciado = sinErrores;
    m_arbol->setAccessibleDescription(sinErrores ? kTextoSinErrores : QString());
    if (!sinErrores)
        return;
    // Said aloud wherever the focus is: the tree need not have it.
    QAccessibleEvent aviso(m_arbol.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&aviso);
}

QString ListaErrores::texto(const QString &clave) const
{
    const EntradasErrores::Entrada *e = m_entradas.buscar(clave);
    return e ? e->texto : QString();
}

int ListaErrores::imagen(const QString &clave) const
{
    const EntradasErrores::Entrada *e = m_entradas.buscar(clave);
    return e ? e->imagen : 0;
}

QModelIndex ListaErrores::indice(const QString &clave) const
{
    return m_modelo->index(m_entradas.fila(clave), 0);
}

QStringList ListaErrores::textos() const
{
    QStringList t;
    if (!m_arbol)
        return t;
    t.reserve(m_entradas.cantidad());
    for (int i = 0; i < m_entradas.cantidad(); ++i)
        t << m_entradas.entrada(i).texto;
    return t;
}

int ListaErrores::imagenDe(const QModelIndex &entrada)
{
    return entrada.data(kRolImagen).toInt();
}

bool ListaErrores::hayErrores() const
{
    return m_entradas.hayImagen(IconosErrores::kError);
}

bool ListaErrores::hayAvisos() const
{
    return m_entradas.hayImagen(IconosErrores::kAviso);
}

void ListaErrores::irAlCampo(const QModelIndex &entrada)
{
    if (!entrada.isValid())
        return;
    const QString clave = entrada.data(kRolClave).toString();
    if (clave.isEmpty() || clave == kClaveSinErrores)
        return;
    const qsizetype almohadilla = clave.indexOf(QLatin1Char('#'));
    if (almohadilla < 0) {
        m_hoja.IrACampo(clave, -1);
        return;
    }
    bool ok = false;
    // A row that is negative or not a number is ignored rather than sent to the sheet.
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
            // Return and Enter open the current entry's field and are consumed; every other event
            // goes on as usual.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                irAlCampo(m_arbol->currentIndex());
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
    // estilo packs the buttons in its low three bits, the icon in bits 4 to 6, and the default
    // button's index in bits 8 and 9. Example: 0x124 gives Yes/No (4), a question icon (0x20) and
    // No as the default (1).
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
    // An index past the buttons shown falls back to the last one, so with OK alone any default is
    // OK.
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
