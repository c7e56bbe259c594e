/*
 * Drives printing of the declaration. Imprimir runs the prior checks and the printer dialog; for
 * the official form it also checks the NIF, the resolution and any existing receipt before it
 * prints and records a fresh receipt number. ImprimirCopiaPresentacion prints a copy under a given
 * number. Both print through imprimir, which sends the pages to a PDF or a printer according to
 * the shared EstadoImpresoras and reports failures through notificar.
 */
#include "ComandoImprimir.h"

#include "base/Mensajes.h"
#include "base/Programa.h"
#include "printrecord/FormatoImpresion.h"
#include "printrecord/NumeroJustificante.h"
#include "printing/driver/ImpresorDeclaracion.h"
#include "printing/driver/SalidaImpresora.h"
#include "printing/driver/SalidaPdf.h"
#include "printing/impresoras/EstadoImpresoras.h"
#include "printing/ui/frmAtencion.h"
#include "printing/ui/frmImprimiendo.h"
#include "printing/ui/frmSeleccionarImpresora.h"
#include "sheet/frmHoja1.h"
#include "submission/portal/PortalWeb.h"

#include <QDir>
#include <QLineEdit>

#include <memory>

namespace {

void notificar(const QString &codigo, const QString &texto)
{
    // Every incident carries the program's version and the same fixed folder text.
    PortalWeb::NotificarIncidencia(codigo, texto, QStringLiteral("\\Datos\\"), Programa::VersionPrograma());
}

} // namespace

ComandoImprimir::ComandoImprimir(ComprobacionPrevia comprobacion, QWidget *ventana, EstadoImpresoras *estado)
    : m_comprobacion(std::move(comprobacion))
    , m_ventana(ventana)
    , m_estado(estado ? *estado : EstadoImpresoras::programa())
{
}

const ComprobacionPrevia::Textos &ComandoImprimir::textos()
{
    // Built once, on first use, and shared by every call.
    static const ComprobacionPrevia::Textos t{
        QStringLiteral("Corrija los errores de la declaración antes de imprimir"),
        QStringLiteral("Compruebe los avisos que aparecen en la lista de errores.\r¿Continuar con la impresión?"),
        QStringLiteral("Debe guardar la declaración antes de imprimir.\r¿Desea guardarla ahora?"),
    };
    return t;
}

QString ComandoImprimir::textoAviso(const QString &fecha, const QString &recibo)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Esta declaración ya había sido impresa y/o generada con los siguientes datos: ") + crlf
        + crlf + QStringLiteral("                     Fecha de Impresion - ") + fecha + crlf
        + QStringLiteral("               Número de Justificante - ") + recibo + crlf + crlf
        + QStringLiteral(" En caso de continuar con la operación, estos datos serán modificados") + crlf + crlf
        + QStringLiteral("                          ¿Desea continuar con la operación? ");
}

QString ComandoImprimir::textoNifIncompatible()
{
    return QStringLiteral("NIF incompatible con la impresión oficial. Para este tipo de NIF, presentación telemática "
                          "obligatoria. ");
}

QString ComandoImprimir::textoResolucion()
{
    return QStringLiteral("La impresora no está configurada con la resolución mínima necesaria para generar la nube "
                          "de puntos");
}

void ComandoImprimir::Imprimir()
{
    // Returns silently while a job is in progress, as the preview command also does.
    if (ImpresorDeclaracion::trabajoEnCurso())
        return;
    if (!m_comprobacion.pasar(textos()))
        return;

    frmSeleccionarImpresora dialogo(m_ventana, &m_estado);
    dialogo.exec();
    // Any result other than draft or official, such as closing the dialog, ends here.
    const int modo = dialogo.ModoImpresion;
    if (modo == frmSeleccionarImpresora::kBorrador) {
        imprimir(EjemplarImpresion::Borrador, QString());
        return;
    }
    if (modo != frmSeleccionarImpresora::kOficial)
        return;

    frmHoja1 &hoja = m_comprobacion.hoja();
    // Only the first character of the formatted NIF matters, uppercased: one starting with "a" or
    // "B" is refused for the official form.
    const QString nif = FormatoImpresion::FormatearCampoFijo(hoja.edtNIF->text(), 9, FormatoImpresion::ModoTexto);
    const QChar inicial = nif.isEmpty() ? QChar() : nif.at(0).toUpper();
    if (inicial == u'A' || inicial == u'B') {
        Mensajes::mostrar(textoNifIncompatible(), Mensajes::Icono::Error);
        return;
    }
    if (!resolucionSuficiente())
        return;
    // Passes textoAviso so that the question about replacing an existing receipt can show its date
    // and number.
    if (!m_comprobacion.confirmarNuevoJustificante(&ComandoImprimir::textoAviso))
        return;

    // The declaration the number is made for, whatever the sheet holds later.
    const QString id = m_comprobacion.idDeclaracion();
    // The PDF path is taken before printing so that a later error message can name the file the
    // pages went to.
    const bool pdf = m_estado.salidaPdf();
    const QString rutaPdf = pdf ? m_estado.RutaPdf() : QString();
    // The number is generated before printing because the official pages carry it; it is recorded
    // only when imprimir succeeds.
    const QString recibo = NumeroJustificante::GenerarNumeroJustificante(NumeroJustificante::kTipoImpresion);
    if (!imprimir(EjemplarImpresion::Oficial, recibo))
        return;
    // Anything but Guardada means the pages carry a number the store lacks; the message gives that
    // number so the user can act on it.
    if (m_comprobacion.anotarJustificante(recibo, id) != ComprobacionPrevia::Anotacion::Guardada) {
        Mensajes::mostrar(textoJustificanteNoGuardado(recibo, rutaPdf), Mensajes::Icono::Error);
        return;
    }
    frmAtencion atencion(m_ventana);
    if (pdf)
        atencion.avisarPdf(rutaPdf);
    atencion.exec();
}

QString ComandoImprimir::textoJustificanteNoGuardado(const QString &recibo, const QString &rutaPdf)
{
    const QString hecho = rutaPdf.isEmpty()
        ? QStringLiteral("La declaración se ha impreso con el número de justificante %1").arg(recibo)
        : QStringLiteral("La declaración se ha guardado en el fichero PDF \"%1\" con el número de justificante %2")
              .arg(QDir::toNativeSeparators(rutaPdf), recibo);
    return ComprobacionPrevia::textoJustificanteNoGuardado(hecho, QStringLiteral("enviar el impreso"));
}

bool ComandoImprimir::ImprimirCopiaPresentacion(const QString &recibo)
{
    frmSeleccionarImpresora dialogo(m_ventana, &m_estado);
    dialogo.ocultarBorrador();
    dialogo.exec();
    // Closing the dialog or choosing anything but official is not a failure: returning true lets
    // the caller go on.
    if (dialogo.ModoImpresion != frmSeleccionarImpresora::kOficial)
        return true;
    if (!resolucionSuficiente())
        return false;
    imprimir(EjemplarImpresion::CopiaPresentacion, recibo);
    return true;
}

bool ComandoImprimir::resolucionSuficiente() const
{
    if (m_estado.ComprobarResolucionImpresora())
        return true;
    // A printer below the minimum is reported through notificar under its own code.
    notificar(QStringLiteral("XK-001"), textoResolucion());
    return false;
}

bool ComandoImprimir::imprimir(int modo, const QString &recibo)
{
    ImpresorDeclaracion::Datos datos;
    datos.registro = m_comprobacion.registroImpresion();
    datos.entregas = m_comprobacion.entregas();
    datos.direccionPortal = PortalWeb::DireccionPublica();

    std::unique_ptr<SalidaPaginas> salida;
    // Either the PDF file or the current printer, as chosen in the dialog and held by m_estado.
    if (m_estado.salidaPdf())
        salida = std::make_unique<SalidaPdf>(m_estado.RutaPdf());
    else
        salida = std::make_unique<SalidaImpresora>(m_estado.impresoraActual());

    int numError = 0;
    QString textoError;
    bool bien = false;
    {
        frmImprimiendo progreso(m_estado.salidaPdf() ? frmImprimiendo::Destino::FicheroPdf
                                                     : frmImprimiendo::Destino::Impresora,
                                m_ventana);
        progreso.show();
        ImpresorDeclaracion impresor(std::move(datos), *salida);
        // Each page handed over advances the progress window.
        impresor.fijarAvance([&progreso](int pagina, int total) { progreso.avanzar(pagina, total); });
        bien = impresor.ImprimirDeclaracion(modo, recibo, &numError, &textoError);
    }
    if (bien)
        return true;
    notificar(QString::number(numError), textoError);
    return false;
}
