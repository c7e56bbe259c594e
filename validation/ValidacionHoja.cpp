/*
 * Judges the header fields of the sheet and hands the delivery rows to ValidacionEntregas. The
 * work flows through `validar`, which runs each rule group in a whole pass (empty `campo`) or when
 * `campo` is one of that group's fields. Every rule files or removes its own entry in ListaErrores
 * under the control's name. A list whose typed text matches nothing ends the pass with `Cancel`
 * set. `m_recienValidado` carries the control checked on leaving it to `alEnfocarLista`, so that
 * the error list taking the focus in the same focus change does not check that control again.
 */
#include "ValidacionHoja.h"

#include "base/Mensajes.h"
#include "base/NombresControles.h"
#include "base/Programa.h"
#include "reftables/ListasHoja.h"
#include "sheet/frmHoja1.h"
#include "validation/CodigoPostal.h"
#include "validation/IdentificadorFiscal.h"
#include "validation/Justificante.h"
#include "validation/ListaErrores.h"
#include "validation/ValidacionEntregas.h"

#include <QTimer>

#include <algorithm>

namespace {

// True in a whole pass (empty `campo`) or when `campo` is one of `nombres`: "edtNIF" against
// {edtNIF} runs the group, against {cmbSigla} it does not.
bool grupoCorre(const QString &campo, std::initializer_list<QString> nombres)
{
    return campo.isEmpty() || std::find(nombres.begin(), nombres.end(), campo) != nombres.end();
}

} // namespace

// `m_entregas` is given `*m_lista`, so `m_lista` must stay declared before it in the header,
// because members are built in declaration order.
ValidacionHoja::ValidacionHoja(frmHoja1 &hoja, QTreeView *arbolErrores)
    : m_hoja(hoja)
    , m_lista(std::make_unique<ListaErrores>(arbolErrores, hoja))
    , m_entregas(std::make_unique<ValidacionEntregas>(hoja, *m_lista))
{
    // The list is the connection's context, so the lambda is dropped with the list, which lives
    // exactly as long as this object.
    QObject::connect(m_lista.get(), &ListaErrores::focoRecibido, m_lista.get(), [this] { alEnfocarLista(); });
}

ValidacionHoja::~ValidacionHoja() = default;

void ValidacionHoja::anotar(int tipo, const QString &clave, const QString &mensaje, int desplazamiento, int estilo)
{
    // The entry's code is the field's code plus an offset that tells its messages apart: code 120
    // with offset 1 files 121. A code that is not a number counts as 0.
    const int codigo = frmHoja1::CodigoCampo(clave).toInt() + desplazamiento;
    m_lista->AnotarError(tipo, clave, mensaje, codigo, estilo);
}

QString ValidacionHoja::errorDeCampo(const QString &control, int fila) const
{
    // A row field's key is the control's name, '#' and the row, as in "cmbPosEst#12". A negative
    // row means a header field, keyed by its name alone.
    return m_lista->texto(fila < 0 ? control : control + QLatin1Char('#') + QString::number(fila));
}

void ValidacionHoja::quitar(const QString &clave)
{
    // A removal carries no text and code 0; only the key matters.
    m_lista->AnotarError(ListaErrores::kQuitar, clave, QString(), 0);
}

void ValidacionHoja::recortar(const QString &campo, const QString &campoValidado)
{
    // Only the field being left is trimmed; in a whole pass `campoValidado` is empty and no text
    // is changed.
    if (campoValidado != campo)
        return;
    const QString texto = m_hoja.texto(campo);
    const QString recortado = texto.trimmed();
    if (recortado != texto)
        m_hoja.fijarTexto(campo, recortado);
}

// Accepts when an item is chosen or the text is empty. Otherwise it shows the message, sends the
// focus back to the list, sets `Cancel` and returns false.
bool ValidacionHoja::resolverLista(const QString &lista, const QString &mensaje, bool &Cancel)
{
    const QString texto = m_hoja.texto(lista);
    if (texto.trimmed() != texto)
        m_hoja.fijarTexto(lista, texto.trimmed());
    // Completing twice gives the same item: safe whether or not the new text
    // already went through the list's own change handler.
    ListasHoja::Autocompletar(m_hoja, lista);
    if (m_hoja.indiceElegido(lista) >= 0 || m_hoja.texto(lista).isEmpty())
        return true;
    Mensajes::mostrar(mensaje, Mensajes::Icono::Error);
    // Queued: the focus may be on its way to another field right now.
    QPointer<QWidget> destino = m_hoja.control(lista);
    // The widget may be destroyed before the queued call runs, so the pointer is checked again
    // inside it.
    QTimer::singleShot(0, destino, [destino] {
        if (destino)
            destino->setFocus(Qt::OtherFocusReason);
    });
    // Tells the caller to refuse leaving the field.
    Cancel = true;
    return false;
}

void ValidacionHoja::exigir(const QString &campo, bool vacio, const QString &mensaje)
{
    if (vacio)
        anotar(ListaErrores::kError, campo, mensaje, 0);
    else
        quitar(campo);
}

void ValidacionHoja::exigirTexto(const QString &campo, const QString &campoValidado, const QString &mensaje)
{
    recortar(campo, campoValidado);
    exigir(campo, m_hoja.texto(campo).isEmpty(), mensaje);
}

bool ValidacionHoja::validarLista(const QString &lista, const QString &campoValidado, const QString &erronea,
                                  const QString &obligatoria, bool &Cancel)
{
    // Typed text is resolved only when leaving this list; a whole pass checks only whether it is
    // empty.
    if (campoValidado == lista && !resolverLista(lista, erronea, Cancel))
        return false;
    exigir(lista, m_hoja.texto(lista).isEmpty(), obligatoria);
    return true;
}

void ValidacionHoja::ValidarCampos(const QString &campo, int index, bool &Cancel)
{
    validar(campo, index, Cancel, false);
}

void ValidacionHoja::ValidarTrasCambioDeFilas()
{
    bool cancelar = false;
    // With many changed rows the pass becomes a whole pass, which empties the list; otherwise the
    // list keeps its entries and only changed rows are checked.
    validar(QString(), -1, cancelar, !m_entregas->muchasCambiadas());
}

void ValidacionHoja::validar(const QString &campo, int index, bool &Cancel, bool soloFilasCambiadas)
{
    if (!campo.isEmpty()) {
        // Cleared by a queued call, so that it holds only until the current focus change has
        // finished.
        m_recienValidado = m_hoja.control(campo, index);
        QTimer::singleShot(0, m_lista.get(), [this] { m_recienValidado = nullptr; });
    }

    // Every rule of the header decides its own entry and the rows' pass
    // removes what it does not file, so the list need not be emptied when
    // only the changed rows are checked. A whole pass empties it and shows
    // what it filed at once, whichever way it ends.
    const ListaErrores::Pasada pasada(campo.isEmpty() && !soloFilasCambiadas ? m_lista.get() : nullptr);

    // Returning here skips every later group, and `Cancel` is already set.
    if (grupoCorre(campo, {NombresControles::cmbAdministracion}) &&
        !validarLista(NombresControles::cmbAdministracion, campo, QStringLiteral("Administración errónea"),
                      QStringLiteral("Administración tributaria obligatoria"), Cancel))
        return;

    if (grupoCorre(campo, {NombresControles::edtEjercicio}))
        validarEjercicio();

    // All three fields take part in the sustitutiva rule, so leaving any of them checks it again.
    if (grupoCorre(campo, {NombresControles::chkComplementaria, NombresControles::edtJustifComp,
                           NombresControles::chkSustitutiva})) {
        // Trimmed before the kind check too, so that a number made only of
        // blanks counts as absent for both rules.
        recortar(NombresControles::edtJustifComp, campo);
        // A justificante number with neither box marked demands the sustitutiva box.
        if (!m_hoja.texto(NombresControles::edtJustifComp).isEmpty()
            && !m_hoja.marcada(NombresControles::chkComplementaria)
            && !m_hoja.marcada(NombresControles::chkSustitutiva))
            anotar(ListaErrores::kError, NombresControles::chkSustitutiva,
                   QStringLiteral("Casilla de autoliquidación sustitutiva obligatoria"), 0);
        else
            quitar(NombresControles::chkSustitutiva);
        validarJustificante(campo);
    }

    if (grupoCorre(campo, {NombresControles::edtNIF}))
        validarNif(campo);

    if (grupoCorre(campo, {NombresControles::edtNombre}))
        exigirTexto(NombresControles::edtNombre, campo,
                    QStringLiteral("Apellidos y nombre / Razón social obligatorio"));

    if (grupoCorre(campo, {NombresControles::cmbSigla}) &&
        !validarLista(NombresControles::cmbSigla, campo, QStringLiteral("Tipo de vía errónea"),
                      QStringLiteral("Tipo de vía obligatorio"), Cancel))
        return;

    if (grupoCorre(campo, {NombresControles::edtViaPublica}))
        exigirTexto(NombresControles::edtViaPublica, campo, QStringLiteral("Nombre de la vía pública obligatorio"));

    if (grupoCorre(campo, {NombresControles::cmbProvincia})) {
        if (!validarLista(NombresControles::cmbProvincia, campo, QStringLiteral("Provincia errónea"),
                          QStringLiteral("Provincia obligatoria"), Cancel))
            return;
        // Municipalities are reloaded only when leaving the province with a choice different from
        // the one it had on entering.
        if (campo == NombresControles::cmbProvincia &&
            m_hoja.indiceElegido(NombresControles::cmbProvincia) != m_hoja.indiceProvinciaAlEntrar())
            ListasHoja::RecargarMunicipios(m_hoja);
    }

    if (grupoCorre(campo, {NombresControles::cmbMunicipio}) &&
        !validarLista(NombresControles::cmbMunicipio, campo, QStringLiteral("Municipio erróneo"),
                      QStringLiteral("Municipio obligatorio"), Cancel))
        return;

    // Runs after both lists have been resolved, so the deduction sees their final choices.
    if (grupoCorre(campo, {NombresControles::cmbProvincia, NombresControles::cmbMunicipio}))
        ListasHoja::DeducirAdministracion(m_hoja);

    if (grupoCorre(campo, {NombresControles::cmbProvincia, NombresControles::edtCodigoPostal}))
        validarCodigoPostal(campo);

    // Leaving a row field checks each enabled slot again, as row `iPrimeraFila() + slot`. A whole
    // pass never enters here, because an empty `campo` matches none of these names.
    if (campo == NombresControles::edtNifAdquiriente || campo == NombresControles::edtNomAdquiriente ||
        campo == NombresControles::cmbPosEst || campo == NombresControles::edtImporte) {
        for (int slot = 0; slot < frmHoja1::kSlots; ++slot) {
            if (m_hoja.habilitado(NombresControles::cmbPosEst, slot))
                m_entregas->ValidarEntregaExenta(m_hoja.entregas().iPrimeraFila() + slot);
        }
    }

    // Leaving a header field stops here; the rows' pass runs only when no field is named.
    if (!campo.isEmpty())
        return;

    if (soloFilasCambiadas)
        m_entregas->ValidarCambiadas();
    else
        m_entregas->ValidarTodas();
}

void ValidacionHoja::validarEjercicio()
{
    const QString tecleado = m_hoja.texto(NombresControles::edtEjercicio);
    // Unlike `recortar`, this trims the field in a whole pass too.
    const QString texto = tecleado.trimmed();
    bool ok = false;
    int ejercicio = texto.toInt(&ok);
    if (!ok)
        ejercicio = 0;
    // "2024" gives "20240101"; text that is not a number gives 0 and so "00101".
    m_fechaReferencia = QString::number(ejercicio) + QStringLiteral("0101");
    if (texto != tecleado)
        m_hoja.fijarTexto(NombresControles::edtEjercicio, texto);

    const QString clave = NombresControles::edtEjercicio;
    // 0 is an error, the program's exercise removes the entry, and any other year is a warning
    // with offset 2.
    if (ejercicio == 0)
        anotar(ListaErrores::kError, clave, QStringLiteral("Ejercicio obligatorio"), 0);
    else if (ejercicio == Programa::EjercicioVersion)
        quitar(clave);
    else
        anotar(ListaErrores::kAviso, clave,
               QStringLiteral("El ejercicio de la versión no coincide con el actualmente en curso"), 2);
}

void ValidacionHoja::validarJustificante(const QString &campo)
{
    recortar(NombresControles::edtJustifComp, campo);
    const QString numero = m_hoja.texto(NombresControles::edtJustifComp);
    const QString clave = NombresControles::edtJustifComp;
    // The checks are tried in order: missing number under sustitutiva, then a number under
    // complementaria, then the number's format.
    if (m_hoja.marcada(NombresControles::chkSustitutiva) && numero.isEmpty()) {
        anotar(ListaErrores::kError, clave, QStringLiteral("Nº de justificante obligatorio"), 0);
    } else if (m_hoja.marcada(NombresControles::chkComplementaria) && !numero.isEmpty()) {
        anotar(ListaErrores::kError, clave, QStringLiteral("Nº de justificante no permitido"), 1);
    } else if (!numero.isEmpty() && !Justificante::ComprobarJustificante(numero)) {
        const QString mensaje = QStringLiteral("Nº de justificante erróneo");
        // One box per leave of the field: the flag is a one-shot permission.
        if (m_hoja.tomarAvisoJustificante())
            Mensajes::mostrar(mensaje, Mensajes::Icono::Error);
        anotar(ListaErrores::kError, clave, mensaje, 2);
    } else {
        quitar(clave);
    }
}

void ValidacionHoja::validarNif(const QString &campo)
{
    recortar(NombresControles::edtNIF, campo);
    const QString nif = m_hoja.texto(NombresControles::edtNIF);
    const QString clave = NombresControles::edtNIF;
    if (nif.isEmpty()) {
        anotar(ListaErrores::kError, clave, QStringLiteral("N.I.F. obligatorio"), 0);
    } else if (IdentificadorFiscal::ValidarIdentificadorFiscal(nif)) {
        // Padded with zeros on the left to nine characters only after it passes validation:
        // "12345Z" becomes "00012345Z". Longer text is left whole.
        const QString relleno = nif.trimmed().rightJustified(9, QLatin1Char('0'));
        if (relleno != nif)
            m_hoja.fijarTexto(NombresControles::edtNIF, relleno);
        quitar(clave);
    } else {
        // A whole pass files the error with no message box; leaving the field uses the critical
        // style.
        anotar(ListaErrores::kError, clave, QStringLiteral("N.I.F. erróneo"), 1,
               campo.isEmpty() ? ListaErrores::kSinCuadro : ListaErrores::kEstiloCritico);
    }
}

void ValidacionHoja::validarCodigoPostal(const QString &campo)
{
    recortar(NombresControles::edtCodigoPostal, campo);
    const QString codigo = m_hoja.texto(NombresControles::edtCodigoPostal);
    const QString clave = NombresControles::edtCodigoPostal;
    // The province's code is read as a number, and text that is not numeric gives 0.
    switch (CodigoPostal::validar(codigo, m_hoja.codigoElegido(NombresControles::cmbProvincia).toLongLong())) {
    case CodigoPostal::Validez::Obligatorio:
        anotar(ListaErrores::kError, clave, QStringLiteral("Código postal obligatorio"), 0);
        break;
    case CodigoPostal::Validez::Incoherente:
        anotar(ListaErrores::kError, clave, QStringLiteral("Código postal incoherente con la provincia"), 1);
        break;
    case CodigoPostal::Validez::Correcto:
        quitar(clave);
        break;
    }
}

void ValidacionHoja::ValidarEntregaExenta(int fila)
{
    m_entregas->ValidarEntregaExenta(fila);
}

QWidget *ValidacionHoja::controlActivo() const
{
    QWidget *w = m_hoja.focusWidget();
    // Climbs from the focused widget to the sheet's direct child. The result is null when the
    // focus is outside the sheet.
    while (w && w->parentWidget() != &m_hoja)
        w = w->parentWidget();
    return w;
}

bool ValidacionHoja::ValidarUltimoCampo()
{
    QWidget *activo = controlActivo();
    // With no control of the sheet focused there is nothing to refuse.
    if (!activo)
        return true;
    int indice = -1;
    const QString nombre = m_hoja.nombreDe(activo, &indice);
    bool cancelar = false;
    ValidarCampos(nombre, indice, cancelar);
    // False when the check refused leaving the field.
    return !cancelar;
}

void ValidacionHoja::alEnfocarLista()
{
    QWidget *activo = controlActivo();
    // The same control was checked on being left in this focus change, so it is not checked twice.
    if (activo && activo == m_recienValidado)
        return;
    ValidarUltimoCampo();
}

void ValidacionHoja::PresentacionErrorEnCarga(const QString &CamposConError)
{
    // An empty list of failed fields shows no message.
    if (CamposConError.isEmpty())
        return;
    const QString crlf = QStringLiteral("\r\n");
    Mensajes::mostrar(QStringLiteral("Se ha producido un error al leer los datos de la declaración seleccionada.") +
                          crlf + crlf +
                          QStringLiteral("Los datos que se relacionan a continuación no se han podido cargar y "
                                         "deberán cumplimentarse de nuevo:") +
                          crlf + crlf + crlf + CamposConError + crlf + crlf,
                      Mensajes::Icono::Error);
}
