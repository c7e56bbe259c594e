/*
 * Runs the checks a print or presentation command makes before it hands out a receipt number, and
 * writes that number back onto the sheet afterwards. pasar keeps a fixed order: the field being
 * edited, the whole declaration, accepted warnings, then unsaved changes, stopping at the first
 * refusal. Before it touches the sheet, anotarJustificante compares the declaration identity taken
 * when the job started. When the save fails, it leaves the number on the sheet as an unsaved
 * change.
 */
#include "ComprobacionPrevia.h"

#include "base/Mensajes.h"
#include "base/Reloj.h"
#include "sheet/FormatoEspanol.h"
#include "sheet/ServiciosHoja.h"
#include "base/NombresControles.h"
#include "sheet/frmHoja1.h"

ComprobacionPrevia::ComprobacionPrevia(frmHoja1 &hoja, Servicios servicios)
    : m_hoja(hoja)
    , m_servicios(std::move(servicios))
{
}

bool ComprobacionPrevia::pasar(const Textos &textos) const
{
    if (!m_hoja.servicios().ValidarUltimoCampo())
        return false;

    // Without a validator there are neither errors nor warnings.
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
        // The question defaults to No, so only an explicit Yes lets warnings through.
        if (Mensajes::mostrar(textos.avisos, Mensajes::Icono::Pregunta, Mensajes::Botones::SiNo,
                              Mensajes::Respuesta::No)
            != Mensajes::Respuesta::Si)
            return false;
    }
    if (m_hoja.modificado()) {
        // Declining the save stops the command, and so does a failed save.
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
    // A number without a date, or a date without a number, does not count as presented.
    return !m_hoja.numeroJustificante().trimmed().isEmpty() && !m_hoja.fechaImpresion().trimmed().isEmpty();
}

bool ComprobacionPrevia::confirmarNuevoJustificante(
    const std::function<QString(const QString &fecha, const QString &recibo)> &aviso) const
{
    if (!yaPresentada())
        return true;
    const QString texto = aviso(m_hoja.fechaImpresion(), m_hoja.numeroJustificante());
    // Defaults to No, so replacing an existing receipt number needs an explicit Yes.
    return Mensajes::mostrar({texto, QStringLiteral("Aviso"), Mensajes::Icono::Pregunta, Mensajes::Botones::SiNo,
                              Mensajes::Respuesta::No})
        == Mensajes::Respuesta::Si;
}

QString ComprobacionPrevia::idDeclaracion() const
{
    // The numeric identity as text, compared as a string in anotarJustificante.
    return QString::number(m_hoja.idDeclaracion());
}

ComprobacionPrevia::Anotacion ComprobacionPrevia::anotarJustificante(const QString &recibo,
                                                                     const QString &idDeclaracion) const
{
    // The number belongs to what was printed; written on another
    // declaration it would stand for a paper that does not exist.
    if (idDeclaracion != this->idDeclaracion())
        return Anotacion::OtraDeclaracion;
    // An empty receipt number clears the print date as well.
    const QString fecha = recibo.isEmpty() ? QString() : FormatoEspanol::fecha(Reloj::hoy());
    m_hoja.fijarMarcasImpresion(recibo, fecha);
    if (guardar(false))
        return Anotacion::Guardada;
    // Left on the sheet as an unsaved change (whatever the refused save put
    // back there), so that neither a later save nor the question on closing
    // lets it be lost.
    m_hoja.fijarMarcasImpresion(recibo, fecha);
    m_hoja.marcarModificado();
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
    // bPreguntar is passed through; anotarJustificante uses false so the save does not ask.
    return m_hoja.GuardarDeclaracion(bPreguntar);
}

PrintRecord ComprobacionPrevia::registroImpresion() const
{
    DeclarationHeader cabecera;
    // The sheet first fills a DeclarationHeader with list codes; the province and municipality
    // names come from the texts chosen in their combo boxes.
    m_hoja.MoverPantallaARegistro(cabecera);
    return PrintRecord::MoverPantallaARegistroImpresion(cabecera, m_hoja.textoElegido(NombresControles::cmbProvincia),
                                                        m_hoja.textoElegido(NombresControles::cmbMunicipio));
}

QList<ExemptDelivery> ComprobacionPrevia::entregas() const
{
    return m_hoja.entregas().filas();
}
