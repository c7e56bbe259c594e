/*
 * Drives the frmHoja1 sheet through HojaDePrueba with simulated keys, pastes, input-method and
 * menu events. It checks what each field keeps, how focus moves, and which signals and service
 * calls follow. MensajesGuionados counts the beeps raised for refused input; each test creates it
 * after setup, just before the input it counts. Row fields are addressed by name plus row index,
 * and header fields with -1, as campo() does. Focus moves that the sheet makes itself are checked
 * with the QTRY_ variants, which wait for them.
 */
#include "HojaDePrueba.h"
#include "base/NombresControles.h"
#include "tests/support/MensajesGuionados.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

QLineEdit *campo(frmHoja1 &hoja, const QString &nombre)
{
    // Only these three names count as row fields here; they are looked up in row 0, and every
    // other name as a header field with row -1.
    const bool deFila = nombre == NombresControles::edtImporte || nombre == NombresControles::edtNomAdquiriente
                        || nombre == NombresControles::edtNifAdquiriente;
    return qobject_cast<QLineEdit *>(hoja.control(nombre, deFila ? 0 : -1));
}

} // namespace

class TstTeclado : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escribir_data();
    void escribir();
    void comaConTodoSeleccionado();
    void pegar_data();
    void pegar();
    void introEnElPegadoMueveAlFinal();
    void compuestoYMenuPasanElFiltro();
    void intro_data();
    void intro();
    void modificado_data();
    void modificado();
    void ordenConTab();
    void ordenConMayusTab();
    void alEntrarSeSeleccionaYSeAvisa();
    void validarAlSalirPuedeRetener();
    void posicionAbreElSelector();
    void controlCasilla_data();
    void controlCasilla();
};

// A sheet with one row, so that a name and an amount field can be typed into.
static void conUnaFila(HojaDePrueba &p)
{
    p.cargarFilas(1);
}

void TstTeclado::escribir_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<int>("pitidos");
    // Columns: field, keys typed, expected text and expected beeps. Letters are uppercased and
    // accents dropped, except Ñ, so "ñandú" ends as "ÑANDU".
    QTest::newRow("nombre con enye y acento") << NombresControles::edtNombre << QStringLiteral("ñandú") << QStringLiteral("ÑANDU") << 0;
    // A refused character is dropped with one beep, as with the "/" here.
    QTest::newRow("nif con barra") << NombresControles::edtNIF << "a1/b" << "A1B" << 1;
    QTest::newRow("numero solo digitos") << NombresControles::edtNumero << "1a2" << "12" << 1;
    // In amounts a typed point becomes the decimal comma, and a second comma or point is refused.
    QTest::newRow("importe punto es coma") << NombresControles::edtImporte << "12.5" << "12,5" << 0;
    QTest::newRow("importe segunda coma") << NombresControles::edtImporte << "12.5," << "12,5" << 1;
    QTest::newRow("importe segundo punto") << NombresControles::edtImporte << "12,5." << "12,5" << 1;
    QTest::newRow("importe letras") << NombresControles::edtImporte << "1a2" << "12" << 1;
    QTest::newRow("nombre de fila") << NombresControles::edtNomAdquiriente << QStringLiteral("pérez, s.a.") << "PEREZ, S.A." << 0;
    QTest::newRow("justificante asterisco") << NombresControles::edtJustifComp << "738*1" << "7381" << 1;
    // A read-only field keeps its value and beeps once for each of the four keys.
    QTest::newRow("ejercicio solo lectura") << NombresControles::edtEjercicio << "2021" << "2020" << 4;
}

void TstTeclado::escribir()
{
    QFETCH(QString, nombre);
    QFETCH(QString, teclas);
    QFETCH(QString, queda);
    QFETCH(int, pitidos);
    HojaDePrueba p;
    conUnaFila(p);
    QVERIFY(p.mostrar());
    QLineEdit *e = campo(p.hoja, nombre);
    QVERIFY(e);
    QVERIFY(HojaDePrueba::enfocar(e));
    // Puts the cursor at the end so typed keys append; a read-only field is not cleared, so the
    // test sees its value unchanged.
    e->end(false);
    if (!e->isReadOnly())
        e->clear();
    MensajesGuionados guion;
    HojaDePrueba::teclear(e, teclas);
    QCOMPARE(e->text(), queda);
    QCOMPARE(guion.pitidos(), pitidos);
}

void TstTeclado::comaConTodoSeleccionado()
{
    HojaDePrueba p;
    conUnaFila(p);
    QVERIFY(p.mostrar());
    QLineEdit *e = p.hoja.edtImporte[0];
    QVERIFY(HojaDePrueba::enfocar(e));
    e->clear();
    MensajesGuionados guion;
    HojaDePrueba::teclear(e, QStringLiteral("12,5"));
    // With everything selected, the comma replaces the selection instead of being refused as a
    // second comma.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Comma, Qt::NoModifier);
    QCOMPARE(e->text(), QStringLiteral(","));
    QCOMPARE(guion.pitidos(), 0);
}

void TstTeclado::pegar_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("portapapeles");
    QTest::addColumn<bool>("conTeclas");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<int>("pitidos");
    // Pasting filters the whole text but beeps only once: "12a,5b" loses two characters and gives
    // one beep.
    QTest::newRow("importe por la orden") << NombresControles::edtImporte << "12a,5b" << false << "12,5" << 1;
    QTest::newRow("importe con mayus+insert") << NombresControles::edtImporte << "12a,5b" << true << "12,5" << 1;
    // The second comma is dropped and the digits after it are kept, so "1,2,3" gives "1,23".
    QTest::newRow("importe dos comas") << NombresControles::edtImporte << "1,2,3" << false << "1,23" << 1;
    QTest::newRow("nombre") << NombresControles::edtNombre << QStringLiteral("über/año") << true << QStringLiteral("UBERAÑO") << 1;
    QTest::newRow("todo bien") << NombresControles::edtNIF << "b1234567" << false << "B1234567" << 0;
    // Text longer than the NIF field is cut to 9 characters without a beep.
    QTest::newRow("cortado al ancho") << NombresControles::edtNIF << "123456789012" << false << "123456789" << 0;
    QTest::newRow("ejercicio solo lectura") << NombresControles::edtEjercicio << "1999" << false << "2020" << 1;
}

void TstTeclado::pegar()
{
    QFETCH(QString, nombre);
    QFETCH(QString, portapapeles);
    QFETCH(bool, conTeclas);
    QFETCH(QString, queda);
    QFETCH(int, pitidos);
    HojaDePrueba p;
    conUnaFila(p);
    QVERIFY(p.mostrar());
    QLineEdit *e = campo(p.hoja, nombre);
    QVERIFY(HojaDePrueba::enfocar(e));
    if (!e->isReadOnly())
        e->clear();
    // The system clipboard is shared, so each row sets it just before pasting.
    QApplication::clipboard()->setText(portapapeles);
    MensajesGuionados guion;
    // Shift+Insert must take the same filtered path as the sheet's Pegar command.
    if (conTeclas)
        QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
    else
        p.hoja.Pegar();
    QCOMPARE(e->text(), queda);
    QCOMPARE(guion.pitidos(), pitidos);
}

void TstTeclado::introEnElPegadoMueveAlFinal()
{
    HojaDePrueba p;
    QVERIFY(p.mostrar());
    QVERIFY(HojaDePrueba::enfocar(p.hoja.edtTelefono));
    // The carriage return is not inserted: the digits around it join, and focus then moves on to
    // the province list.
    QApplication::clipboard()->setText(QStringLiteral("928\r000"));
    p.hoja.Pegar();
    QCOMPARE(p.hoja.edtTelefono->text(), QStringLiteral("928000"));
    QTRY_VERIFY(p.hoja.cmbProvincia->hasFocus());
}

void TstTeclado::compuestoYMenuPasanElFiltro()
{
    HojaDePrueba p;
    QVERIFY(p.mostrar());
    QLineEdit *nombre = p.hoja.edtNombre;
    QVERIFY(HojaDePrueba::enfocar(nombre));
    MensajesGuionados guion;
    // A character composed with a dead key arrives from the input method.
    QInputMethodEvent compuesto;
    // The slash in the committed text is filtered as a typed key would be: É becomes E and one
    // beep sounds.
    compuesto.setCommitString(QStringLiteral("é/"));
    QApplication::sendEvent(nombre, &compuesto);
    QCOMPARE(nombre->text(), QStringLiteral("E"));
    QCOMPARE(guion.pitidos(), 1);

    // The field's own menu pastes through the filter as well.
    QApplication::clipboard()->setText(QStringLiteral("ñu*"));
    // The keyboard reason opens the field's own context menu at a point inside it.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), nombre->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(nombre, &menu);
    QMenu *abierto = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(abierto);
    const auto acciones = abierto->actions();
    // Paste is found by its English text with accelerator, so the test expects Qt's untranslated
    // menu.
    const auto pegar = std::find_if(acciones.begin(), acciones.end(),
                                    [](QAction *a) { return a->text().startsWith(QLatin1String("&Paste")); });
    QVERIFY(pegar != acciones.end());
    (*pegar)->trigger();
    abierto->close();
    // The pasted text goes after the E, the * is dropped, and the beep count reaches 2.
    QCOMPARE(nombre->text(), QStringLiteral("EÑU"));
    QCOMPARE(guion.pitidos(), 2);
}

void TstTeclado::intro_data()
{
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    // Enter moves focus as Tab does, here from the fax to the first row's NIF, from a checkbox,
    // and out of a read-only field, all without a beep.
    QTest::newRow("fax a la primera fila") << NombresControles::edtFax << NombresControles::edtNifAdquiriente;
    QTest::newRow("nif a nombre") << NombresControles::edtNIF << NombresControles::edtNombre;
    QTest::newRow("casilla") << NombresControles::chkSustitutiva << NombresControles::edtJustifComp;
    QTest::newRow("ejercicio de solo lectura") << NombresControles::edtEjercicio << NombresControles::chkComplementaria;
}

void TstTeclado::intro()
{
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    HojaDePrueba p;
    QVERIFY(p.mostrar());
    QWidget *origen = p.hoja.control(desde);
    QVERIFY(HojaDePrueba::enfocar(origen));
    MensajesGuionados guion;
    QTest::keyClick(origen, Qt::Key_Return);
    // A row field is looked up as the destination in row 0.
    QTRY_COMPARE(QApplication::focusWidget(), p.hoja.control(hasta,
        hasta == NombresControles::edtNifAdquiriente ? 0 : -1));
    QCOMPARE(guion.pitidos(), 0);
}

void TstTeclado::modificado_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<bool>("seleccion");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("modificado");
    // Columns: field, keys, whether to select all first, extra key (0 for none) and the expected
    // modified flag. Only a change to the text sets the flag; refused keys, a read-only field,
    // arrows and Delete with nothing selected leave it clear.
    QTest::newRow("solo rechazadas") << NombresControles::edtNumero << "ab/" << false << 0 << false;
    QTest::newRow("una aceptada") << NombresControles::edtNumero << "a1" << false << 0 << true;
    QTest::newRow("solo lectura") << NombresControles::edtEjercicio << "12" << false << 0 << false;
    QTest::newRow("flechas") << NombresControles::edtNombre << "" << false << int(Qt::Key_Left) << false;
    QTest::newRow("suprimir con seleccion") << NombresControles::edtNombre << "" << true << int(Qt::Key_Delete) << true;
    QTest::newRow("suprimir sin seleccion") << NombresControles::edtNombre << "" << false << int(Qt::Key_Delete) << false;
    QTest::newRow("suprimir en solo lectura") << NombresControles::edtEjercicio << "" << true << int(Qt::Key_Delete) << false;
}

void TstTeclado::modificado()
{
    QFETCH(QString, nombre);
    QFETCH(QString, teclas);
    QFETCH(bool, seleccion);
    QFETCH(int, tecla);
    QFETCH(bool, modificado);
    HojaDePrueba p;
    QVERIFY(p.mostrar());
    QLineEdit *e = campo(p.hoja, nombre);
    // Gives an editable field text for Delete to act on; read-only fields keep their own.
    if (!e->isReadOnly())
        e->setText(QStringLiteral("12"));
    QVERIFY(HojaDePrueba::enfocar(e));
    if (seleccion)
        e->selectAll();
    else
        e->deselect();
    // Clears the flag after setup so that only the keys below can set it.
    p.hoja.marcarSinCambios();
    MensajesGuionados guion;
    HojaDePrueba::teclear(e, teclas);
    if (tecla)
        QTest::keyClick(e, Qt::Key(tecla));
    QCOMPARE(p.hoja.modificado(), modificado);
}

void TstTeclado::ordenConTab()
{
    HojaDePrueba p;
    QVERIFY(p.mostrar());
    QVERIFY(HojaDePrueba::enfocar(p.hoja.cmbAdministracion));
    QStringList visitados;
    // At most 30 steps, so a tab order that never returns to the start ends the loop and fails the
    // comparison instead of hanging.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *f = QApplication::focusWidget();
        QVERIFY(f);
        // Widgets are compared by objectName, which is why the single row field appears under its
        // plain name.
        visitados << f->objectName();
        if (f == p.hoja.cmbAdministracion)
            break;
    }
    // One empty row: its NIF is the only slot field, and the end trap wraps.
    const QStringList esperado = {
        NombresControles::chkComplementaria, NombresControles::chkSustitutiva, NombresControles::edtJustifComp,
        NombresControles::edtNIF, NombresControles::edtNombre, NombresControles::cmbSigla,
        NombresControles::edtViaPublica, NombresControles::edtNumero, NombresControles::edtEscalera,
        NombresControles::edtPiso, NombresControles::edtPuerta, NombresControles::edtTelefono,
        NombresControles::cmbProvincia, NombresControles::cmbMunicipio, NombresControles::edtCodigoPostal,
        NombresControles::edtFax, NombresControles::edtNifAdquiriente, NombresControles::cmbAdministracion};
    QCOMPARE(visitados, esperado);
}

void TstTeclado::ordenConMayusTab()
{
    HojaDePrueba p;
    p.cargarFilas(2);
    QVERIFY(p.mostrar());
    QVERIFY(HojaDePrueba::enfocar(p.hoja.cmbAdministracion));
    QList<QWidget *> visitados;
    // Going backward from cmbAdministracion, focus reaches the scroll bar, then row 2, then row 1
    // from its last field, Importe, to the PosEst before it.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        visitados << QApplication::focusWidget();
    }
    // The scroll bar closes the order; the end trap sends Shift+Tab to the
    // last row's NIF, here the trailing empty row.
    const QList<QWidget *> esperado = {p.hoja.scbListaElementos, p.hoja.edtNifAdquiriente[2],
                                       p.hoja.edtImporte[1], p.hoja.cmbPosEst[1]};
    QCOMPARE(visitados, esperado);
}

void TstTeclado::alEntrarSeSeleccionaYSeAvisa()
{
    HojaDePrueba p;
    p.cargarFilas(1);
    QVERIFY(p.mostrar());
    p.hoja.edtNombre->setText(QStringLiteral("EMPRESA"));
    // Counts mostrarControl emissions; each one carries the widget to bring into view.
    QSignalSpy avisos(&p.hoja, &frmHoja1::mostrarControl);
    QVERIFY(HojaDePrueba::enfocar(p.hoja.edtNombre));
    // Entering a field selects its whole text.
    QCOMPARE(p.hoja.edtNombre->selectedText(), QStringLiteral("EMPRESA"));
    QCOMPARE(avisos.size(), 1);
    QCOMPARE(avisos.at(0).at(0).value<QWidget *>(), p.hoja.edtNombre);

    // The read-only exercise is not brought into view.
    QVERIFY(HojaDePrueba::enfocar(p.hoja.edtEjercicio));
    QCOMPARE(avisos.size(), 1);

    // IrACampo of a header field, of a read-only one and of a row.
    QCOMPARE(p.hoja.IrACampo(NombresControles::edtFax, -1), -1);
    QTRY_VERIFY(p.hoja.edtFax->hasFocus());
    // The read-only field is not entered, so focus stays on the fax.
    p.hoja.IrACampo(NombresControles::edtCodigoAdministracion, -1);
    QVERIFY(p.hoja.edtFax->hasFocus());
    QCOMPARE(p.hoja.IrACampo(NombresControles::edtImporte, 0), 0);
    QTRY_VERIFY(p.hoja.edtImporte[0]->hasFocus());
    // Reaching a row field also announces it through mostrarControl.
    QCOMPARE(avisos.last().at(0).value<QWidget *>(), p.hoja.edtImporte[0]);
}

void TstTeclado::validarAlSalirPuedeRetener()
{
    HojaDePrueba p;
    QVERIFY(p.mostrar());
    // Makes the test services hold focus when the NIF is left.
    p.servicios().retener = NombresControles::edtNIF;
    QVERIFY(HojaDePrueba::enfocar(p.hoja.edtNIF));
    p.servicios().validaciones.clear();
    // Tab lands on the name first, and the held validation then brings focus back to the NIF.
    QTest::keyClick(p.hoja.edtNIF, Qt::Key_Tab);
    QVERIFY(p.hoja.edtNombre->hasFocus());
    QTRY_VERIFY(p.hoja.edtNIF->hasFocus());
    // The name the focus passed through is not validated on its way back.
    QCOMPARE(p.servicios().validaciones, QStringList{QStringLiteral("edtNIF#-1")});

    p.servicios().retener.clear();
    // After this reset, leaving JustifComp with Tab must end on the NIF with the warning still
    // allowed and the field validated.
    p.hoja.olvidarAvisoJustificante();
    QVERIFY(HojaDePrueba::enfocar(p.hoja.edtJustifComp));
    QTest::keyClick(p.hoja.edtJustifComp, Qt::Key_Tab);
    QTRY_VERIFY(p.hoja.edtNIF->hasFocus());
    QVERIFY(p.hoja.avisoJustificantePermitido());
    QVERIFY(p.servicios().validaciones.contains(QStringLiteral("edtJustifComp#-1")));
}

void TstTeclado::posicionAbreElSelector()
{
    HojaDePrueba p;
    p.cargarFilas(3);
    QVERIFY(p.mostrar());
    QComboBox *posicion = p.hoja.cmbPosEst[2];
    QVERIFY(HojaDePrueba::enfocar(posicion));
    // Each request carries the row index, 2 here.
    QSignalSpy pedidos(&p.hoja, &frmHoja1::pedirPosicionEstadistica);
    MensajesGuionados guion;
    // A digit, Escape and Alt+Down each ask for the selector; Shift alone does not, which makes
    // three requests.
    HojaDePrueba::teclear(posicion, QStringLiteral("9"));
    QTest::keyClick(posicion, Qt::Key_Escape);
    QTest::keyClick(posicion, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(posicion, Qt::Key_Shift);
    QCOMPARE(pedidos.size(), 3);
    QCOMPARE(pedidos.at(0).at(0).toInt(), 2);
    // The typed digit does not become the combo's text; there is no beep and no modification.
    QCOMPARE(posicion->currentText(), QStringLiteral("27101943"));
    QCOMPARE(guion.pitidos(), 0);
    QVERIFY(!p.hoja.modificado());
    // Enter moves on to the row's amount without a fourth request.
    QTest::keyClick(posicion, Qt::Key_Return);
    QTRY_VERIFY(p.hoja.edtImporte[2]->hasFocus());
    QCOMPARE(pedidos.size(), 3);
}

void TstTeclado::controlCasilla_data()
{
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("justificante");
    QTest::addColumn<QString>("fax");
    QTest::addColumn<QString>("informe");
    // Columns: stored NIF, receipt number, fax and the expected report. A stored value containing
    // '/' or '*' is reported and shown empty, and several bad fields share one report, as in
    // "N.I.F., Fax.".
    QTest::newRow("todo bien") << "B12345674" << "7380212345674" << "928000000" << "";
    QTest::newRow("nif con barra") << "B1234/674" << "" << "" << "N.I.F..";
    QTest::newRow("justificante con asterisco") << "" << "738*212345674" << "" << "Nº de Justificante.";
    QTest::newRow("fax y nif, por codigo") << "B1234/674" << "" << "928/000" << "N.I.F., Fax.";
    QTest::newRow("minusculas se aceptan") << "b12345674" << "" << "" << "";
}

void TstTeclado::controlCasilla()
{
    QFETCH(QString, nif);
    QFETCH(QString, justificante);
    QFETCH(QString, fax);
    QFETCH(QString, informe);
    HojaDePrueba p;
    // The header is set directly and loaded without mostrar(), so only the loading code runs.
    DeclarationHeader h;
    h.Ejercicio = QStringLiteral("2020");
    h.NIF = nif;
    h.JustifComp = justificante;
    h.Fax = fax;
    h.Nombre = QStringLiteral("EMPRESA, S.A.");
    p.hoja.cabecera() = h;
    p.hoja.MoverRegistroAPantalla();
    QCOMPARE(p.servicios().informes, informe.isEmpty() ? QStringList{} : QStringList{informe});
    // Fields holding '/' or '*' must show empty; every other field shows as stored, lowercase
    // included.
    auto vaciado = [](const QString &guardado) { return guardado.contains(QLatin1Char('/')) || guardado.contains(QLatin1Char('*')); };
    QCOMPARE(p.hoja.edtNIF->text(), vaciado(nif) ? QString() : nif);
    QCOMPARE(p.hoja.edtJustifComp->text(), vaciado(justificante) ? QString() : justificante);
    QCOMPARE(p.hoja.edtFax->text(), vaciado(fax) ? QString() : fax);
    QCOMPARE(p.hoja.edtNombre->text(), QStringLiteral("EMPRESA, S.A."));
    // Loading does not leave the name's text selected.
    QVERIFY(!p.hoja.edtNombre->hasSelectedText());
    QVERIFY(p.hoja.control(NombresControles::cmbCamposOrdenados)->isHidden());
}

// A full QApplication, which the widgets, focus and clipboard need.
QTEST_MAIN(TstTeclado)
#include "tst_teclado.moc"
