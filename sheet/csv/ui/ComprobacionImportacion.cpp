/*
 * Checks the rows a file would add against the declaration by copying the declaration's rows once,
 * at construction, into m_existentes. Each call to comprobar loads those rows and then the new
 * ones into a hidden frmHoja1 for the current exercise, runs ValidacionEntregas into a
 * ListaErrores of its own, and collects the entries for each new row by its control keys.
 * filasComprobadas then reads the rows back as the checks left them.
 */
#include "ComprobacionImportacion.h"

#include "base/NombresControles.h"
#include "sheet/frmHoja1.h"
#include "validation/ListaErrores.h"
#include "validation/ValidacionEntregas.h"

#include <QTreeView>

// This copy is taken once, so rows added to the declaration while the preview is open are not
// seen.
ComprobacionImportacion::ComprobacionImportacion(frmHoja1 &hoja)
    : m_hoja(hoja)
    , m_existentes(hoja.entregas().filas())
    , m_prueba(std::make_unique<frmHoja1>())
    , m_arbol(std::make_unique<QTreeView>())
{
    m_prueba->setObjectName(QStringLiteral("frmHoja1Importacion"));
    // The error list and the checks take references to the hidden sheet and the tree, so they are
    // built only after those exist.
    m_lista = std::make_unique<ListaErrores>(m_arbol.get(), *m_prueba);
    m_validacion = std::make_unique<ValidacionEntregas>(*m_prueba, *m_lista);
}

ComprobacionImportacion::~ComprobacionImportacion()
{
    // The checks refer to the list and the sheet: they go first.
    m_validacion.reset();
    m_lista.reset();
}

QList<QStringList> ComprobacionImportacion::comprobar(const QList<ExemptDelivery> &nuevas)
{
    // Positions are looked up for the exercise the declaration has now.
    m_prueba->cabecera().Ejercicio = m_hoja.cabecera().Ejercicio;
    // The hidden sheet is reset before each load, so every call starts again from the existing
    // rows instead of adding to the previous call's rows.
    m_prueba->ResetearMemIdEntregaExenta();
    VectorEntregas &filas = m_prueba->entregas();
    for (const ExemptDelivery &e : std::as_const(m_existentes))
        filas.MoverRegistroAMemoria(e);
    for (const ExemptDelivery &e : nuevas) {
        // Loading stops at the first new row the sheet refuses; that row and the ones after it are
        // left unchecked and get empty lists below.
        if (!filas.MoverRegistroAMemoria(e))
            break;
    }
    m_lista->VaciarListaErrores();
    m_validacion->ValidarTodas();

    static const QString kControles[] = {NombresControles::edtNifAdquiriente, NombresControles::edtNomAdquiriente,
                                         NombresControles::cmbPosEst, NombresControles::edtImporte};
    QList<QStringList> mensajes;
    mensajes.reserve(nuevas.size());
    const int base = int(m_existentes.size());
    for (int i = 0; i < nuevas.size(); ++i) {
        QStringList deLaFila;
        const int fila = base + i;
        // New row i sits at index existing count plus i; with 3 existing rows, the third new row
        // is row 5. It is read only if it made it into the sheet.
        if (fila < filas.iNumElementos() - 1 && m_lista->hayEntradasDeFila(fila)) {
            for (const QString &control : kControles) {
                // Keys have the form control name, '#', row number, and only the four columns'
                // controls are looked up, in the table's order.
                const QString clave = control + QLatin1Char('#') + QString::number(fila);
                if (const QString texto = m_lista->texto(clave); !texto.isEmpty())
                    deLaFila << texto;
            }
        }
        mensajes.append(deLaFila);
    }
    return mensajes;
}

QList<ExemptDelivery> ComprobacionImportacion::filasComprobadas(int desde) const
{
    return m_prueba->entregas().filas().mid(desde);
}
