/*
 * Drives the sheet's row grid through HojaDePrueba. Seven slots, indexed 0 to 6, show a window of
 * the entries vector whose first row is iPrimeraFila and which follows scbListaElementos. In every
 * case here the vector ends in one empty trailing row, so loading n rows gives n + 1 elements and
 * a scroll maximum of n + 1 - 7. Typing, Tab, Shift+Tab, Delete and IrACampo move the focus and
 * scroll this window, while MensajesGuionados answers and records the confirmation messages. The
 * last cases check the kMaxFilas limit and the transfer of rows into fixed-width records, one per
 * call.
 */
#include "HojaDePrueba.h"
#include "base/NombresControles.h"
#include "sheet/FilasHoja.h"
#include "tests/support/MensajesGuionados.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

class TstFilas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escribirNifCreaLaFila();
    void ochoFilas();
    void tabPasadoElUltimoHueco();
    void mayusTabAntesDelPrimero();
    void borrarFila_data();
    void borrarFila();
    void borrarLaRecienCreada();
    void importeAlSalir_data();
    void importeAlSalir();
    void importeAlEntrar();
    void salirDeUnCampoDeFilaValida();
    void irACampoDesplaza();
    void noMasDelMaximo();
    void traspasoAlAlmacen();
};

void TstFilas::escribirNifCreaLaFila()
{
    HojaDePrueba p;
    QVERIFY(p.mostrar());
    // With no rows loaded, only the first slot's NIF accepts input. Its other fields and the next
    // slot stay disabled.
    QVERIFY(!p.hoja.edtNomAdquiriente[0]->isEnabled());
    QVERIFY(!p.hoja.edtNifAdquiriente[1]->isEnabled());
    QVERIFY(HojaDePrueba::enfocar(p.hoja.edtNifAdquiriente[0]));
    // One key creates the row. The vector grows to 2 elements and the key is upper-cased. The
    // row's other fields are enabled, and the next slot becomes the new trailing row, labelled 2.
    HojaDePrueba::teclear(p.hoja.edtNifAdquiriente[0], QStringLiteral("b"));
    QCOMPARE(p.hoja.entregas().iNumElementos(), 2);
    QCOMPARE(p.hoja.entregas().elemento(0).NifAdquiriente, QStringLiteral("B"));
    QVERIFY(p.hoja.edtNomAdquiriente[0]->isEnabled());
    QVERIFY(p.hoja.cmbPosEst[0]->isEnabled());
    QVERIFY(p.hoja.edtImporte[0]->isEnabled());
    QVERIFY(p.hoja.edtNifAdquiriente[1]->isEnabled());
    QVERIFY(!p.hoja.edtNomAdquiriente[1]->isEnabled());
    QCOMPARE(p.hoja.lblIndiceElemento[1]->text(), QStringLiteral("2"));
    QVERIFY(p.hoja.modificado());
    // Creating a row does not validate the declaration; changing its NIF does.
    QCOMPARE(p.servicios().completas(), 0);
    HojaDePrueba::teclear(p.hoja.edtNifAdquiriente[0], QStringLiteral("12"));
    QCOMPARE(p.hoja.entregas().elemento(0).NifAdquiriente, QStringLiteral("B12"));
    QCOMPARE(p.servicios().completas(), 2);
    // The name passes through the general character class, so "josé" is stored as "JOSE".
    HojaDePrueba::teclear(p.hoja.edtNomAdquiriente[0], QStringLiteral("josé"));
    QCOMPARE(p.hoja.entregas().elemento(0).NomAdquiriente, QStringLiteral("JOSE"));
}

void TstFilas::ochoFilas()
{
    HojaDePrueba p;
    p.cargarFilas(8);
    // Eight rows plus the trailing one make 9 elements. With 7 slots, the bar runs from 0 to 9 - 7
    // = 2.
    QCOMPARE(p.hoja.scbListaElementos->maximum(), 2);
    p.hoja.scbListaElementos->setValue(2);
    QCOMPARE(p.hoja.entregas().iPrimeraFila(), 2);
    // At value 2, slot 6 shows element 8, the trailing row. Its 1-based label is 9, its NIF is
    // open and its amount is closed. Loaded rows carry their 1-based number, padded to nine
    // digits, as NIF.
    QCOMPARE(p.hoja.lblIndiceElemento[6]->text(), QStringLiteral("9"));
    QCOMPARE(p.hoja.edtNifAdquiriente[6]->text(), QString());
    QVERIFY(p.hoja.edtNifAdquiriente[6]->isEnabled());
    QVERIFY(!p.hoja.edtImporte[6]->isEnabled());
    QCOMPARE(p.hoja.lblIndiceElemento[0]->text(), QStringLiteral("3"));
    QCOMPARE(p.hoja.edtNifAdquiriente[0]->text(), QStringLiteral("000000003"));
    QCOMPARE(p.hoja.edtImporte[5]->text(), QStringLiteral("1.234,50"));
    // Scrolling alone does not mark the sheet modified.
    QVERIFY(!p.hoja.modificado());
}

void TstFilas::tabPasadoElUltimoHueco()
{
    HojaDePrueba p;
    p.cargarFilas(9);
    QVERIFY(p.mostrar());
    QCOMPARE(p.hoja.scbListaElementos->maximum(), 3);
    // Each Tab from the last slot's amount scrolls by one row and lands on the same slot's NIF.
    // That slot then shows element 6 + paso, labelled 7 + paso.
    for (int paso = 1; paso <= 3; ++paso) {
        QVERIFY(HojaDePrueba::enfocar(p.hoja.edtImporte[6]));
        QTest::keyClick(p.hoja.edtImporte[6], Qt::Key_Tab);
        QCOMPARE(p.hoja.scbListaElementos->value(), paso);
        QCOMPARE(QApplication::focusWidget(), p.hoja.edtNifAdquiriente[6]);
        QCOMPARE(p.hoja.lblIndiceElemento[6]->text(), QString::number(7 + paso));
    }
    // The last slot now shows the trailing empty row: Tab leaves the rows.
    QTest::keyClick(p.hoja.edtNifAdquiriente[6], Qt::Key_Tab);
    // Tab from the trailing row's NIF, the only enabled field of that row, goes to
    // cmbAdministracion without scrolling further.
    QCOMPARE(QApplication::focusWidget(), p.hoja.cmbAdministracion);
    QCOMPARE(p.hoja.scbListaElementos->value(), 3);
    QVERIFY(!p.hoja.modificado());
}

void TstFilas::mayusTabAntesDelPrimero()
{
    HojaDePrueba p;
    p.cargarFilas(12);
    QVERIFY(p.mostrar());
    p.hoja.scbListaElementos->setValue(2);
    QVERIFY(HojaDePrueba::enfocar(p.hoja.edtNifAdquiriente[0]));
    // Twelve rows give a maximum of 6. From value 2, each Shift+Tab on the first slot's NIF
    // scrolls up one row and keeps the focus there. Only at value 0 does it leave the grid, for
    // edtFax.
    for (int valor : {1, 0}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(p.hoja.scbListaElementos->value(), valor);
        QCOMPARE(QApplication::focusWidget(), p.hoja.edtNifAdquiriente[0]);
        QCOMPARE(p.hoja.lblIndiceElemento[0]->text(), QString::number(valor + 1));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), p.hoja.edtFax);
    // And Tab from the fax enters the rows at the first slot.
    QTest::keyClick(p.hoja.edtFax, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), p.hoja.edtNifAdquiriente[0]);
}

void TstFilas::borrarFila_data()
{
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<int>("quedan");
    QTest::newRow("si") << int(Mensajes::Respuesta::Si) << 4;
    QTest::newRow("no") << int(Mensajes::Respuesta::No) << 5;
    QTest::newRow("cancelar") << int(Mensajes::Respuesta::Cancelar) << 5;
}

void TstFilas::borrarFila()
{
    QFETCH(int, respuesta);
    QFETCH(int, quedan);
    HojaDePrueba p;
    p.cargarFilas(5);
    QVERIFY(p.mostrar());
    // Slot 2 shows element 2, the third loaded row. Deleting its whole NIF asks whether to drop
    // the row.
    QLineEdit *nif = p.hoja.edtNifAdquiriente[2];
    QVERIFY(HojaDePrueba::enfocar(nif));
    nif->selectAll();
    MensajesGuionados guion;
    // Si removes the row. No and Cancelar both leave the row and its NIF untouched and trigger no
    // validation.
    guion.responder(Mensajes::Respuesta(respuesta));
    QTest::keyClick(nif, Qt::Key_Delete);

    QCOMPARE(guion.mostrados().size(), 1);
    const Mensajes::Mensaje &m = guion.mostrados().first();
    // The text has two carriage returns between its sentences, and Cancelar is the default button.
    QCOMPARE(m.texto, QStringLiteral("El borrado de este campo provoca el borrado del registro.\r\r"
                                     "¿Desea usted borrar el registro?"));
    QCOMPARE(m.titulo, QStringLiteral("Zedidi 738"));
    QCOMPARE(m.botones, Mensajes::Botones::SiNoCancelar);
    QCOMPARE(m.porDefecto, Mensajes::Respuesta::Cancelar);
    QCOMPARE(m.icono, Mensajes::Icono::Exclamacion);

    QCOMPARE(p.hoja.entregas().iNumElementos(), quedan + 1);
    // After removal, slots 2 and 3 show the old fourth and fifth rows and slot 4 the trailing row.
    // Slot 5 shows nothing, so its NIF is disabled.
    if (quedan == 4) {
        QCOMPARE(nif->text(), QStringLiteral("000000004"));
        QCOMPARE(p.hoja.lblIndiceElemento[2]->text(), QStringLiteral("3"));
        QCOMPARE(p.hoja.edtNifAdquiriente[3]->text(), QStringLiteral("000000005"));
        QCOMPARE(p.hoja.edtNomAdquiriente[3]->text(), QStringLiteral("CLIENTE 5"));
        QCOMPARE(p.hoja.edtNifAdquiriente[4]->text(), QString());
        QVERIFY(!p.hoja.edtNomAdquiriente[4]->isEnabled());
        QVERIFY(!p.hoja.edtNifAdquiriente[5]->isEnabled());
        // Once while the row is going, once after: the list is rebuilt.
        QCOMPARE(p.servicios().completas(), 2);
        QVERIFY(p.hoja.modificado());
    } else {
        QCOMPARE(nif->text(), QStringLiteral("000000003"));
        QCOMPARE(p.hoja.entregas().elemento(2).NifAdquiriente, QStringLiteral("000000003"));
        QCOMPARE(p.servicios().completas(), 0);
    }
}

void TstFilas::borrarLaRecienCreada()
{
    HojaDePrueba p;
    QVERIFY(p.mostrar());
    QLineEdit *nif = p.hoja.edtNifAdquiriente[0];
    QVERIFY(HojaDePrueba::enfocar(nif));
    HojaDePrueba::teclear(nif, QStringLiteral("x"));
    MensajesGuionados guion;
    guion.responder(Mensajes::Respuesta::Si);
    // Backspace over the single typed character empties the NIF too. Answering Si returns the grid
    // to just the trailing row.
    QTest::keyClick(nif, Qt::Key_Backspace);
    QCOMPARE(guion.mostrados().size(), 1);
    QCOMPARE(p.hoja.entregas().iNumElementos(), 1);
    QVERIFY(nif->isEnabled());
    QVERIFY(!p.hoja.edtNomAdquiriente[0]->isEnabled());
    QVERIFY(!p.hoja.edtNifAdquiriente[1]->isEnabled());
}

void TstFilas::importeAlSalir_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("miles y decimales") << "1234,5" << "1.234,50";
    // On leaving, the amount is rewritten with thousands dots and two decimals, and the row gets
    // the same text. A zero or a lone comma becomes empty, and thirteen digits are left as typed.
    QTest::newRow("cero vacio") << "0" << "";
    QTest::newRow("trece cifras") << "1234567890123" << "1234567890123";
    QTest::newRow("coma sola") << "," << "";
}

void TstFilas::importeAlSalir()
{
    QFETCH(QString, teclas);
    QFETCH(QString, mostrado);
    HojaDePrueba p;
    p.cargarFilas(1);
    QVERIFY(p.mostrar());
    QLineEdit *importe = p.hoja.edtImporte[0];
    QVERIFY(HojaDePrueba::enfocar(importe));
    importe->selectAll();
    HojaDePrueba::teclear(importe, teclas);
    // While it has the focus the row keeps the amount as typed.
    QCOMPARE(p.hoja.entregas().elemento(0).Importe, teclas);
    QTest::keyClick(importe, Qt::Key_Tab);
    QVERIFY(!importe->hasFocus());
    QCOMPARE(importe->text(), mostrado);
    QCOMPARE(p.hoja.entregas().elemento(0).Importe, mostrado);
}

void TstFilas::importeAlEntrar()
{
    HojaDePrueba p;
    p.cargarFilas(1);
    QVERIFY(p.mostrar());
    QLineEdit *importe = p.hoja.edtImporte[0];
    QCOMPARE(importe->text(), QStringLiteral("1.234,50"));
    QVERIFY(HojaDePrueba::enfocar(p.hoja.edtNomAdquiriente[0]));
    // Within a row the Tab order is name, position combo, amount.
    QTest::keyClick(p.hoja.edtNomAdquiriente[0], Qt::Key_Tab);
    QTest::keyClick(p.hoja.cmbPosEst[0], Qt::Key_Tab);
    QVERIFY(importe->hasFocus());
    // On entry the thousands dots are removed and the whole text is selected, so typing replaces
    // it. This alone does not mark the sheet modified.
    QCOMPARE(importe->text(), QStringLiteral("1234,50"));
    QCOMPARE(importe->selectedText(), QStringLiteral("1234,50"));
    QVERIFY(!p.hoja.modificado());
    // Edited and left, it is formatted again.
    QTest::keyClick(importe, Qt::Key_Home);
    HojaDePrueba::teclear(importe, QStringLiteral("1"));
    QTest::keyClick(importe, Qt::Key_Tab);
    // Home puts the caret before the first digit, so typing "1" makes "11234,50", which is
    // reformatted as "11.234,50" on leaving.
    QCOMPARE(importe->text(), QStringLiteral("11.234,50"));
}

void TstFilas::salirDeUnCampoDeFilaValida()
{
    HojaDePrueba p;
    p.cargarFilas(10);
    // With first row 3, slot 1 shows element 4. setText bypasses the key filter, so "45" reaches
    // the field unchanged.
    p.hoja.scbListaElementos->setValue(3);
    QVERIFY(p.mostrar());
    QVERIFY(HojaDePrueba::enfocar(p.hoja.edtNifAdquiriente[1]));
    p.hoja.edtNifAdquiriente[1]->setText(QStringLiteral("45"));
    // Cleared so that only the validations caused by leaving the field are compared.
    p.servicios().validaciones.clear();
    QTest::keyClick(p.hoja.edtNifAdquiriente[1], Qt::Key_Tab);
    QCOMPARE(p.hoja.edtNifAdquiriente[1]->text(), QStringLiteral("000000045"));
    QCOMPARE(p.hoja.entregas().elemento(4).NifAdquiriente, QStringLiteral("000000045"));
    // The slot number goes with the field's name; the NIF's completion changed it.
    QCOMPARE(p.servicios().validaciones, (QStringList{QStringLiteral("*"), QStringLiteral("edtNifAdquiriente#1")}));
    // After the padding, the focus moves on to the same slot's name field.
    QVERIFY(p.hoja.edtNomAdquiriente[1]->hasFocus());
}

void TstFilas::irACampoDesplaza()
{
    HojaDePrueba p;
    p.cargarFilas(30);
    QVERIFY(p.mostrar());
    // Row 20 is outside the first view, so the window scrolls until it sits in the last slot:
    // first row 20 - 6 = 14, and the returned slot is 6. QTRY_VERIFY keeps processing events until
    // the focus condition holds or times out.
    QCOMPARE(p.hoja.IrACampo(NombresControles::edtImporte, 20), 6);
    QCOMPARE(p.hoja.entregas().iPrimeraFila(), 14);
    QCOMPARE(p.hoja.scbListaElementos->value(), 14);
    QTRY_VERIFY(p.hoja.edtImporte[6]->hasFocus());
    QCOMPARE(p.hoja.lblIndiceElemento[6]->text(), QStringLiteral("21"));
    // A row already in view does not scroll; near the top it shows in its own slot.
    QCOMPARE(p.hoja.IrACampo(NombresControles::cmbPosEst, 16), 2);
    QCOMPARE(p.hoja.entregas().iPrimeraFila(), 14);
    QTRY_VERIFY(p.hoja.cmbPosEst[2]->hasFocus());
    // Row 2 lies above the window at 14, so the first row becomes 0 and row 2 shows in slot 2.
    QCOMPARE(p.hoja.IrACampo(NombresControles::edtNifAdquiriente, 2), 2);
    QCOMPARE(p.hoja.entregas().iPrimeraFila(), 0);
    // The trailing row's amount is disabled: nothing takes the focus.
    QCOMPARE(p.hoja.IrACampo(NombresControles::edtImporte, 30), 6);
    QCOMPARE(p.hoja.entregas().iPrimeraFila(), 24);
    QVERIFY(!p.hoja.edtImporte[6]->hasFocus());
}

void TstFilas::noMasDelMaximo()
{
    HojaDePrueba p;
    // Loading kMaxFilas rows fills the vector, trailing row included. At the bottom, slot 6 shows
    // that row with the 1-based label 32767, so kMaxFilas is 32766.
    p.cargarFilas(VectorEntregas::kMaxFilas);
    QVERIFY(p.mostrar());
    QCOMPARE(p.hoja.entregas().iNumElementos(), VectorEntregas::kMaxFilas + 1);
    p.hoja.scbListaElementos->setValue(p.hoja.scbListaElementos->maximum());
    QLineEdit *nif = p.hoja.edtNifAdquiriente[6];
    QCOMPARE(p.hoja.lblIndiceElemento[6]->text(), QStringLiteral("32767"));
    QVERIFY(HojaDePrueba::enfocar(nif));
    MensajesGuionados guion;
    // Trying to start a row past the limit shows the full-rows message, clears the key and adds
    // nothing.
    HojaDePrueba::teclear(nif, QStringLiteral("b"));
    QCOMPARE(guion.textos(), QStringList{FilasHoja::textoFilasLlenas()});
    QCOMPARE(nif->text(), QString());
    QCOMPARE(p.hoja.entregas().iNumElementos(), VectorEntregas::kMaxFilas + 1);
    QVERIFY(!p.hoja.edtNomAdquiriente[6]->isEnabled());
    // Nor can the store load one more.
    p.hoja.registroEntrega().NifAdquiriente = QStringLiteral("B12345674");
    // The record holds a NIF, yet moving it into the vector fails because the vector is full.
    QVERIFY(!p.hoja.MoverRegistroAMemoriaIdEntregaExenta());
    QCOMPARE(p.hoja.entregas().iNumElementos(), VectorEntregas::kMaxFilas + 1);
}

void TstFilas::traspasoAlAlmacen()
{
    HojaDePrueba p;
    p.cargarFilas(3);
    VectorEntregas &v = p.hoja.entregas();
    // The loop needs this state set by hand: a declaration id, start index 0 and the flag that
    // records remain. Each call copies one element into registroEntrega, and the flag is down
    // after the last one.
    v.strIdDeclaracion = QStringLiteral("7");
    v.iIndRegEnMemoria = 0;
    v.bQuedanRegistros = true;
    QStringList registros;
    while (v.bQuedanRegistros) {
        p.hoja.MoverMemglbVecRegistroIdEntregaExentasARegistro();
        registros << p.hoja.registroEntrega().texto();
    }
    // Three rows plus the trailing row give four records.
    QCOMPARE(registros.size(), 4);
    // A record starts with the declaration id left-aligned in five columns, then the
    // nine-character NIF, so the name begins at column 14. The blank trailing row becomes 118
    // spaces followed by CRLF.
    QCOMPARE(registros[0].left(14), QStringLiteral("7    000000001"));
    QCOMPARE(registros[2].mid(14, 9), QStringLiteral("CLIENTE 3"));
    QCOMPARE(registros[3], QString(118, QLatin1Char(' ')) + QStringLiteral("\r\n"));
}

QTEST_MAIN(TstFilas)
#include "tst_filas.moc"
