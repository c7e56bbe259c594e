#include "ComprobacionPrevia.h"

#include "base/Mensajes.h"
#include "base/Reloj.h"
#include "sheet/FormatoEspanol.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"

#include <QLineEdit>

ComprobacionPrevia::ComprobacionPrevia(frmHoja1 &hoja, Servicios servicios)
    : m_hoja(hoja)
    , m_servicios(std::move(servicios))
{
}

bool ComprobacionPrevia::pasar(const Textos &textos) const
{
    if (!m_hoja.servicios().ValidarUltimoCampo())
        return false;

    const EstadoErrores estado = m_servicios.validarDeclaracion ? m_servicios.validarDeclaracion() : EstadoErrores{};
    if (estado.errores) {
        if (m_servicios.mostrarPanelErrores)
            m_servicios.mostrarPanelErrores();
        Mensajes::mostrar(textos.corregir, Mensajes::Icono::Informacion);
        return false;
    }
    if (estado.avisos) {
        if (m_servicios.mostrarPanelErrores)
            m_servicios.mostrarPanelErrores();
        if (Mensajes::mostrar(textos.avisos, Mensajes::Icono::Pregunta, Mensajes::Botones::SiNo,
                              Mensajes::Respuesta::No)
            != Mensajes::Respuesta::Si)
            return false;
    }
    if (m_hoja.RegistroModificado) {
        if (Mensajes::mostrar(textos.guardar, Mensajes::Icono::Exclamacion, Mensajes::Botones::SiNo,
                              Mensajes::Respuesta::Si)
            != Mensajes::Respuesta::Si)
            return false;
        if (!guardar(true))
            return false;
    }
    return true;
}

bool ComprobacionPrevia::yaPresentada() const
{
    return !m_hoja.edtNumeroJustificante->text().trimmed().isEmpty()
        && !m_hoja.edtFechaImpresion->text().trimmed().isEmpty();
}

bool ComprobacionPrevia::confirmarNuevoJustificante(
    const std::function<QString(const QString &fecha, const QString &recibo)> &aviso) const
{
    if (!yaPresentada())
        return true;
    const QString texto = aviso(m_hoja.edtFechaImpresion->text(), m_hoja.edtNumeroJustificante->text());
    return Mensajes::mostrar({texto, QStringLiteral("Aviso"), Mensajes::Icono::Pregunta, Mensajes::Botones::SiNo,
                              Mensajes::Respuesta::No})
        == Mensajes::Respuesta::Si;
}

QString ComprobacionPrevia::idDeclaracion() const
{
    return m_hoja.edtIdDeclaracion->text();
}

ComprobacionPrevia::Anotacion ComprobacionPrevia::anotarJustificante(const QString &recibo,
                                                                     const QString &idDeclaracion) const
{
    // The number belongs to what was printed; written on another
    // declaration it would stand for a paper that does not exist.
    if (m_hoja.edtIdDeclaracion->text() != idDeclaracion)
        return Anotacion::OtraDeclaracion;
    const QString fecha = recibo.isEmpty() ? QString() : FormatoEspanol::fecha(Reloj::hoy());
    m_hoja.edtNumeroJustificante->setText(recibo);
    m_hoja.edtFechaImpresion->setText(fecha);
    if (guardar(false))
        return Anotacion::Guardada;
    // Left on the sheet as an unsaved change (whatever the refused save put
    // back there), so that neither a later save nor the question on closing
    // lets it be lost.
    m_hoja.edtNumeroJustificante->setText(recibo);
    m_hoja.edtFechaImpresion->setText(fecha);
    m_hoja.RegistroModificado = true;
    if (m_servicios.conservarJustificante)
        m_servicios.conservarJustificante(recibo);
    return Anotacion::NoGuardada;
}

QString ComprobacionPrevia::textoJustificanteNoGuardado(const QString &hecho, const QString &antesDe)
{
    return hecho
        + QStringLiteral(", pero ese número no se ha podido guardar con la declaración.\r\n\r\n"
                         "El número sigue en la hoja. Libere espacio en el disco o compruebe los permisos de la "
                         "carpeta Datos y vuelva a guardar la declaración (Archivo, Guardar) antes de ")
        + antesDe + QStringLiteral("; si no, el programa no guardará el número que lleva.");
}

bool ComprobacionPrevia::guardar(bool bPreguntar) const
{
    return m_hoja.GuardarDeclaracion(bPreguntar);
}

PrintRecord ComprobacionPrevia::registroImpresion() const
{
    DeclarationHeader cabecera;
    m_hoja.MoverPantallaARegistro(cabecera);
    return PrintRecord::MoverPantallaARegistroImpresion(cabecera, frmHoja1::TextoSeleccionado(m_hoja.cmbProvincia),
                                                        frmHoja1::TextoSeleccionado(m_hoja.cmbMunicipio));
}

QList<ExemptDelivery> ComprobacionPrevia::entregas() const
{
    return m_hoja.entregas().filas();
}
