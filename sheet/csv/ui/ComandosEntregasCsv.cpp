/*
 * Runs the Archivo menu's CSV commands for the delivery rows. Importar and Exportar first run the
 * sheet's check of its last field, then ask for a path through elegir, remember that folder in
 * m_carpeta for the next proposal, and hand over to importarDesde or exportarA. An import reads
 * the file in the background and stops if the file has too few columns. It then shows the preview
 * dialog, and once that is accepted it appends the chosen rows through anadirFilas. An export
 * writes every row with EscritorCsv and reports how many went out.
 */
#include "ComandosEntregasCsv.h"

#include "base/CarpetaPrograma.h"
#include "base/Mensajes.h"
#include "sheet/FilasHoja.h"
#include "sheet/FormatoEspanol.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/csv/ColumnasEntregas.h"
#include "sheet/csv/EscritorCsv.h"
#include "sheet/csv/ui/LecturaEnSegundoPlano.h"
#include "sheet/csv/ui/frmImportarEntregas.h"
#include "sheet/frmHoja1.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

namespace {

// Qt separates the filters with ";;" and proposes the first one, so CSV and text files are listed
// unless the user picks the second filter.
const QString kFiltro = QStringLiteral("Ficheros CSV (*.csv *.txt);;Todos los ficheros (*)");

} // namespace

ComandosEntregasCsv::ComandosEntregasCsv(frmHoja1 &hoja, QWidget *ventana)
    : m_hoja(hoja)
    , m_ventana(ventana)
{
}

QString ComandosEntregasCsv::elegir(Modo modo, const QString &propuesto) const
{
    // A selector set through fijarSelector replaces both file dialogs, so the commands can run
    // without a window.
    if (m_selector)
        return m_selector(modo, propuesto);
    if (modo == Modo::Abrir)
        return QFileDialog::getOpenFileName(m_ventana, QStringLiteral("Importar entregas"), propuesto, kFiltro);
    return QFileDialog::getSaveFileName(m_ventana, QStringLiteral("Exportar entregas"), propuesto, kFiltro);
}

void ComandosEntregasCsv::Importar()
{
    // When the check of the field being edited returns false, the command ends before any dialog
    // opens and nothing changes.
    if (!m_hoja.servicios().ValidarUltimoCampo())
        return;
    // The first time, the dialog opens in the home folder; after that it opens in the folder of
    // the last file chosen in either direction.
    const QString ruta = elegir(Modo::Abrir, m_carpeta.isEmpty() ? QDir::homePath() : m_carpeta);
    if (ruta.isEmpty())
        return;
    // The folder is remembered as soon as a path is chosen, even if the reading or the preview is
    // then cancelled.
    m_carpeta = QFileInfo(ruta).absolutePath();
    importarDesde(ruta);
}

void ComandosEntregasCsv::importarDesde(const QString &ruta)
{
    const QString nombre = QFileInfo(ruta).fileName();
    // Every failure message starts with this line naming the file, followed by an empty line and
    // the reason.
    const QString cabecera = QStringLiteral("No se ha importado ninguna entrega del fichero «%1».\r\n\r\n").arg(nombre);
    const LecturaCsv lectura = LecturaEnSegundoPlano::leer(ruta, m_ventana);
    // A reading the user cancelled ends quietly, with no message.
    if (lectura.cancelada)
        return;
    if (!lectura.valida()) {
        Mensajes::mostrar(cabecera + lectura.error, Mensajes::Icono::Error);
        return;
    }
    // With fewer columns than there are data to map, no assignment could work; a default
    // ColumnasEntregas words the reason.
    if (lectura.columnas < ColumnasEntregas::kDatos) {
        Mensajes::mostrar(cabecera + ColumnasEntregas().problema(lectura.columnas), Mensajes::Icono::Error);
        return;
    }
    // The preview is modal; closing it any way but through Importar leaves the declaration
    // untouched.
    frmImportarEntregas vista(m_hoja, lectura, ruta, m_ventana);
    if (vista.exec() != QDialog::Accepted)
        return;
    // The focus goes to the first imported row: the window it is in comes back first.
    if (m_ventana)
        m_ventana->activateWindow();
    anadirFilas(vista.filasAImportar());
}

void ComandosEntregasCsv::anadirFilas(const QList<ExemptDelivery> &filas)
{
    if (filas.isEmpty())
        return;
    VectorEntregas &entregas = m_hoja.entregas();
    // The element count runs one above the number of rows, as Exportar's "<= 1" test also shows.
    // With 10 rows (count 11) and 5 new ones, 15 is compared with the limit, and if the total
    // exceeds it none of the rows is added.
    if (entregas.iNumElementos() - 1 + filas.size() > VectorEntregas::kMaxFilas) {
        Mensajes::mostrar(FilasHoja::textoFilasLlenas(), Mensajes::Icono::Exclamacion);
        return;
    }
    // This is the index of the first appended row, which equals the old row count: with 10 rows it
    // is 10.
    const int primera = entregas.iNumElementos() - 1;
    for (const ExemptDelivery &e : filas)
        entregas.MoverRegistroAMemoria(e);
    // The rows are checked once, after all of them are in, and only then is the declaration marked
    // modified.
    m_hoja.servicios().ValidarTrasCambioDeFilas();
    m_hoja.RegistroModificado = true;
    // The first imported row at the top of the seven, as far as the rows allow.
    entregas.fijarPrimeraFila(primera);
    m_hoja.MostrarglbVecRegistroIdEntregaExentas();
    // IrACampo gives the on-screen slot that holds the row; the bounds test keeps a slot outside
    // the visible ones from indexing the field array.
    const int slot = m_hoja.IrACampo(QStringLiteral("edtNifAdquiriente"), primera);
    // Scrolled into view even before the window has the focus back.
    if (slot >= 0 && slot < frmHoja1::kSlots)
        m_hoja.MostrarControl(m_hoja.edtNifAdquiriente[size_t(slot)]);
}

void ComandosEntregasCsv::Exportar()
{
    if (!m_hoja.servicios().ValidarUltimoCampo())
        return;
    // A count of 1 or less means the declaration has no rows, so nothing is written.
    if (m_hoja.entregas().iNumElementos() <= 1) {
        Mensajes::mostrar(QStringLiteral("La declaración no tiene entregas exentas que exportar."),
                          Mensajes::Icono::Informacion);
        return;
    }
    const QString carpeta = m_carpeta.isEmpty() ? QDir::homePath() : m_carpeta;
    QString ruta = elegir(Modo::Guardar, carpeta + QStringLiteral("/Entregas.csv"));
    if (ruta.isEmpty())
        return;
    // A name typed without an extension gets ".csv": "datos" becomes "datos.csv", while
    // "datos.txt" is kept as typed.
    if (QFileInfo(ruta).suffix().isEmpty())
        ruta += QStringLiteral(".csv");
    m_carpeta = QFileInfo(ruta).absolutePath();
    exportarA(ruta);
}

bool ComandosEntregasCsv::exportarA(const QString &ruta)
{
    QString error;
    const QList<ExemptDelivery> filas = m_hoja.entregas().filas();
    // The writer's own text is shown on failure, and the false result lets a caller tell the two
    // outcomes apart.
    if (!EscritorCsv::escribir(ruta, filas, &error)) {
        Mensajes::mostrar(error, Mensajes::Icono::Error);
        return false;
    }
    const QString fichero = QFileInfo(ruta).fileName();
    // One row gets the singular sentence; other counts get the plural, with the number formatted
    // by FormatoEspanol without decimals.
    Mensajes::mostrar(filas.size() == 1
                          ? QStringLiteral("Se ha exportado 1 entrega exenta al fichero «%1».").arg(fichero)
                          : QStringLiteral("Se han exportado %1 entregas exentas al fichero «%2».")
                                .arg(FormatoEspanol::numero(double(filas.size()), 0, true), fichero),
                      Mensajes::Icono::Informacion);
    return true;
}
