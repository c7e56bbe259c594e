#include "ValidacionHoja.h"

#include "base/Mensajes.h"
#include "base/Programa.h"
#include "reftables/ListasHoja.h"
#include "sheet/frmHoja1.h"
#include "validation/CodigoPostal.h"
#include "validation/IdentificadorFiscal.h"
#include "validation/Justificante.h"
#include "validation/ListaErrores.h"
#include "validation/ValidacionEntregas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace {

// The item the list shows as chosen: an item whose text the field still
// holds. Text typed over a chosen item leaves Qt's index in place.
int indiceSeleccionado(const QComboBox *lista)
{
    const int i = lista->currentIndex();
    return i >= 0 && lista->currentText() == lista->itemText(i) ? i : -1;
}

bool grupoCorre(const QString &campo, std::initializer_list<const char *> nombres)
{
    return campo.isEmpty() ||
           std::any_of(nombres.begin(), nombres.end(), [&campo](const char *n) { return campo == QLatin1String(n); });
}

} // namespace

ValidacionHoja::ValidacionHoja(frmHoja1 &hoja, QTreeView *arbolErrores)
    : m_hoja(hoja)
    , m_lista(std::make_unique<ListaErrores>(arbolErrores, hoja))
    , m_entregas(std::make_unique<ValidacionEntregas>(hoja, *m_lista))
{
    QObject::connect(m_lista.get(), &ListaErrores::focoRecibido, m_lista.get(), [this] { alEnfocarLista(); });
}

ValidacionHoja::~ValidacionHoja() = default;

void ValidacionHoja::anotar(int tipo, const QString &clave, const QString &mensaje, int desplazamiento, int estilo)
{
    const int codigo = frmHoja1::CodigoCampo(clave).toInt() + desplazamiento;
    m_lista->AnotarError(tipo, clave, mensaje, codigo, estilo);
}

QString ValidacionHoja::errorDeCampo(const QString &control, int fila) const
{
    return m_lista->texto(fila < 0 ? control : control + QLatin1Char('#') + QString::number(fila));
}

void ValidacionHoja::quitar(const QString &clave)
{
    m_lista->AnotarError(ListaErrores::kQuitar, clave, QString(), 0);
}

void ValidacionHoja::recortar(QLineEdit *campo, const QString &campoValidado)
{
    if (campoValidado != campo->objectName())
        return;
    const QString recortado = campo->text().trimmed();
    if (recortado != campo->text())
        campo->setText(recortado);
}

bool ValidacionHoja::resolverLista(QComboBox *lista, const QString &mensaje, bool &Cancel)
{
    const QString texto = lista->currentText();
    if (texto.trimmed() != texto)
        lista->setEditText(texto.trimmed());
    // Completing twice gives the same item: safe whether or not the new text
    // already went through the list's own change handler.
    ListasHoja::Autocompletar(lista);
    if (indiceSeleccionado(lista) >= 0 || lista->currentText().isEmpty())
        return true;
    Mensajes::mostrar(mensaje, Mensajes::Icono::Error);
    // Queued: the focus may be on its way to another field right now.
    QPointer<QComboBox> destino = lista;
    QTimer::singleShot(0, lista, [destino] {
        if (destino)
            destino->setFocus(Qt::OtherFocusReason);
    });
    Cancel = true;
    return false;
}

void ValidacionHoja::exigir(QWidget *control, bool vacio, const QString &mensaje)
{
    if (vacio)
        anotar(ListaErrores::kError, control->objectName(), mensaje, 0);
    else
        quitar(control->objectName());
}

void ValidacionHoja::exigirTexto(QLineEdit *campo, const QString &campoValidado, const QString &mensaje)
{
    recortar(campo, campoValidado);
    exigir(campo, campo->text().isEmpty(), mensaje);
}

bool ValidacionHoja::validarLista(QComboBox *lista, const QString &campoValidado, const QString &erronea,
                                  const QString &obligatoria, bool &Cancel)
{
    if (campoValidado == lista->objectName() && !resolverLista(lista, erronea, Cancel))
        return false;
    exigir(lista, lista->currentText().isEmpty(), obligatoria);
    return true;
}

void ValidacionHoja::ValidarCampos(const QString &campo, int index, bool &Cancel)
{
    validar(campo, index, Cancel, false);
}

void ValidacionHoja::ValidarTrasCambioDeFilas()
{
    bool cancelar = false;
    validar(QString(), -1, cancelar, !m_entregas->muchasCambiadas());
}

void ValidacionHoja::validar(const QString &campo, int index, bool &Cancel, bool soloFilasCambiadas)
{
    if (!campo.isEmpty()) {
        m_recienValidado = m_hoja.control(campo, index);
        QTimer::singleShot(0, m_lista.get(), [this] { m_recienValidado = nullptr; });
    }

    // Every rule of the header decides its own entry and the rows' pass
    // removes what it does not file, so the list need not be emptied when
    // only the changed rows are checked. A whole pass empties it and shows
    // what it filed at once, whichever way it ends.
    const ListaErrores::Pasada pasada(campo.isEmpty() && !soloFilasCambiadas ? m_lista.get() : nullptr);

    if (grupoCorre(campo, {"cmbAdministracion"}) &&
        !validarLista(m_hoja.cmbAdministracion, campo, QStringLiteral("Administración errónea"),
                      QStringLiteral("Administración tributaria obligatoria"), Cancel))
        return;

    if (grupoCorre(campo, {"edtEjercicio"}))
        validarEjercicio();

    if (grupoCorre(campo, {"chkComplementaria", "edtJustifComp", "chkSustitutiva"})) {
        // Trimmed before the kind check too, so that a number made only of
        // blanks counts as absent for both rules.
        recortar(m_hoja.edtJustifComp, campo);
        if (!m_hoja.edtJustifComp->text().isEmpty() && !m_hoja.chkComplementaria->isChecked() &&
            !m_hoja.chkSustitutiva->isChecked())
            anotar(ListaErrores::kError, QStringLiteral("chkSustitutiva"),
                   QStringLiteral("Casilla de autoliquidación sustitutiva obligatoria"), 0);
        else
            quitar(QStringLiteral("chkSustitutiva"));
        validarJustificante(campo);
    }

    if (grupoCorre(campo, {"edtNIF"}))
        validarNif(campo);

    if (grupoCorre(campo, {"edtNombre"}))
        exigirTexto(m_hoja.edtNombre, campo, QStringLiteral("Apellidos y nombre / Razón social obligatorio"));

    if (grupoCorre(campo, {"cmbSigla"}) &&
        !validarLista(m_hoja.cmbSigla, campo, QStringLiteral("Tipo de vía errónea"),
                      QStringLiteral("Tipo de vía obligatorio"), Cancel))
        return;

    if (grupoCorre(campo, {"edtViaPublica"}))
        exigirTexto(m_hoja.edtViaPublica, campo, QStringLiteral("Nombre de la vía pública obligatorio"));

    if (grupoCorre(campo, {"cmbProvincia"})) {
        if (!validarLista(m_hoja.cmbProvincia, campo, QStringLiteral("Provincia errónea"),
                          QStringLiteral("Provincia obligatoria"), Cancel))
            return;
        if (campo == QLatin1String("cmbProvincia") &&
            indiceSeleccionado(m_hoja.cmbProvincia) != m_hoja.IndiceProvinciaAlEntrar)
            ListasHoja::RecargarMunicipios(m_hoja);
    }

    if (grupoCorre(campo, {"cmbMunicipio"}) &&
        !validarLista(m_hoja.cmbMunicipio, campo, QStringLiteral("Municipio erróneo"),
                      QStringLiteral("Municipio obligatorio"), Cancel))
        return;

    if (grupoCorre(campo, {"cmbProvincia", "cmbMunicipio"}))
        ListasHoja::DeducirAdministracion(m_hoja);

    if (grupoCorre(campo, {"cmbProvincia", "edtCodigoPostal"}))
        validarCodigoPostal(campo);

    if (campo == QLatin1String("edtNifAdquiriente") || campo == QLatin1String("edtNomAdquiriente") ||
        campo == QLatin1String("cmbPosEst") || campo == QLatin1String("edtImporte")) {
        for (int slot = 0; slot < frmHoja1::kSlots; ++slot) {
            if (m_hoja.cmbPosEst[size_t(slot)]->isEnabled())
                m_entregas->ValidarEntregaExenta(m_hoja.entregas().iPrimeraFila() + slot);
        }
    }

    if (!campo.isEmpty())
        return;

    if (soloFilasCambiadas)
        m_entregas->ValidarCambiadas();
    else
        m_entregas->ValidarTodas();
}

void ValidacionHoja::validarEjercicio()
{
    const QString texto = m_hoja.edtEjercicio->text().trimmed();
    bool ok = false;
    int ejercicio = texto.toInt(&ok);
    if (!ok)
        ejercicio = 0;
    m_fechaReferencia = QString::number(ejercicio) + QStringLiteral("0101");
    m_hoja.setProperty("FechaReferenciaPosiciones", m_fechaReferencia);
    if (texto != m_hoja.edtEjercicio->text())
        m_hoja.edtEjercicio->setText(texto);

    const QString clave = QStringLiteral("edtEjercicio");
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
    recortar(m_hoja.edtJustifComp, campo);
    const QString numero = m_hoja.edtJustifComp->text();
    const QString clave = QStringLiteral("edtJustifComp");
    if (m_hoja.chkSustitutiva->isChecked() && numero.isEmpty()) {
        anotar(ListaErrores::kError, clave, QStringLiteral("Nº de justificante obligatorio"), 0);
    } else if (m_hoja.chkComplementaria->isChecked() && !numero.isEmpty()) {
        anotar(ListaErrores::kError, clave, QStringLiteral("Nº de justificante no permitido"), 1);
    } else if (!numero.isEmpty() && !Justificante::ComprobarJustificante(numero)) {
        const QString mensaje = QStringLiteral("Nº de justificante erróneo");
        // One box per leave of the field: the flag is a one-shot permission.
        if (m_hoja.bAvisoJustificante) {
            Mensajes::mostrar(mensaje, Mensajes::Icono::Error);
            m_hoja.bAvisoJustificante = false;
        } else {
            m_hoja.bAvisoJustificante = true;
        }
        anotar(ListaErrores::kError, clave, mensaje, 2);
    } else {
        quitar(clave);
    }
}

void ValidacionHoja::validarNif(const QString &campo)
{
    recortar(m_hoja.edtNIF, campo);
    const QString nif = m_hoja.edtNIF->text();
    const QString clave = QStringLiteral("edtNIF");
    if (nif.isEmpty()) {
        anotar(ListaErrores::kError, clave, QStringLiteral("N.I.F. obligatorio"), 0);
    } else if (IdentificadorFiscal::ValidarIdentificadorFiscal(nif)) {
        const QString relleno = nif.trimmed().rightJustified(9, QLatin1Char('0'));
        if (relleno != nif)
            m_hoja.edtNIF->setText(relleno);
        quitar(clave);
    } else {
        anotar(ListaErrores::kError, clave, QStringLiteral("N.I.F. erróneo"), 1,
               campo.isEmpty() ? ListaErrores::kSinCuadro : ListaErrores::kEstiloCritico);
    }
}

void ValidacionHoja::validarCodigoPostal(const QString &campo)
{
    recortar(m_hoja.edtCodigoPostal, campo);
    const QString codigo = m_hoja.edtCodigoPostal->text();
    const QString clave = QStringLiteral("edtCodigoPostal");
    const int provincia = indiceSeleccionado(m_hoja.cmbProvincia);
    const qint64 p = provincia >= 0 ? m_hoja.cmbProvincia->itemData(provincia).toLongLong() : 0;
    switch (CodigoPostal::validar(codigo, p)) {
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
    while (w && w->parentWidget() != &m_hoja)
        w = w->parentWidget();
    return w;
}

bool ValidacionHoja::ValidarUltimoCampo()
{
    QWidget *activo = controlActivo();
    if (!activo)
        return true;
    int indice = -1;
    const QString nombre = m_hoja.nombreDe(activo, &indice);
    bool cancelar = false;
    ValidarCampos(nombre, indice, cancelar);
    return !cancelar;
}

void ValidacionHoja::alEnfocarLista()
{
    QWidget *activo = controlActivo();
    if (activo && activo == m_recienValidado)
        return;
    ValidarUltimoCampo();
}

void ValidacionHoja::PresentacionErrorEnCarga(const QString &CamposConError)
{
    if (CamposConError.isEmpty())
        return;
    m_hoja.RegistroModificado = false;
    const QString crlf = QStringLiteral("\r\n");
    Mensajes::mostrar(QStringLiteral("Se ha producido un error al leer los datos de la declaración seleccionada.") +
                          crlf + crlf +
                          QStringLiteral("Los datos que se relacionan a continuación no se han podido cargar y "
                                         "deberán cumplimentarse de nuevo:") +
                          crlf + crlf + crlf + CamposConError + crlf + crlf,
                      Mensajes::Icono::Error);
}
