/*
 * Shows a draft preview of the declaration. The pages are rendered once into
 * SalidaVistaPreliminar, then a preview dialog over a PDF-format QPrinter repaints them on
 * request. The dialog loses its print, page-setup and orientation actions, and its unlabelled
 * controls get accessible names.
 */
#include "ComandoVistaPreliminar.h"

#include "base/Mensajes.h"
#include "printing/driver/ImpresorDeclaracion.h"
#include "printing/driver/SalidaPdf.h"
#include "printing/driver/SalidaVistaPreliminar.h"
#include "sheet/AccesibilidadHoja.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"
#include "submission/portal/PortalWeb.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QGraphicsView>
#include <QPrinter>

namespace {

// The dialog's own print and page-setup buttons would print past the
// command's checks and onto a page of the user's choosing; the form is
// portrait only, so turning the page would show what never prints.
void quitarImpresion(QPrintPreviewDialog &dialogo)
{
    QStringList ocultas;
    // The actions are found by their translated captions, so the lookup follows the language Qt is
    // running in.
    for (const char *texto : {"Print", "Page setup", "Portrait", "Landscape"})
        ocultas << QCoreApplication::translate("QPrintPreviewDialog", texto);
    for (QAction *a : dialogo.findChildren<QAction *>()) {
        if (ocultas.contains(a->text()))
            a->setVisible(false);
    }
}

} // namespace

void ComandoVistaPreliminar::prepararDialogo(QPrintPreviewDialog &dialogo)
{
    quitarImpresion(dialogo);
    // Qt ties no label to them: the page box stands beside "/ 3", the zoom alone.
    for (QComboBox *zoom : dialogo.findChildren<QComboBox *>())
        AccesibilidadHoja::nombrar(zoom, QStringLiteral("Ampliación"));
    for (QLineEdit *pagina : dialogo.findChildren<QLineEdit *>()) {
        // An editable combo box such as the zoom box holds a line edit as its child; that one is
        // skipped so that only the page field is named "Página".
        if (!qobject_cast<QComboBox *>(pagina->parentWidget()))
            AccesibilidadHoja::nombrar(pagina, QStringLiteral("Página"));
    }
    for (QGraphicsView *paginas : dialogo.findChildren<QGraphicsView *>()) {
        paginas->setAccessibleName(QStringLiteral("Páginas de la declaración"));
        // The viewport is a separate widget inside the view, so it is given the same name.
        paginas->viewport()->setAccessibleName(paginas->accessibleName());
    }
}

ComandoVistaPreliminar::ComandoVistaPreliminar(ComprobacionPrevia comprobacion, QWidget *ventana)
    : m_comprobacion(std::move(comprobacion))
    , m_ventana(ventana)
{
}

QString ComandoVistaPreliminar::tituloVentana()
{
    return QStringLiteral("Vista preliminar");
}

void ComandoVistaPreliminar::VistaPreliminar()
{
    if (ImpresorDeclaracion::trabajoEnCurso())
        return;
    if (!m_comprobacion.hoja().servicios().ValidarUltimoCampo())
        return;

    ImpresorDeclaracion::Datos datos;
    datos.registro = m_comprobacion.registroImpresion();
    datos.entregas = m_comprobacion.entregas();
    datos.direccionPortal = PortalWeb::DireccionPublica();
    SalidaVistaPreliminar salida;
    ImpresorDeclaracion impresor(std::move(datos), salida);
    int numError = 0;
    QString textoError;
    // The draft is rendered before the dialog opens, with no receipt number, so a failure is shown
    // without any preview window.
    if (!impresor.ImprimirDeclaracion(EjemplarImpresion::Borrador, QString(), &numError, &textoError)) {
        Mensajes::mostrar(textoError, Mensajes::Icono::Error);
        return;
    }

    // A PDF device stands in for a printer: nothing is looked up or sent.
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    // Resolution and page layout come from SalidaPdf, so the preview page has the same size and
    // scale as the PDF output.
    impresora.setResolution(SalidaPdf::kResolucion);
    impresora.setPageLayout(SalidaPdf::pagina());
    impresora.setDocName(tituloVentana());

    QPrintPreviewDialog dialogo(&impresora, m_ventana);
    dialogo.setWindowTitle(tituloVentana());
    prepararDialogo(dialogo);
    // salida outlives the dialog's exec, so the reference captured here stays valid for each
    // repaint.
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo, [&salida](QPrinter *destino) {
        QPainter pintor(destino);
        salida.pintar(*destino, pintor);
    });
    if (m_ventana)
        dialogo.resize(m_ventana->size() * 9 / 10);
    dialogo.exec();
}
