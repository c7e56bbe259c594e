#include "ComandoComprobarHoja.h"

#include "frmComprobarHoja.h"

#include "app/Mensajes.h"
#include "printing/comprobacion/BibliotecaEscaneo.h"
#include "printing/comprobacion/ComprobacionHoja.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>

#include <utility>

namespace {

ComandoComprobarHoja::Pregunta &preguntaInstalada()
{
    static ComandoComprobarHoja::Pregunta pregunta;
    return pregunta;
}

QString &carpetaEscaneo()
{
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
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

// Reading a page takes a few seconds: the user sees that something happens.
class CursorEspera
{
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

} // namespace

ComandoComprobarHoja::ComandoComprobarHoja(ComprobacionPrevia comprobacion, QWidget *ventana)
    : m_comprobacion(std::move(comprobacion))
    , m_ventana(ventana)
{
}

ComandoComprobarHoja::Pregunta ComandoComprobarHoja::instalar(Pregunta pregunta)
{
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

void ComandoComprobarHoja::Comprobar()
{
    frmHoja1 &hoja = m_comprobacion.hoja();
    if (!hoja.servicios().ValidarUltimoCampo())
        return;
    const QString recibo = hoja.edtNumeroJustificante->text().trimmed();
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

    std::optional<ComprobacionHoja::Resultado> resultado;
    {
        CursorEspera espera;
        const auto esperado = ComprobacionHoja::esperado(recibo, hoja.edtFechaImpresion->text(),
                                                         m_comprobacion.registroImpresion(),
                                                         m_comprobacion.entregas(), &error);
        if (esperado)
            resultado = escaneo->comprobar(fichero, *esperado, &error);
    }
    if (!resultado) {
        Mensajes::mostrar(error, Mensajes::Icono::Exclamacion);
        return;
    }
    frmComprobarHoja dialogo(*resultado, fichero, recibo, m_ventana);
    dialogo.exec();
}
