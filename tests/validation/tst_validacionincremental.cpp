// The checks after a row's N.I.F. changes or a row goes look only at what
// changed; the list they leave must be the one the whole check gives. Random
// edits, insertions and deletions through the sheet's own fields, each
// compared with the whole check of the same rows on a second sheet.
#include "base/NombresControles.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/validation/HojaValidada.h"

#include <QRandomGenerator>
#include <QScrollBar>

namespace {

// Entries as the user sees them, in order, with the key each one names.
QStringList entradas(HojaValidada &h)
{
    QStringList t;
    const QAbstractItemModel *modelo = h.arbol->model();
    for (int i = 0; i < modelo->rowCount(); ++i) {
        const QModelIndex e = modelo->index(i, 0);
        t << e.data(ListaErrores::kRolClave).toString() + QLatin1Char('|') +
                 QString::number(ListaErrores::imagenDe(e)) + QLatin1Char('|') + e.data().toString();
    }
    return t;
}

// The slot showing row `fila`, scrolled into view.
int mostrar(frmHoja1 &hoja, int fila)
{
    hoja.scbListaElementos->setValue(std::min(fila, hoja.scbListaElementos->maximum()));
    return fila - hoja.entregas().iPrimeraFila();
}

} // namespace

class TstValidacionIncremental : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void igualQueLaComprobacionCompleta_data();
    void igualQueLaComprobacionCompleta();
};

void TstValidacionIncremental::igualQueLaComprobacionCompleta_data()
{
    QTest::addColumn<quint32>("semilla");
    QTest::addColumn<int>("filas");
    QTest::addColumn<int>("pasos");
    QTest::newRow("sin filas al empezar") << 1u << 0 << 60;
    QTest::newRow("una fila") << 2u << 1 << 60;
    QTest::newRow("pocas filas, muchos cambios") << 3u << 6 << 120;
    QTest::newRow("veinte filas") << 4u << 20 << 120;
    QTest::newRow("cuarenta filas") << 5u << 40 << 150;
    QTest::newRow("otra siembra") << 6u << 25 << 150;
    QTest::newRow("y otra") << 7u << 15 << 200;
}

void TstValidacionIncremental::igualQueLaComprobacionCompleta()
{
    QFETCH(quint32, semilla);
    QFETCH(int, filas);
    QFETCH(int, pasos);
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    QRandomGenerator azar(semilla);

    // Few N.I.F.s and positions, so that rows repeat one another often; some
    // wrong, some missing, a position of the wrong length and one not in the table.
    const QStringList nifs = {HojaValidada::nif(1), HojaValidada::nif(2), HojaValidada::nif(3),
                              QStringLiteral("12345678A"), QStringLiteral("7")};
    const QStringList posiciones = {kPosicionValida, kOtraPosicionValida, QString(), QStringLiteral("27101"),
                                    QStringLiteral("9999999999")};
    const QStringList nombres = {QStringLiteral("CLIENTE"), QString()};
    const QStringList importes = {QStringLiteral("1.234,50"), QString(), QStringLiteral("1000000000000")};
    auto elegir = [&azar](const QStringList &de) { return de.at(int(azar.bounded(de.size()))); };

    HojaValidada h;
    h.rellenarCabecera();
    QList<ExemptDelivery> iniciales;
    for (int i = 0; i < filas; ++i)
        iniciales << HojaValidada::fila(elegir(nifs), elegir(posiciones), elegir(nombres), elegir(importes));
    h.cargarFilas(iniciales);
    QVERIFY(h.mostrar());
    h.validarTodo();

    HojaValidada referencia;
    referencia.rellenarCabecera();
    frmHoja1 &hoja = *h.hoja;

    for (int paso = 0; paso < pasos; ++paso) {
        const int reales = hoja.entregas().iNumElementos() - 1;
        const int accion = int(azar.bounded(reales > 0 ? 7 : 1));
        QString hecho;
        if (accion == 0) {
            // A new row typed into the trailing empty one.
            const int slot = mostrar(hoja, reales);
            hoja.edtNifAdquiriente[size_t(slot)]->setText(elegir(nifs));
            hecho = QStringLiteral("nueva");
        } else {
            const int fila = int(azar.bounded(reales));
            const int slot = mostrar(hoja, fila);
            const size_t s = size_t(slot);
            switch (accion) {
            case 1:
            case 2: {
                // A different text: the same one changes nothing and runs nothing.
                QString nuevo = elegir(nifs);
                while (nuevo == hoja.edtNifAdquiriente[s]->text())
                    nuevo = elegir(nifs);
                hoja.edtNifAdquiriente[s]->setText(nuevo);
                hecho = QStringLiteral("N.I.F. de la fila %1").arg(fila);
                break;
            }
            case 3: {
                // Answered No, the row stays and nothing is checked.
                const bool borrar = azar.bounded(3) != 0;
                mensajes.responder(borrar ? Mensajes::Respuesta::Si : Mensajes::Respuesta::No);
                hoja.edtNifAdquiriente[s]->setText(QString());
                hecho = QStringLiteral("borrar la fila %1").arg(fila);
                if (!borrar)
                    continue;
                break;
            }
            case 4:
                hoja.cmbPosEst[s]->setEditText(elegir(posiciones));
                hecho = QStringLiteral("posición de la fila %1").arg(fila);
                break;
            case 5:
                hoja.edtNomAdquiriente[s]->setText(elegir(nombres));
                hecho = QStringLiteral("nombre de la fila %1").arg(fila);
                break;
            default: {
                // A field left: the visible rows are checked alone.
                hoja.edtImporte[s]->setText(elegir(importes));
                bool cancelar = false;
                hoja.servicios().ValidarCampos(NombresControles::edtImporte, slot, cancelar);
                hecho = QStringLiteral("importe de la fila %1, dejado").arg(fila);
                break;
            }
            }
        }
        if (accion != 1 && accion != 2 && accion != 3 && azar.bounded(3) != 0)
            continue;
        // Only N.I.F. changes and deletions run the checks of what changed;
        // the other steps pile up changes for the next one to find.
        if (accion != 1 && accion != 2 && accion != 3)
            hoja.servicios().ValidarTrasCambioDeFilas();

        referencia.cargarFilas(hoja.entregas().filas());
        referencia.validarTodo();
        const QList<ExemptDelivery> nuestras = hoja.entregas().filas();
        const QList<ExemptDelivery> suyas = referencia.hoja->entregas().filas();
        for (qsizetype i = 0; i < std::min(nuestras.size(), suyas.size()); ++i)
            if (!(nuestras.at(i) == suyas.at(i)))
                qWarning().noquote() << "fila" << i << hecho << nuestras.at(i).texto() << "|" << suyas.at(i).texto();
        QCOMPARE(nuestras, suyas);
        const QStringList obtenidas = entradas(h);
        const QStringList esperadas = entradas(referencia);
        if (obtenidas != esperadas) {
            qWarning().noquote() << "semilla" << semilla << "paso" << paso << hecho;
            for (const QString &t : obtenidas)
                if (!esperadas.contains(t))
                    qWarning().noquote() << "  de más:" << t;
            for (const QString &t : esperadas)
                if (!obtenidas.contains(t))
                    qWarning().noquote() << "  falta:" << t;
        }
        QCOMPARE(obtenidas, esperadas);
    }
}

QTEST_MAIN(TstValidacionIncremental)
#include "tst_validacionincremental.moc"
