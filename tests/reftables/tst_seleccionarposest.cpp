/*
 * Exercises the dialog that offers statistical positions to pick from. It checks the dialog's
 * lines, column widths and header sorting, and choosing by button, double click, Return or a
 * continuation line. It also checks cancelling and what the dialog shows when tables are missing,
 * empty or damaged. Tests write both tables into a CarpetaDePrueba folder, then build
 * frmSeleccionarPosEst for 20200101 directly or open it from a HojaConListas sheet by typing in a
 * position field. Its QTreeWidget lvwPosEst has three columns: a code, a description, and a hidden
 * code that continuation lines share with their first line. The chosen code reaches the sheet or
 * the posicionElegida signal.
 */
#include "HojaConListas.h"
#include "reftables/frmSeleccionarPosEst.h"
#include "sheet/Cp1252.h"
#include "sheet/Twips.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// Each _data slot feeds rows to the slot of the same name.
class TstSeleccionarPosEst : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineas();
    void codigoDeDiezCifrasEntero();
    void ordenar_data();
    void ordenar();
    void elegir_data();
    void elegir();
    void seleccionarSinLinea();
    void sinTablas_data();
    void sinTablas();
    void nadaQueOfrecer();
    void descripcionesDanadas();
};

namespace {

// The reference date; descriptions valid only from 20200102 are not offered on it.
const QString kFecha = u"20200101"_s;

// The 29-byte record head: the code padded to 10, two dates padded to 8 each, two blanks and the
// mark.
QByteArray comienzo(const char *codigo, const char *desde, const char *hasta, char marca)
{
    return QByteArray(codigo).leftJustified(10, ' ') + QByteArray(desde).leftJustified(8, ' ')
           + QByteArray(hasta).leftJustified(8, ' ') + "  " + marca;
}

// One 106-byte description record, always valid to 99991231; desde lets a record start after
// kFecha.
QByteArray descripcion(const char *codigo, const QString &texto, char marca = 'S', const char *desde = "20170101")
{
    return comienzo(codigo, desde, "99991231", marca) + Cp1252::codificar(texto).leftJustified(75, ' ') + "\r\n";
}

// A gas oil described over three records, one position not offered and one
// valid only from the day after the reference date.
QByteArray descripciones()
{
    // Seven records, of which five are offered on kFecha: the N record 27101943 and 27101964,
    // which starts on 20200102, drop out.
    return descripcion("2710", u"GASOLINAS Y ACEITES LIGEROS"_s) + descripcion("27101941", u"GASÓLEO"_s)
           + descripcion("27101941", u"DE AUTOMOCIÓN"_s) + descripcion("27101941", u"CON BAJO AZUFRE"_s)
           + descripcion("27101943", u"ACEITES PESADOS"_s, 'N') + descripcion("27101964", u"FUELÓLEO"_s, 'S', "20200102")
           + descripcion("27111200", u"PROPANO"_s);
}

// Both files must exist or the picker shows nothing (see sinTablas); the positions table holds a
// single 2710 record padded with blanks to 402 bytes.
void prepararTablas(const CarpetaDePrueba &carpeta)
{
    carpeta.escribir(u"DescPosEst.txt"_s, descripciones());
    carpeta.escribir(u"PosicionesEstadisticas.txt"_s,
                     comienzo("2710", "20170101", "99991231", 'S').leftJustified(402, ' ') + "\r\n");
}

// Trims each cell because codes in the hidden column keep their padding to 10 characters.
QStringList columna(const QTreeWidget *lista, int c)
{
    QStringList textos;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        textos << lista->topLevelItem(i)->text(c).trimmed();
    return textos;
}

void pulsarCabecera(QHeaderView *cabecera, int c)
{
    // Clicks the middle of section c where the header viewport places it, so the click works
    // whatever the column widths.
    const QPoint centro(cabecera->sectionViewportPosition(c) + cabecera->sectionSize(c) / 2, cabecera->height() / 2);
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier, centro);
}

// A sheet with one delivery row whose position is 2710.
void conUnaFila(HojaConListas &p)
{
    p.hoja.ResetearMemIdEntregaExenta();
    ExemptDelivery &fila = p.hoja.registroEntrega();
    fila.NifAdquiriente = u"000000001"_s;
    fila.NomAdquiriente = u"CLIENTE"_s;
    fila.PosEst = u"2710"_s;
    fila.Importe = u"100,00"_s;
    p.hoja.MoverRegistroAMemoriaIdEntregaExenta();
    p.hoja.MostrarglbVecRegistroIdEntregaExentas();
    // Marked unchanged, so that modificado later reflects only what the picker does.
    p.hoja.marcarSinCambios();
}

// A key in the position field of slot 0, and the picker it opens.
frmSeleccionarPosEst *abrirDesdeLaHoja(HojaConListas &p)
{
    QComboBox *campo = p.hoja.cmbPosEst[0];
    campo->setFocus(Qt::TabFocusReason);
    // Pressing A in the field opens the picker. The wait ends once the picker is the active modal
    // widget, or gives nullptr if it never appears before qWaitFor's timeout.
    QTest::keyClick(campo, Qt::Key_A);
    frmSeleccionarPosEst *selector = nullptr;
    const bool abierto = QTest::qWaitFor([&selector] {
        selector = qobject_cast<frmSeleccionarPosEst *>(QApplication::activeModalWidget());
        return selector != nullptr;
    });
    return abierto ? selector : nullptr;
}

} // namespace

void TstSeleccionarPosEst::lineas()
{
    CarpetaDePrueba carpeta;
    prepararTablas(carpeta);
    MensajesGuionados mensajes;
    frmSeleccionarPosEst selector(kFecha);
    QTreeWidget *lista = selector.lvwPosEst;

    QCOMPARE(selector.windowTitle(), u"Seleccionar Posición Estadística"_s);
    QCOMPARE(lista->headerItem()->text(0), u"Pos. est."_s);
    QCOMPARE(lista->headerItem()->text(1), u"Descripción"_s);
    QVERIFY(lista->isColumnHidden(2));
    // The continuation lines show no code; the hidden column carries it.
    QCOMPARE(columna(lista, 0), (QStringList{u"2710"_s, u"27101941"_s, QString(), QString(), u"27111200"_s}));
    QCOMPARE(columna(lista, 1), (QStringList{u"GASOLINAS Y ACEITES LIGEROS"_s, u"GASÓLEO"_s, u"DE AUTOMOCIÓN"_s,
                                             u"CON BAJO AZUFRE"_s, u"PROPANO"_s}));
    QCOMPARE(columna(lista, 2), (QStringList{u"2710"_s, u"27101941"_s, u"27101941"_s, u"27101941"_s, u"27111200"_s}));
    // The hidden code keeps its padding: eight digits and two blanks.
    QCOMPARE(lista->topLevelItem(2)->text(2), u"27101941  "_s);
    // The description keeps its 75-character width.
    QCOMPARE(lista->topLevelItem(1)->text(1).size(), 75);
    QVERIFY(selector.cmdSeleccionar->isEnabled());
    // A section of -1 means no column is sorted when the list first appears, so the lines keep
    // file order.
    QCOMPARE(lista->header()->sortIndicatorSection(), -1);
    QCOMPARE(mensajes.textos(), QStringList());
}

// With the default font every digit of the longest codes shows (gasolines
// that differ only in their last digits must not look alike), beside a
// description column of its full width, and the dialog holds the whole list
// with its scroll bar: nothing is cut and nothing needs scrolling sideways.
void TstSeleccionarPosEst::codigoDeDiezCifrasEntero()
{
    CarpetaDePrueba carpeta; // the tables shipped with the program
    frmSeleccionarPosEst selector(kFecha);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QTreeWidget *lista = selector.lvwPosEst;
    QVERIFY(columna(lista, 0).contains(u"2710124100"_s));
    // The shipped list needs a vertical scroll bar, which takes width from the viewport the
    // columns must fit in.
    QVERIFY(lista->verticalScrollBar()->isVisible());

    const int ancho = lista->columnWidth(0);
    // What the lines need not to be cut (the tree makes it protected).
    const int necesario = static_cast<const QAbstractItemView *>(lista)->sizeHintForColumn(0);
    QVERIFY2(ancho >= necesario, qPrintable(u"%1 < %2"_s.arg(ancho).arg(necesario)));
    // The column must also be wide enough for its header text.
    QVERIFY(ancho >= lista->header()->sectionSizeHint(0));
    // The description column has a fixed width of 7200 twips, converted to pixels by Twips::px.
    QCOMPARE(lista->columnWidth(1), Twips::px(7200));

    QVERIFY(selector.rect().contains(lista->geometry()));
    // The header's length, the sum of the visible sections, must fit the viewport beside the
    // scroll bar.
    QVERIFY2(lista->header()->length() <= lista->viewport()->width(),
             qPrintable(u"%1 > %2"_s.arg(lista->header()->length()).arg(lista->viewport()->width())));
    QVERIFY(!lista->horizontalScrollBar()->isVisible());
    QVERIFY(selector.rect().contains(selector.cmdSeleccionar->geometry()));
    QVERIFY(selector.rect().contains(selector.cmdCancelar->geometry()));
}

// Each row gives the header clicks in order, the hidden codes expected afterwards, the column
// showing the arrow, and its direction. A first click sorts ascending and a second click on the
// same column reverses the sort.
void TstSeleccionarPosEst::ordenar_data()
{
    QTest::addColumn<QList<int>>("pulsaciones");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<int>("flecha");
    QTest::addColumn<int>("sentido");
    // Descriptions: CON BAJO AZUFRE, DE AUTOMOCIÓN, GASÓLEO, GASOLINAS..., PROPANO.
    QTest::newRow("descripcion ascendente")
        << QList<int>{1} << QStringList{u"27101941"_s, u"27101941"_s, u"27101941"_s, u"2710"_s, u"27111200"_s} << 1
        << int(Qt::AscendingOrder);
    QTest::newRow("descripcion otra vez descendente")
        << QList<int>{1, 1} << QStringList{u"27111200"_s, u"2710"_s, u"27101941"_s, u"27101941"_s, u"27101941"_s} << 1
        << int(Qt::DescendingOrder);
    // Continuation lines have an empty code and keep their order among them.
    QTest::newRow("codigo tras descripcion ascendente")
        << QList<int>{1, 0} << QStringList{u"27101941"_s, u"27101941"_s, u"2710"_s, u"27101941"_s, u"27111200"_s} << 0
        << int(Qt::AscendingOrder);
    // From file order, ascending gives two blanks, 2710, 27101941, 27111200; the reverse puts the
    // blanks last.
    QTest::newRow("codigo descendente")
        << QList<int>{0, 0} << QStringList{u"27111200"_s, u"27101941"_s, u"2710"_s, u"27101941"_s, u"27101941"_s} << 0
        << int(Qt::DescendingOrder);
}

void TstSeleccionarPosEst::ordenar()
{
    QFETCH(QList<int>, pulsaciones);
    QFETCH(QStringList, codigos);
    QFETCH(int, flecha);
    QFETCH(int, sentido);
    CarpetaDePrueba carpeta;
    prepararTablas(carpeta);
    MensajesGuionados mensajes;
    frmSeleccionarPosEst selector(kFecha);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));

    QTreeWidget *lista = selector.lvwPosEst;
    lista->setCurrentItem(lista->topLevelItem(4));
    for (int c : pulsaciones)
        pulsarCabecera(lista->header(), c);
    QCOMPARE(columna(lista, 2), codigos);
    // Only the sorted column shows an arrow, in the direction now in force.
    QCOMPARE(lista->header()->sortIndicatorSection(), flecha);
    QCOMPARE(int(lista->header()->sortIndicatorOrder()), sentido);
    // The line chosen before stays chosen.
    QCOMPARE(lista->currentItem()->text(1).trimmed(), u"PROPANO"_s);
}

// linea counts from file order: 1 is GASÓLEO, 3 is CON BAJO AZUFRE (a continuation of 27101941),
// and 4 is PROPANO.
void TstSeleccionarPosEst::elegir_data()
{
    QTest::addColumn<int>("linea");
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("boton") << 4 << u"seleccionar"_s << u"27111200"_s;
    QTest::newRow("doble clic") << 1 << u"doble clic"_s << u"27101941"_s;
    QTest::newRow("linea de continuacion") << 3 << u"seleccionar"_s << u"27101941"_s;
    // Cancelling keeps the old code, whatever line was marked.
    QTest::newRow("boton cancelar") << 4 << u"cancelar"_s << u"2710"_s;
    QTest::newRow("escape") << 4 << u"escape"_s << u"2710"_s;
}

void TstSeleccionarPosEst::elegir()
{
    QFETCH(int, linea);
    QFETCH(QString, accion);
    QFETCH(QString, codigo);
    CarpetaDePrueba carpeta;
    prepararTablas(carpeta);
    MensajesGuionados mensajes;
    HojaConListas p;
    conUnaFila(p);
    QVERIFY(p.mostrar());

    frmSeleccionarPosEst *selector = abrirDesdeLaHoja(p);
    QVERIFY(selector);
    // The key was typed in slot 0, so the picker answers for that slot.
    QCOMPARE(selector->slot(), 0);
    // Opened on the slot's own code, which the typed key did not touch.
    QCOMPARE(selector->lvwPosEst->currentItem()->text(0), u"2710"_s);
    QCOMPARE(p.hoja.cmbPosEst[0]->currentText(), u"2710"_s);

    QTreeWidgetItem *item = selector->lvwPosEst->topLevelItem(linea);
    if (accion == u"doble clic"_s) {
        const QRect r = selector->lvwPosEst->visualItemRect(item);
        QTest::mouseClick(selector->lvwPosEst->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(selector->lvwPosEst->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    } else {
        selector->lvwPosEst->setCurrentItem(item);
        if (accion == u"escape"_s)
            QTest::keyClick(selector->lvwPosEst, Qt::Key_Escape);
        else
            QTest::mouseClick(accion == u"cancelar"_s ? selector->cmdCancelar : selector->cmdSeleccionar,
                              Qt::LeftButton);
    }
    // Waits for the picker to close, whichever action closed it.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(p.hoja.cmbPosEst[0]->currentText(), codigo);
    // The stored row holds the code too; it is compared trimmed because stored codes may be
    // padded.
    QCOMPARE(p.hoja.entregas().elemento(0).PosEst.trimmed(), codigo);
    // Only a new code changes the declaration.
    QCOMPARE(p.hoja.modificado(), codigo != u"2710"_s);
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstSeleccionarPosEst::seleccionarSinLinea()
{
    CarpetaDePrueba carpeta;
    prepararTablas(carpeta);
    MensajesGuionados mensajes;
    frmSeleccionarPosEst selector(kFecha);
    QSignalSpy elegidas(&selector, &frmSeleccionarPosEst::posicionElegida);
    // Opens the picker for slot 3 with no line marked.
    selector.Mostrar(3);
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QVERIFY(selector.lvwPosEst->selectedItems().isEmpty());

    // Nothing chosen yet: the picker waits for a line.
    QTest::mouseClick(selector.cmdSeleccionar, Qt::LeftButton);
    QVERIFY(selector.isVisible());
    // Refusing a click with no line marked is a beep, not a message.
    QCOMPARE(mensajes.pitidos(), 1);
    QCOMPARE(elegidas.count(), 0);

    selector.lvwPosEst->setCurrentItem(selector.lvwPosEst->topLevelItem(0));
    QTest::keyClick(selector.lvwPosEst, Qt::Key_Return);
    QVERIFY(!selector.isVisible());
    QCOMPARE(elegidas.count(), 1);
    // The signal carries the slot first and the unpadded code second.
    QCOMPARE(elegidas.first().at(0).toInt(), 3);
    QCOMPARE(elegidas.first().at(1).toString(), u"2710"_s);
}

void TstSeleccionarPosEst::sinTablas_data()
{
    QTest::addColumn<QString>("falta");
    QTest::newRow("descripciones") << u"DescPosEst.txt"_s;
    QTest::newRow("posiciones") << u"PosicionesEstadisticas.txt"_s;
}

void TstSeleccionarPosEst::sinTablas()
{
    QFETCH(QString, falta);
    CarpetaDePrueba carpeta;
    prepararTablas(carpeta);
    // Either table missing goes unreported; the list stays empty and Seleccionar is disabled.
    QVERIFY(QFile::remove(carpeta.datos() + falta));
    MensajesGuionados mensajes;
    frmSeleccionarPosEst selector(kFecha);
    QCOMPARE(selector.lvwPosEst->topLevelItemCount(), 0);
    QVERIFY(!selector.cmdSeleccionar->isEnabled());
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstSeleccionarPosEst::nadaQueOfrecer()
{
    CarpetaDePrueba carpeta;
    prepararTablas(carpeta);
    // Both tables exist but no line is valid on kFecha: one is marked N and the other starts the
    // day after, so the list is disabled as well as the button.
    carpeta.escribir(u"DescPosEst.txt"_s, descripcion("2710", u"GASOLINAS"_s, 'N')
                                                + descripcion("27111200", u"PROPANO"_s, 'S', "20200102"));
    MensajesGuionados mensajes;
    frmSeleccionarPosEst selector(kFecha);
    QCOMPARE(selector.lvwPosEst->topLevelItemCount(), 0);
    QVERIFY(!selector.cmdSeleccionar->isEnabled());
    QVERIFY(!selector.lvwPosEst->isEnabled());
}

void TstSeleccionarPosEst::descripcionesDanadas()
{
    CarpetaDePrueba carpeta;
    prepararTablas(carpeta);
    // The third record is one byte short: what comes before it stays.
    QByteArray danado = descripciones();
    // Byte 40 of the third 106-byte record (2 × 106 bytes precede it) lies in its description, so
    // that record becomes 105 bytes and every later record is shifted.
    danado.remove(2 * 106 + 40, 1);
    carpeta.escribir(u"DescPosEst.txt"_s, danado);
    MensajesGuionados mensajes;
    frmSeleccionarPosEst selector(kFecha);
    // The message names the positions table even though the descriptions file is the damaged one.
    QCOMPARE(mensajes.textos(), QStringList{u"Error al cargar la tabla de PosicionesEstadisticas.txt"_s});
    // The third record, DE AUTOMOCIÓN, is lost with everything after it; the two whole records
    // stay and can still be chosen.
    QCOMPARE(columna(selector.lvwPosEst, 2), (QStringList{u"2710"_s, u"27101941"_s}));
    QVERIFY(selector.cmdSeleccionar->isEnabled());
}

// A full application object, since these tests show widgets.
QTEST_MAIN(TstSeleccionarPosEst)
#include "tst_seleccionarposest.moc"
