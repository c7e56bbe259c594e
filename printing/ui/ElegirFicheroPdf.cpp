/*
 * Asks for the PDF path through an installed question or, when none is installed, a save dialog
 * with Spanish labels, then normalises the answer. A blank answer means cancelled, a missing
 * ".pdf" suffix is added, and the path is made absolute and cleaned. An existing file brings a
 * yes/no replace question through Mensajes, with No as the default. The installed question lives
 * in a function-local static, so instalar changes what every later call of elegir uses.
 */
#include "ElegirFicheroPdf.h"

#include "base/Mensajes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace {

QString dialogoDeFicheros(QWidget *parent, const QString &sugerido)
{
    QFileDialog dialogo(parent, QStringLiteral("Guardar como PDF"), sugerido,
                        QStringLiteral("Documentos PDF (*.pdf)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    // The replace question is ours, so it is in Spanish whatever the toolkit's language.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Guardar en:"));
    dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
    dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    dialogo.setLabelText(QFileDialog::Accept, QStringLiteral("&Guardar"));
    dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("&Cancelar"));
    // Cancelling and an accepted dialog with no selection both give an empty string, which elegir
    // treats as cancelled.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

ElegirFicheroPdf::Pregunta &preguntaInstalada()
{
    static ElegirFicheroPdf::Pregunta pregunta;
    return pregunta;
}

} // namespace

QString ElegirFicheroPdf::elegir(QWidget *parent, const QString &sugerido)
{
    const Pregunta &pregunta = preguntaInstalada();
    QString ruta = pregunta ? pregunta(parent, sugerido) : dialogoDeFicheros(parent, sugerido);
    if (ruta.trimmed().isEmpty())
        return {};
    // The check ignores case, so "Informe.PDF" stays as it is while "Informe" becomes
    // "Informe.pdf".
    if (!ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        ruta += QStringLiteral(".pdf");
    // Relative paths resolve against the process's current directory, and cleaning removes "." and
    // ".." parts, so the existence check and the message both see a single form of the path.
    ruta = QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
    if (QFileInfo::exists(ruta)) {
        const QString texto = QStringLiteral("Ya existe el fichero ") + QDir::toNativeSeparators(ruta)
            + QStringLiteral(".\r¿Desea reemplazarlo?");
        if (Mensajes::mostrar(texto, Mensajes::Icono::Exclamacion, Mensajes::Botones::SiNo, Mensajes::Respuesta::No)
            != Mensajes::Respuesta::Si)
            return {};
    }
    return ruta;
}

ElegirFicheroPdf::Pregunta ElegirFicheroPdf::instalar(Pregunta pregunta)
{
    return std::exchange(preguntaInstalada(), std::move(pregunta));
}

QString ElegirFicheroPdf::sugerenciaPorDefecto()
{
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::homePath();
    return QDir(carpeta).filePath(QStringLiteral("Zedidi 738.pdf"));
}
