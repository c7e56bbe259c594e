/*
 * Runs the online submission of a declaration from start to end. ComprobacionPrevia checks the
 * declaration and confirms that any recorded receipt may be replaced. All delivery rows are
 * loaded, a receipt number is generated, the submission file is written, and the number is stored
 * against the declaration id. frmPresentacionTelematica then explains the file to the user.
 * Cancelling there opens frmCancelaPresentacionTelematica, which can delete the file and clear the
 * number. Continuing may print a copy through the callback and then opens the portal address.
 * m_ultimo holds the last written file, and alCancelar and abrirPortal read it only after
 * Presentar has set it.
 */
#include "ComandoPresentacion.h"

#include "base/CarpetaPrograma.h"
#include "base/Mensajes.h"
#include "printrecord/FilasImpresion.h"
#include "printrecord/NumeroJustificante.h"
#include "sheet/frmHoja1.h"
#include "submission/FicheroPresentacion.h"
#include "submission/portal/PortalWeb.h"
#include "submission/ui/frmCancelaPresentacionTelematica.h"
#include "submission/ui/frmPresentacionTelematica.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

// `imprimirCopia` may be empty; Presentar then skips printing and still opens the portal.
ComandoPresentacion::ComandoPresentacion(ComprobacionPrevia comprobacion, QWidget *ventana,
                                         ImprimirCopia imprimirCopia)
    : m_comprobacion(std::move(comprobacion))
    , m_ventana(ventana)
    , m_imprimirCopia(std::move(imprimirCopia))
{
}

const ComprobacionPrevia::Textos &ComandoPresentacion::textos()
{
    // Built once on first call and returned by reference, so ComprobacionPrevia may keep the
    // reference.
    static const ComprobacionPrevia::Textos t{
        QStringLiteral("Corrija los errores de la declaración antes de generar el fichero para la presentación "
                       "telemática"),
        QStringLiteral("Compruebe los avisos que aparecen en la lista de errores.\r¿Continuar con la generación del "
                       "fichero para la presentación telemática?"),
        QStringLiteral("Debe guardar la declaración antes de generar el fichero para la presentación telemática.\r"
                       "¿Desea guardarla ahora?"),
    };
    return t;
}

QString ComandoPresentacion::textoAviso(const QString &fecha, const QString &recibo)
{
    // Lines are broken with "\r" for the message box. This function is passed as a function
    // pointer to confirmarNuevoJustificante, which supplies the stored date and number.
    return QStringLiteral("Esta declaración ya ha sido impresa y/o generada telemáticamente con los siguientes datos: ")
        + QStringLiteral("\r\n\r") + QStringLiteral("         Fecha de Impresión/Presentación - ") + fecha
        + QStringLiteral("\r") + QStringLiteral("                          Número de Justificante - ") + recibo
        + QStringLiteral("\r\n\r")
        + QStringLiteral("              En caso de continuar con la operación, estos datos serán modificados")
        + QStringLiteral("\r\n\r\n") + QStringLiteral("                                  ¿Desea continuar con la operación? ");
}

bool ComandoPresentacion::DireccionPresentacion(const QString &rutaFichero, QString *direccion)
{
    // Reads the last line of Config.txt in the data folder. Every "#1" becomes "738" and every
    // "#2" becomes the URL-encoded path. For example, "…f=#2" ends in "f=" followed by the encoded
    // path.
    if (!PortalWeb::UltimaLinea(CarpetaPrograma::enDatos(QStringLiteral("Config.txt")), direccion))
        return false;
    direccion->replace(QStringLiteral("#1"), QStringLiteral("738"));
    direccion->replace(QStringLiteral("#2"), PortalWeb::CodificarURL(rutaFichero));
    return true;
}

void ComandoPresentacion::Presentar()
{
    if (!m_comprobacion.pasar(textos()))
        return;

    if (!m_comprobacion.confirmarNuevoJustificante(&ComandoPresentacion::textoAviso))
        return;

    // The declaration the number is made for, whatever the sheet holds later.
    const QString id = m_comprobacion.idDeclaracion();
    const PrintRecord registro = m_comprobacion.registroImpresion();
    FilasImpresion filas;
    QString error;
    // kTodas loads every row. Any result but Cargada stops here, before a number is generated or a
    // file is written.
    if (filas.CargarFilasImpresion(m_comprobacion.entregas(), FilasImpresion::kTodas, &error)
        != FilasImpresion::Carga::Cargada) {
        Mensajes::mostrar(error, Mensajes::Icono::Exclamacion);
        return;
    }
    // Requested only once the rows have loaded.
    const QString recibo = NumeroJustificante::GenerarNumeroJustificante(NumeroJustificante::kTipoPresentacion);
    const FicheroGenerado generado = FicheroPresentacion::GenerarFicheroPresentacion(recibo, registro, filas);
    // On failure m_ultimo keeps the previous file, and no number is stored.
    if (!generado.ok()) {
        avisarFallo(generado);
        return;
    }
    // Set before the dialogs, because alCancelar and abrirPortal take the name and path from here.
    m_ultimo = generado;
    // From here on the file exists: its number stays recorded whatever the
    // user does next, unless the cancel dialog deletes the file.
    if (m_comprobacion.anotarJustificante(recibo, id) != ComprobacionPrevia::Anotacion::Guardada) {
        // The file stays on disk. Neither the dialog nor the portal is shown.
        Mensajes::mostrar(textoJustificanteNoGuardado(recibo, generado.ruta), Mensajes::Icono::Error);
        return;
    }

    frmPresentacionTelematica dialogo(generado.nombre, generado.ruta, PortalWeb::DireccionPublica(), m_ventana);
    dialogo.exec();
    if (dialogo.cancelado) {
        alCancelar(id);
        return;
    }
    // Only a callback that returns false stops here. With no callback, or with the box unticked,
    // the portal opens.
    if (dialogo.imprime && m_imprimirCopia && !m_imprimirCopia(recibo))
        return;
    abrirPortal();
}

void ComandoPresentacion::avisarFallo(const FicheroGenerado &generado)
{
    // A compression failure gets its own box first. The general message below is always shown
    // after it.
    if (generado.avisoCompresion)
        Mensajes::mostrar(Mensajes::Mensaje{generado.error, QStringLiteral("Error de Compresión"),
                                            Mensajes::Icono::Exclamacion, Mensajes::Botones::Aceptar,
                                            Mensajes::Respuesta::Aceptar});
    QString texto = QStringLiteral("Error al generar el fichero para la presentación telemática");
    // With no detail, only the first line is shown.
    if (!generado.error.isEmpty())
        texto += QStringLiteral("\n\n") + generado.error;
    Mensajes::mostrar(texto, Mensajes::Icono::Ninguno);
}

QString ComandoPresentacion::textoJustificanteNoGuardado(const QString &recibo, const QString &rutaFichero)
{
    // Native separators make the path read as the platform writes it.
    return ComprobacionPrevia::textoJustificanteNoGuardado(
        QStringLiteral("Se ha generado el fichero \"%1\" con el número de justificante %2")
            .arg(QDir::toNativeSeparators(rutaFichero), recibo),
        QStringLiteral("presentar el fichero"));
}

QString ComandoPresentacion::textoBorradoNoGuardado(const QString &recibo)
{
    return QStringLiteral("Se ha eliminado el fichero de la presentación, pero la declaración guardada aún conserva "
                          "su número de justificante %1.\r\n\r\n"
                          "Libere espacio en el disco o compruebe los permisos de la carpeta Datos y vuelva a guardar "
                          "la declaración (Archivo, Guardar).")
        .arg(recibo);
}

void ComandoPresentacion::alCancelar(const QString &id) const
{
    // Leaving by "Aceptar" or the close box keeps both the file and the stored number.
    frmCancelaPresentacionTelematica cancela(m_ventana);
    cancela.exec();
    if (!cancela.eliminar)
        return;
    // The name alone, inside Presentaciones: nothing else may be deleted here.
    const QString nombre = QFileInfo(m_ultimo.nombre).fileName();
    // An empty name would resolve to the folder itself, so nothing is removed.
    if (!nombre.isEmpty())
        QFile::remove(QDir(CarpetaPrograma::presentaciones()).filePath(nombre));
    // Read before the number is cleared, so the error message can still quote it.
    const QString recibo = m_comprobacion.hoja().numeroJustificante();
    // An empty number clears the receipt stored for `id`.
    if (m_comprobacion.anotarJustificante(QString(), id) != ComprobacionPrevia::Anotacion::Guardada)
        Mensajes::mostrar(textoBorradoNoGuardado(recibo), Mensajes::Icono::Error);
}

void ComandoPresentacion::abrirPortal() const
{
    QString direccion;
    // Short-circuits: an unreadable Config.txt skips the browser. Both failures give the same
    // message.
    if (!DireccionPresentacion(m_ultimo.ruta, &direccion)
        || !PortalWeb::AbrirEnNavegador(direccion)) {
        Mensajes::mostrar(QStringLiteral("Error al cargar la dirección del portal web de la Sede Electrónica. Fichero : ")
                              + QStringLiteral("Config.txt"),
                          Mensajes::Icono::Ninguno);
    }
}
