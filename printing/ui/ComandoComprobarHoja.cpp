/*
 * Runs the check of a printed sheet. After validating the sheet and requiring a receipt number, it
 * loads the scan module and asks for a file. It then builds what the sheet should carry, reads the
 * scan on a worker thread and shows the result in a dialog. Two function-local statics hold a
 * question and a module folder that tests swap in; every instance shares them.
 */
#include "ComandoComprobarHoja.h"

#include "frmComprobarHoja.h"

#include "base/Mensajes.h"
#include "printing/comprobacion/BibliotecaEscaneo.h"
#include "printing/comprobacion/ComprobacionHoja.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <utility>

namespace {

ComandoComprobarHoja::Pregunta &preguntaInstalada()
{
    // Empty by default, which makes elegirFichero fall back to the file dialog.
    static ComandoComprobarHoja::Pregunta pregunta;
    return pregunta;
}

QString &carpetaEscaneo()
{
    // Empty means Comprobar builds BibliotecaEscaneo with its default constructor.
    static QString carpeta;
    return carpeta;
}

QString dialogoDeFicheros(QWidget *parent)
{
    QFileDialog dialogo(parent, QStringLiteral("Comprobar hoja impresa"),
                        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                        QStringLiteral("Hojas escaneadas (*.png *.jpg *.jpeg *.tif *.tiff *.pdf);;Todos los ficheros (*)"));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
    dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    dialogo.setLabelText(QFileDialog::Accept, QStringLiteral("&Abrir"));
    dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("&Cancelar"));
    // Cancelling, or accepting with nothing selected, returns an empty path, which Comprobar takes
    // as giving up.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

} // namespace

ComandoComprobarHoja::ComandoComprobarHoja(ComprobacionPrevia comprobacion, QWidget *ventana)
    : m_comprobacion(std::move(comprobacion))
    , m_ventana(ventana)
{
}

ComandoComprobarHoja::Pregunta ComandoComprobarHoja::instalar(Pregunta pregunta)
{
    // std::exchange stores the new value and hands back the old one, so a test can put it back
    // afterwards.
    return std::exchange(preguntaInstalada(), std::move(pregunta));
}

QString ComandoComprobarHoja::instalarCarpetaEscaneo(QString carpeta)
{
    return std::exchange(carpetaEscaneo(), std::move(carpeta));
}

QString ComandoComprobarHoja::textoSinImprimir()
{
    return QStringLiteral("La declaración no tiene número de justificante: todavía no se ha impreso el ejemplar "
                          "oficial.\rImprímala antes de comprobar su hoja de nubes de puntos.");
}

QString ComandoComprobarHoja::elegirFichero() const
{
    const Pregunta &pregunta = preguntaInstalada();
    return pregunta ? pregunta(m_ventana) : dialogoDeFicheros(m_ventana);
}

std::optional<ComprobacionHoja::Revision> ComandoComprobarHoja::leer(EscaneoHoja &escaneo, const QString &fichero,
                                                                      const ComprobacionHoja::Esperado &esperado,
                                                                      QString *error) const
{
    // A page of a large scan takes seconds and a long PDF minutes: the window
    // stays alive and the user can give up.
    QProgressDialog progreso(QStringLiteral("Leyendo la hoja escaneada…"), QStringLiteral("Cancelar"), 0, 0, m_ventana);
    progreso.setObjectName(QStringLiteral("dlgLeyendoHoja"));
    progreso.setWindowTitle(QStringLiteral("Comprobar hoja impresa"));
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setMinimumDuration(0);
    progreso.setAutoClose(false);
    progreso.setAutoReset(false);
    std::atomic<bool> cancelado = false;
    // The flag is atomic because the GUI thread sets it while the worker thread reads it through
    // avance.cancelado.
    QObject::connect(&progreso, &QProgressDialog::canceled, &progreso, [&cancelado] { cancelado = true; });

    EscaneoHoja::Avance avance;
    avance.pagina = [&progreso](int pagina, int paginas) {
        // The callback runs on the worker thread, and invokeMethod queues the update to the
        // dialog's thread. pagina counts from 1, so page 3 of 5 shows value 2 of a maximum of 5.
        QMetaObject::invokeMethod(&progreso, [&progreso, pagina, paginas] {
            progreso.setMaximum(paginas);
            progreso.setValue(pagina - 1);
            progreso.setLabelText(QStringLiteral("Leyendo la página %1 de %2…").arg(pagina).arg(paginas));
        });
    };
    avance.cancelado = [&cancelado] { return cancelado.load(); };

    std::optional<ComprobacionHoja::Revision> resultado;
    QString texto;
    std::unique_ptr<QThread> hilo(
        QThread::create([&] { resultado = escaneo.comprobar(fichero, esperado, &texto, avance); }));
    QEventLoop bucle;
    QObject::connect(hilo.get(), &QThread::finished, &bucle, &QEventLoop::quit);
    hilo->start();
    progreso.show();
    // The local event loop keeps the window and the progress dialog responsive until the thread's
    // finished signal quits it.
    bucle.exec();
    hilo->wait();
    if (error)
        *error = cancelado ? QString() : texto;
    // A cancelled read reports neither its result nor its error, so the caller stays silent.
    return cancelado ? std::nullopt : resultado;
}

void ComandoComprobarHoja::Comprobar()
{
    frmHoja1 &hoja = m_comprobacion.hoja();
    // Nothing is checked when the field being edited does not validate.
    if (!hoja.servicios().ValidarUltimoCampo())
        return;
    const QString recibo = hoja.numeroJustificante().trimmed();
    // Without a receipt number there is nothing on the sheet to compare against, so the user is
    // told to print first.
    if (recibo.isEmpty()) {
        Mensajes::mostrar(textoSinImprimir(), Mensajes::Icono::Informacion);
        return;
    }
    // Loaded before the question, so nobody looks for a scan the program cannot read.
    QString error;
    const BibliotecaEscaneo biblioteca = carpetaEscaneo().isEmpty() ? BibliotecaEscaneo()
                                                                    : BibliotecaEscaneo(carpetaEscaneo());
    const std::unique_ptr<EscaneoHoja> escaneo = biblioteca.crear(&error);
    if (!escaneo) {
        Mensajes::mostrar(error, Mensajes::Icono::Error);
        return;
    }
    const QString fichero = elegirFichero();
    if (fichero.isEmpty())
        return;

    // Built from the trimmed receipt, the sheet's print date, the print record and the deliveries;
    // a failure leaves its own message in error.
    const auto esperado = ComprobacionHoja::esperado(recibo, hoja.fechaImpresion(),
                                                     m_comprobacion.registroImpresion(), m_comprobacion.entregas(),
                                                     &error);
    if (!esperado) {
        Mensajes::mostrar(error, Mensajes::Icono::Exclamacion);
        return;
    }
    const std::optional<ComprobacionHoja::Revision> resultado = leer(*escaneo, fichero, *esperado, &error);
    if (!resultado) {
        // Nothing to say when the user cancelled.
        if (!error.isEmpty())
            Mensajes::mostrar(error, Mensajes::Icono::Exclamacion);
        return;
    }
    frmComprobarHoja dialogo(*resultado, fichero, recibo, m_ventana);
    dialogo.exec();
}
