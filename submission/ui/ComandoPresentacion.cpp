#include "ComandoPresentacion.h"

#include "app/CarpetaPrograma.h"
#include "app/Mensajes.h"
#include "printing/FilasImpresion.h"
#include "printing/NumeroJustificante.h"
#include "submission/FicheroPresentacion.h"
#include "submission/portal/PortalWeb.h"
#include "submission/ui/frmCancelaPresentacionTelematica.h"
#include "submission/ui/frmPresentacionTelematica.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

ComandoPresentacion::ComandoPresentacion(ComprobacionPrevia comprobacion, QWidget *ventana,
                                         ImprimirCopia imprimirCopia)
    : m_comprobacion(std::move(comprobacion))
    , m_ventana(ventana)
    , m_imprimirCopia(std::move(imprimirCopia))
{
}

const ComprobacionPrevia::Textos &ComandoPresentacion::textos()
{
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
    return QStringLiteral("Esta declaración ya ha sido impresa y/o generada telemáticamente con los siguientes datos: ")
        + QStringLiteral("\r\n\r") + QStringLiteral("         Fecha de Impresión/Presentación - ") + fecha
        + QStringLiteral("\r") + QStringLiteral("                          Número de Justificante - ") + recibo
        + QStringLiteral("\r\n\r")
        + QStringLiteral("              En caso de continuar con la operación, estos datos serán modificados")
        + QStringLiteral("\r\n\r\n") + QStringLiteral("                                  ¿Desea continuar con la operación? ");
}

bool ComandoPresentacion::DireccionPresentacion(const QString &rutaFichero, QString *direccion)
{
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

    const PrintRecord registro = m_comprobacion.registroImpresion();
    FilasImpresion filas;
    QString error;
    if (filas.CargarFilasImpresion(m_comprobacion.entregas(), FilasImpresion::kTodas, &error)
        != FilasImpresion::Carga::Cargada) {
        Mensajes::mostrar(error, Mensajes::Icono::Exclamacion);
        return;
    }
    const QString recibo = NumeroJustificante::GenerarNumeroJustificante(NumeroJustificante::kTipoPresentacion);
    if (!FicheroPresentacion::GenerarFicheroPresentacion(recibo, registro, filas, &error)) {
        QString texto = QStringLiteral("Error al generar el fichero para la presentación telemática");
        if (!error.isEmpty())
            texto += QStringLiteral("\n\n") + error;
        Mensajes::mostrar(texto, Mensajes::Icono::Ninguno);
        return;
    }
    // From here on the file exists: its number stays recorded whatever the
    // user does next, unless the cancel dialog deletes the file.
    m_comprobacion.anotarJustificante(recibo);

    frmPresentacionTelematica dialogo(FicheroPresentacion::UltimoNombrePresentacion(),
                                      FicheroPresentacion::UltimaRutaPresentacion(), PortalWeb::DireccionPublica(),
                                      m_ventana);
    dialogo.exec();
    if (dialogo.cancelado) {
        alCancelar();
        return;
    }
    if (dialogo.imprime && m_imprimirCopia && !m_imprimirCopia(recibo))
        return;
    abrirPortal();
}

void ComandoPresentacion::alCancelar() const
{
    frmCancelaPresentacionTelematica cancela(m_ventana);
    cancela.exec();
    if (!cancela.eliminar)
        return;
    // The name alone, inside Presentaciones: nothing else may be deleted here.
    const QString nombre = QFileInfo(FicheroPresentacion::UltimoNombrePresentacion()).fileName();
    if (!nombre.isEmpty())
        QFile::remove(QDir(CarpetaPrograma::presentaciones()).filePath(nombre));
    m_comprobacion.anotarJustificante(QString());
}

void ComandoPresentacion::abrirPortal() const
{
    QString direccion;
    if (!DireccionPresentacion(FicheroPresentacion::UltimaRutaPresentacion(), &direccion)
        || !PortalWeb::AbrirEnNavegador(direccion)) {
        Mensajes::mostrar(QStringLiteral("Error al cargar la dirección del portal web de la Sede Electrónica. Fichero : ")
                              + QStringLiteral("Config.txt"),
                          Mensajes::Icono::Ninguno);
    }
}
