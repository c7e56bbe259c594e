/*
 * Qt Test suite that drives the declaration sheet `frmHoja1` through the `HojaValidada` helper and
 * checks the entries its validation files in the error list. It covers header fields, the
 * justificante number, the declarant's N.I.F., postal code and province, exempt-delivery rows,
 * duplicate rows, the load-error box, and row numbers above 999. Each test declares its own
 * `MensajesGuionados` first, to record the message boxes shown and to answer them. It then builds
 * a fresh `HojaValidada` and reads entries by key through `h.texto`. Tests that show the sheet
 * move the focus so that leaving a field runs that field's check; the others run the whole pass
 * with `validarTodo`.
 */
#include "base/NombresControles.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/validation/HojaValidada.h"
#include "validation/IconosErrores.h"
#include "validation/ValidacionEntregas.h"

#include <QCheckBox>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstValidacionHoja : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void declaracionNueva();
    void declaracionCompleta();
    void justificante_data();
    void justificante();
    void casillaAlSalir();
    void nifDeclarante();
    void codigoPostal_data();
    void codigoPostal();
    void provinciaErronea();
    void conListasDelPrograma();
    void filas_data();
    void filas();
    void primeraFilaQuitaElAviso();
    void filaVaciadaPierdeSusEntradas();
    void duplicados();
    void errorEnCarga();
    void filasPorEncimaDe999();

private:
    // Created once in `initTestCase` and kept for the whole run, so every test function finds the
    // test folder in place; if `valida()` fails there, Qt Test runs none of the test functions.
    std::unique_ptr<CarpetaDePrueba> m_carpeta;
};

void TstValidacionHoja::initTestCase()
{
    m_carpeta = std::make_unique<CarpetaDePrueba>();
    QVERIFY(m_carpeta->valida());
}

void TstValidacionHoja::declaracionNueva()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    // A blank sheet files eight mandatory header entries plus one row entry, in code order. All of
    // them are errors; none is a warning.
    QCOMPARE(h.lista().textos(),
             QStringList({u"0010 Administración tributaria obligatoria"_s, u"2010 N.I.F. obligatorio"_s,
                          u"2020 Apellidos y nombre / Razón social obligatorio"_s, u"2030 Tipo de vía obligatorio"_s,
                          u"2040 Nombre de la vía pública obligatorio"_s, u"2100 Provincia obligatoria"_s,
                          u"2110 Municipio obligatorio"_s, u"2120 Código postal obligatorio"_s,
                          u"3001011 Debe identificarse al menos una entrega exenta "_s}));
    // The row-level entry is filed under the key of the first slot's N.I.F. field; keys take the
    // form name#slot, with the slot counted from zero.
    QCOMPARE(h.lista().texto(u"edtNifAdquiriente#0"_s),
             u"3001011 Debe identificarse al menos una entrega exenta "_s);
    QVERIFY(h.lista().hayErrores());
    QVERIFY(!h.lista().hayAvisos());
    // With no exercise typed, the validation and the sheet's services report the same reference
    // date for positions.
    QCOMPARE(h.validacion->FechaReferenciaPosiciones(), u"20200101"_s);
    QCOMPARE(h.hoja->servicios().FechaReferenciaPosiciones(), u"20200101"_s);
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstValidacionHoja::declaracionCompleta()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    h.rellenarCabecera();
    // Rows 1 and 2 share an N.I.F. but differ in position, so they are not duplicates.
    h.cargarFilas({HojaValidada::fila(HojaValidada::nif(1), kPosicionValida),
                   HojaValidada::fila(HojaValidada::nif(1), kOtraPosicionValida),
                   HojaValidada::fila(u"12345"_s, kPosicionValida)});
    // Row 3 holds a bad N.I.F.; everything else is right.
    h.validarTodo();
    // The code joins 3, the row number padded to three digits (003), and the check number 011.
    QCOMPARE(h.lista().textos(), QStringList{u"3003011 Declaración exenta número 003, N.I.F. del Adquirente erróneo"_s});
    // `elemento(2)` is the third row, since rows are counted from zero; fixing it alone leaves
    // nothing to report.
    h.hoja->entregas().elemento(2).NifAdquiriente = HojaValidada::nif(3);
    h.validarTodo();
    // An empty list still shows one line, `kTextoSinErrores`, whose icon is `kSinErrores`.
    QCOMPARE(h.lista().textos(), QStringList{ListaErrores::kTextoSinErrores});
    QCOMPARE(ListaErrores::imagenDe(h.arbol->model()->index(0, 0)), IconosErrores::kSinErrores);
    QVERIFY(!h.lista().hayErrores());
    QVERIFY(mensajes.mostrados().isEmpty());

    // Another exercise is only a warning.
    h.hoja->edtEjercicio->setText(u"2021"_s);
    h.validarTodo();
    QCOMPARE(h.lista().textos(),
             QStringList{u"1012 El ejercicio de la versión no coincide con el actualmente en curso"_s});
    QVERIFY(h.lista().hayAvisos());
    QVERIFY(!h.lista().hayErrores());
    // The reference date follows the exercise: 2021 gives 20210101, just as the default gave
    // 20200101.
    QCOMPARE(h.validacion->FechaReferenciaPosiciones(), u"20210101"_s);
}

void TstValidacionHoja::justificante_data()
{
    // Row columns, in order: the two boxes ticked before typing, the text typed, the expected
    // entry under `chkSustitutiva`, the expected entry under `edtJustifComp`, and how many error
    // boxes appear.
    QTest::addColumn<bool>("complementaria");
    QTest::addColumn<bool>("sustitutiva");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("cuadros");

    // The check accepts this number; the "control erroneo" row changes only its last character
    // (…556 to …555) and is rejected.
    const QString bueno = u"7380255555556"_s;
    const QString obligatorio = u"1040 Nº de justificante obligatorio"_s;
    const QString erroneo = u"1042 Nº de justificante erróneo"_s;
    const QString sinCasilla = u"1030 Casilla de autoliquidación sustitutiva obligatoria"_s;
    // Blanks are trimmed on leaving, so three spaces count as no number and give the same 1040
    // entry as an empty field.
    QTest::newRow("sustitutiva sin numero") << false << true << QString() << QString() << obligatorio << 0;
    QTest::newRow("sustitutiva con blancos") << false << true << u"   "_s << QString() << obligatorio << 0;
    QTest::newRow("complementaria con numero")
        << true << false << bueno << QString() << u"1041 Nº de justificante no permitido"_s << 0;
    // A good number with neither box ticked files only 1030 under the checkbox, and no entry or
    // box for the number itself.
    QTest::newRow("numero sin casilla") << false << false << bueno << sinCasilla << QString() << 0;
    // A wrong number with no box ticked gets both entries and exactly one error box.
    QTest::newRow("erroneo sin casilla") << false << false << u"7380255555555"_s << sinCasilla << erroneo << 1;
    QTest::newRow("no empieza por 738") << false << true << u"7370255555556"_s << QString() << erroneo << 1;
    QTest::newRow("control erroneo") << false << true << u"7380255555555"_s << QString() << erroneo << 1;
    QTest::newRow("demasiado corto") << false << true << u"7385"_s << QString() << erroneo << 1;
    QTest::newRow("bueno") << false << true << bueno << QString() << QString() << 0;
}

void TstValidacionHoja::justificante()
{
    QFETCH(bool, complementaria);
    QFETCH(bool, sustitutiva);
    QFETCH(QString, tecleado);
    QFETCH(QString, casilla);
    QFETCH(QString, numero);
    QFETCH(int, cuadros);

    MensajesGuionados mensajes;
    HojaValidada h;
    // The sheet must be shown for focus changes and key events to reach its widgets.
    QVERIFY(h.mostrar());
    h.hoja->chkComplementaria->setChecked(complementaria);
    h.hoja->chkSustitutiva->setChecked(sustitutiva);
    h.hoja->edtJustifComp->setFocus();
    QTRY_VERIFY(h.hoja->edtJustifComp->hasFocus());
    // `keyClicks` types one character at a time; Tab then moves the focus away, which runs the
    // leave check on the field.
    QTest::keyClicks(h.hoja->edtJustifComp, tecleado);
    QTest::keyClick(h.hoja->edtJustifComp, Qt::Key_Tab);
    QTRY_VERIFY(!h.hoja->edtJustifComp->hasFocus());

    QCOMPARE(h.texto(NombresControles::chkSustitutiva), casilla);
    QCOMPARE(h.texto(NombresControles::edtJustifComp), numero);
    // After leaving, the field holds the trimmed text, so "   " becomes empty.
    QCOMPARE(h.hoja->edtJustifComp->text(), tecleado.trimmed());
    // Only boxes with exactly this text are counted, so boxes with other texts would not change
    // the count.
    QCOMPARE(mensajes.textos().count(u"Nº de justificante erróneo"_s), cuadros);
    if (cuadros > 0)
        QCOMPARE(mensajes.mostrados().constLast().icono, Mensajes::Icono::Error);
    // Used up by the box it allowed.
    if (cuadros > 0)
        QVERIFY(!h.hoja->avisoJustificantePermitido());
}

void TstValidacionHoja::casillaAlSalir()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    QVERIFY(h.mostrar());
    // `setText` without focus runs no check; the whole pass then files 1030, because no box is
    // ticked.
    h.hoja->edtJustifComp->setText(u"7380255555556"_s);
    h.validarTodo();
    QVERIFY(!h.texto(NombresControles::chkSustitutiva).isEmpty());

    // Ticking the box and leaving it settles the kind of declaration.
    h.hoja->chkSustitutiva->setFocus();
    QTRY_VERIFY(h.hoja->chkSustitutiva->hasFocus());
    // Space toggles the focused checkbox, and moving the focus to the N.I.F. leaves it, which
    // clears both entries.
    QTest::keyClick(h.hoja->chkSustitutiva, Qt::Key_Space);
    QVERIFY(h.hoja->chkSustitutiva->isChecked());
    h.hoja->edtNIF->setFocus();
    QTRY_VERIFY(h.hoja->edtNIF->hasFocus());
    QVERIFY(h.texto(NombresControles::chkSustitutiva).isEmpty());
    QVERIFY(h.texto(NombresControles::edtJustifComp).isEmpty());

    // Switching to complementary with the number still there is refused.
    h.hoja->chkComplementaria->setFocus();
    QTRY_VERIFY(h.hoja->chkComplementaria->hasFocus());
    // Ticking complementaria unticks sustitutiva, as the next line shows; leaving then files 1041
    // silently, without a box.
    QTest::keyClick(h.hoja->chkComplementaria, Qt::Key_Space);
    QVERIFY(!h.hoja->chkSustitutiva->isChecked());
    h.hoja->edtNIF->setFocus();
    QTRY_VERIFY(h.hoja->edtNIF->hasFocus());
    QCOMPARE(h.texto(NombresControles::edtJustifComp), u"1041 Nº de justificante no permitido"_s);
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstValidacionHoja::nifDeclarante()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    QVERIFY(h.mostrar());
    h.hoja->edtNIF->setFocus();
    QTRY_VERIFY(h.hoja->edtNIF->hasFocus());
    // This N.I.F. is rejected. Even so, Tab carries the focus on to `edtNombre`; the check shows a
    // box but does not hold the focus here.
    QTest::keyClicks(h.hoja->edtNIF, u"12345678A"_s);
    QTest::keyClick(h.hoja->edtNIF, Qt::Key_Tab);
    QTRY_VERIFY(h.hoja->edtNombre->hasFocus());
    QCOMPARE(mensajes.textos(), QStringList{u"N.I.F. erróneo"_s});
    QCOMPARE(mensajes.mostrados().constFirst().icono, Mensajes::Icono::Error);
    QCOMPARE(mensajes.mostrados().constFirst().titulo, u"Zedidi 738"_s);
    QCOMPARE(h.texto(NombresControles::edtNIF), u"2011 N.I.F. erróneo"_s);

    // The whole pass files the same entry without a box.
    h.validarTodo();
    // The whole pass refiles the entry but shows no second box.
    QCOMPARE(mensajes.mostrados().size(), 1);
    QCOMPARE(h.texto(NombresControles::edtNIF), u"2011 N.I.F. erróneo"_s);

    // A good N.I.F. short of nine characters is completed with zeros.
    h.hoja->edtNIF->setFocus();
    QTRY_VERIFY(h.hoja->edtNIF->hasFocus());
    // `1234567L` is accepted and padded with a leading zero to nine characters, `01234567L`; the
    // entry is removed and no box appears.
    h.hoja->edtNIF->setText(u"1234567L"_s);
    QTest::keyClick(h.hoja->edtNIF, Qt::Key_Tab);
    QTRY_VERIFY(!h.hoja->edtNIF->hasFocus());
    QCOMPARE(h.hoja->edtNIF->text(), u"01234567L"_s);
    QVERIFY(h.texto(NombresControles::edtNIF).isEmpty());
    QCOMPARE(mensajes.mostrados().size(), 1);
}

void TstValidacionHoja::codigoPostal_data()
{
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("entrada");
    // The code must agree with the province: 28013 passes for 28, while 35001 fails. Four digits
    // or letters also fail. " 3500" is trimmed to four digits, so it fails for 35 too. With no
    // province chosen, nothing is compared; an empty code is simply obligatory.
    const QString incoherente = u"2121 Código postal incoherente con la provincia"_s;
    QTest::newRow("de la provincia") << u"28"_s << u"28013"_s << QString();
    QTest::newRow("de otra provincia") << u"28"_s << u"35001"_s << incoherente;
    QTest::newRow("cuatro cifras") << u"28"_s << u"2801"_s << incoherente;
    QTest::newRow("letras") << u"28"_s << u"ABCDE"_s << incoherente;
    QTest::newRow("con blancos") << u"35"_s << u" 3500"_s << incoherente;
    QTest::newRow("sin provincia") << QString() << u"35001"_s << QString();
    QTest::newRow("vacio") << u"28"_s << QString() << u"2120 Código postal obligatorio"_s;
}

void TstValidacionHoja::codigoPostal()
{
    QFETCH(QString, provincia);
    QFETCH(QString, codigo);
    QFETCH(QString, entrada);
    MensajesGuionados mensajes;
    HojaValidada h;
    QVERIFY(h.mostrar());
    frmHoja1::SeleccionarPorCodigo(h.hoja->cmbProvincia, provincia, false);
    h.hoja->edtCodigoPostal->setFocus();
    QTRY_VERIFY(h.hoja->edtCodigoPostal->hasFocus());
    // The text is set while the field has focus; it is checked only when Tab takes the focus away.
    h.hoja->edtCodigoPostal->setText(codigo);
    QTest::keyClick(h.hoja->edtCodigoPostal, Qt::Key_Tab);
    QTRY_VERIFY(!h.hoja->edtCodigoPostal->hasFocus());
    QCOMPARE(h.texto(NombresControles::edtCodigoPostal), entrada);
    QCOMPARE(h.hoja->edtCodigoPostal->text(), codigo.trimmed());
    // A postal-code problem never shows a box; it only files an entry.
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstValidacionHoja::provinciaErronea()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    QVERIFY(h.mostrar());
    QComboBox *provincia = h.hoja->cmbProvincia;
    provincia->setFocus();
    QTRY_VERIFY(provincia->hasFocus());
    // "ATLANTIDA" is not a name in the test's province list.
    provincia->setEditText(u"ATLANTIDA"_s);

    // A command's gate: refused, with the box, the focus staying.
    QVERIFY(!h.hoja->servicios().ValidarUltimoCampo());
    QCOMPARE(mensajes.textos(), QStringList{u"Provincia errónea"_s});
    QCOMPARE(mensajes.mostrados().constFirst().icono, Mensajes::Icono::Error);

    // Leaving it: the focus comes back and no later group runs.
    h.lista().AnotarError(ListaErrores::kQuitar, NombresControles::edtCodigoPostal, QString(), 0);
    // Moving the focus elsewhere runs the leave check; it shows the box a second time, then gives
    // the focus back to the province.
    h.hoja->edtFax->setFocus();
    QCOMPARE(mensajes.textos().count(u"Provincia errónea"_s), 2);
    QTRY_VERIFY(provincia->hasFocus());
    // Pending events are processed to confirm the focus stays on the province and no third box
    // arrives.
    QVERIFY(EventosPendientes::procesar());
    QVERIFY(provincia->hasFocus());
    QCOMPARE(mensajes.mostrados().size(), 2);
    QVERIFY(h.texto(NombresControles::edtCodigoPostal).isEmpty());
    bool cancelar = false;

    // Blanks around a known name are dropped and the province is accepted.
    provincia->setCurrentIndex(provincia->findData(28));
    provincia->setEditText(u" MADRID "_s);
    cancelar = false;
    // `-1` is passed as the slot for this header field; `cancelar` staying false means the field
    // was accepted.
    h.hoja->servicios().ValidarCampos(NombresControles::cmbProvincia, -1, cancelar);
    QVERIFY(!cancelar);
    QCOMPARE(provincia->currentText(), u"MADRID"_s);
    QVERIFY(h.texto(NombresControles::cmbProvincia).isEmpty());
    QCOMPARE(mensajes.mostrados().size(), 2);
}

void TstValidacionHoja::conListasDelPrograma()
{
    MensajesGuionados mensajes;
    // Built with the program's own lists, so there are over 50 provinces, along with their
    // municipalities and offices.
    HojaValidada h(true);
    QVERIFY(h.mostrar());
    QVERIFY(h.hoja->cmbProvincia->count() > 50);

    // A province typed in part is completed and brings its municipalities.
    h.hoja->cmbProvincia->setFocus();
    QTRY_VERIFY(h.hoja->cmbProvincia->hasFocus());
    // A name typed in part is completed to a single province with code 53; validating fills the
    // municipality list, so 53001 can be found in it.
    h.hoja->cmbProvincia->setEditText(u"VELMORA OR"_s);
    QVERIFY(h.hoja->servicios().ValidarUltimoCampo());
    QCOMPARE(frmHoja1::CodigoSeleccionado(h.hoja->cmbProvincia, false), u"53"_s);
    QVERIFY(h.texto(NombresControles::cmbProvincia).isEmpty());
    QVERIFY(h.hoja->cmbMunicipio->findData(53001) >= 0);

    // A municipality with its office derives the administration.
    h.hoja->cmbMunicipio->setFocus();
    QTRY_VERIFY(h.hoja->cmbMunicipio->hasFocus());
    frmHoja1::SeleccionarPorCodigo(h.hoja->cmbMunicipio, u"53001"_s, false);
    QVERIFY(h.hoja->servicios().ValidarUltimoCampo());
    // Choosing municipality 53001 fills the administration with office 53701, clearing both
    // entries.
    QCOMPARE(frmHoja1::CodigoSeleccionado(h.hoja->cmbAdministracion, false), u"53701"_s);
    QVERIFY(h.texto(NombresControles::cmbAdministracion).isEmpty());
    QVERIFY(h.texto(NombresControles::cmbMunicipio).isEmpty());

    // Fills the rest of the header and adds one good row, so the whole pass reports nothing.
    h.hoja->edtNIF->setText(u"12345678Z"_s);
    h.hoja->edtNombre->setText(u"COMBUSTIBLES DEL SUR SA"_s);
    frmHoja1::SeleccionarPorCodigo(h.hoja->cmbSigla, u"CL"_s, true);
    h.hoja->edtViaPublica->setText(u"MAYOR"_s);
    h.hoja->edtCodigoPostal->setText(u"53001"_s);
    h.cargarFilas({HojaValidada::fila(HojaValidada::nif(1), kPosicionValida)});
    h.validarTodo();
    QCOMPARE(h.lista().textos(), QStringList{ListaErrores::kTextoSinErrores});
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstValidacionHoja::filas_data()
{
    // Row columns, in order: a second row, the key its entry is filed under, the expected entry
    // text, and the N.I.F. stored afterwards.
    QTest::addColumn<ExemptDelivery>("fila");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("nifGuardado");

    // The second row takes `nif(2)` so that it never repeats the first row's `nif(1)`.
    const QString nif = HojaValidada::nif(2);
    // A wrong N.I.F. is still padded to nine characters, 123 becoming 000000123, both in the
    // stored row and in the field.
    QTest::newRow("nif erroneo se guarda con ceros")
        << HojaValidada::fila(u"123"_s, kPosicionValida) << u"edtNifAdquiriente#1"_s
        << u"3002011 Declaración exenta número 002, N.I.F. del Adquirente erróneo"_s << u"000000123"_s;
    QTest::newRow("nombre")
        << HojaValidada::fila(nif, kPosicionValida, QString()) << u"edtNomAdquiriente#1"_s
        << u"3002020 Declaración exenta número 002, Nombre del Adquirente obligatorio"_s << nif;
    QTest::newRow("sin posicion") << HojaValidada::fila(nif, QString()) << u"cmbPosEst#1"_s
                                  << u"3002030 Declaración exenta número 002,Posición estadística obligatorio"_s << nif;
    // The length must be 4, 6, 8 or 10; five fails.
    QTest::newRow("posicion de cinco")
        << HojaValidada::fila(nif, u"27101"_s) << u"cmbPosEst#1"_s
        << u"3002031 Declaración exenta número 002,La longitud de la posición estadística debe ser 4,6,8,10"_s << nif;
    QTest::newRow("posicion fuera de la tabla")
        << HojaValidada::fila(nif, u"99990000"_s) << u"cmbPosEst#1"_s
        << u"3002033 Posición estadística 002 erronea o no incluida en el régimen combustibles del ZURV"_s << nif;
    QTest::newRow("sin importe") << HojaValidada::fila(nif, kPosicionValida, u"CLIENTE"_s, QString())
                                 << u"edtImporte#1"_s
                                 << u"3002040 Declaración exenta número 002, Importe de la entrega obligatorio"_s << nif;
    QTest::newRow("importe de un billon")
        << HojaValidada::fila(nif, kPosicionValida, u"CLIENTE"_s, u"1000000000000"_s) << u"edtImporte#1"_s
        << u"3002041 Declaración exenta número 002, Importe de la entrega erróneo"_s << nif;
    QTest::newRow("importe con miles de un billon")
        << HojaValidada::fila(nif, kPosicionValida, u"CLIENTE"_s, u"1.000.000.000.000,00"_s) << u"edtImporte#1"_s
        << u"3002041 Declaración exenta número 002, Importe de la entrega erróneo"_s << nif;
    QTest::newRow("importe maximo")
        << HojaValidada::fila(nif, kPosicionValida, u"CLIENTE"_s, u"999.999.999.999,99"_s) << u"edtImporte#1"_s
        << QString() << nif;
}

void TstValidacionHoja::filas()
{
    QFETCH(ExemptDelivery, fila);
    QFETCH(QString, clave);
    QFETCH(QString, entrada);
    QFETCH(QString, nifGuardado);
    MensajesGuionados mensajes;
    HojaValidada h;
    h.rellenarCabecera();
    // The row under test is the second one, so it sits in slot 1 (keys ending #1) and has number
    // 002.
    h.cargarFilas({HojaValidada::fila(HojaValidada::nif(1), kPosicionValida), fila});
    h.validarTodo();
    QCOMPARE(h.texto(clave), entrada);
    // An empty expected entry means the list holds only the no-errors line.
    const QStringList esperadas = entrada.isEmpty() ? QStringList{ListaErrores::kTextoSinErrores} : QStringList{entrada};
    QCOMPARE(h.lista().textos(), esperadas);
    QCOMPARE(h.hoja->entregas().elemento(1).NifAdquiriente, nifGuardado);
    QCOMPARE(h.hoja->edtNifAdquiriente[1]->text(), nifGuardado);
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstValidacionHoja::primeraFilaQuitaElAviso()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    QVERIFY(h.mostrar());
    // A new sheet starts with the "at least one delivery" entry under the first slot's N.I.F.
    QVERIFY(!h.texto(u"edtNifAdquiriente#0"_s).isEmpty());
    QLineEdit *nif = h.hoja->edtNifAdquiriente[0];
    nif->setFocus();
    QTRY_VERIFY(nif->hasFocus());
    // Typing an N.I.F. into the first slot and leaving removes that entry. The new row is then
    // checked as a real row, so it gets the obligatory-name entry 3001020.
    QTest::keyClicks(nif, HojaValidada::nif(12345678));
    QTest::keyClick(nif, Qt::Key_Tab);
    QTRY_VERIFY(!nif->hasFocus());
    QCOMPARE(nif->text(), HojaValidada::nif(12345678));
    QVERIFY(h.texto(u"edtNifAdquiriente#0"_s).isEmpty());
    QCOMPARE(h.texto(u"edtNomAdquiriente#0"_s), u"3001020 Declaración exenta número 001, Nombre del Adquirente obligatorio"_s);
}

void TstValidacionHoja::filaVaciadaPierdeSusEntradas()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    QVERIFY(h.mostrar());
    h.rellenarCabecera();
    h.cargarFilas({HojaValidada::fila(HojaValidada::nif(1), kPosicionValida),
                   HojaValidada::fila(HojaValidada::nif(2), u"123"_s, QString(), QString())});
    h.validarTodo();
    for (const QString &clave : {u"edtNomAdquiriente#1"_s, u"cmbPosEst#1"_s, u"edtImporte#1"_s})
        QVERIFY2(!h.texto(clave).isEmpty(), qPrintable(clave));

    // Erasing the N.I.F. deletes the row after asking; its entries go with it.
    mensajes.responder(Mensajes::Respuesta::Si);
    QLineEdit *nif = h.hoja->edtNifAdquiriente[1];
    nif->setFocus();
    QTRY_VERIFY(nif->hasFocus());
    nif->clear();
    // Two elements means one real row plus the trailing empty one; the deleted row's three entries
    // are gone with it.
    QCOMPARE(h.hoja->entregas().iNumElementos(), 2);
    QCOMPARE(h.lista().textos(), QStringList{ListaErrores::kTextoSinErrores});
}

void TstValidacionHoja::duplicados()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    h.rellenarCabecera();
    const QString a = HojaValidada::nif(1);
    const QString b = HojaValidada::nif(2);
    // Rows 3 and 5 repeat row 1 (a with the first position) and row 6 repeats row 2; row 4 differs
    // in position. Each entry names the earliest matching row.
    h.cargarFilas({HojaValidada::fila(a, kPosicionValida), HojaValidada::fila(b, kPosicionValida),
                   HojaValidada::fila(a, kPosicionValida), HojaValidada::fila(a, kOtraPosicionValida),
                   HojaValidada::fila(a, kPosicionValida), HojaValidada::fila(b, kPosicionValida)});
    h.validarTodo();
    const QString mismos = u" tiene los mismos valores de Nif y Posición Estadística que la "_s;
    QCOMPARE(h.lista().textos(), QStringList({u"3003012 Declaración exenta 003"_s + mismos + u"001"_s,
                                              u"3005012 Declaración exenta 005"_s + mismos + u"001"_s,
                                              u"3006012 Declaración exenta 006"_s + mismos + u"002"_s}));
    // Slot 4 holds row 5, and its entry carries the error icon.
    QCOMPARE(ListaErrores::imagenDe(h.lista().indice(u"edtNifAdquiriente#4"_s)), IconosErrores::kError);

    // Leaving a field of a visible row checks the seven slots, each against
    // every earlier row.
    h.hoja->entregas().elemento(0).PosEst = kOtraPosicionValida;
    bool cancelar = false;
    // Runs the leave check for the position field of slot 0, which rechecks the visible slots.
    h.hoja->servicios().ValidarCampos(NombresControles::cmbPosEst, 0, cancelar);
    QCOMPARE(h.texto(u"edtNifAdquiriente#3"_s), u"3004012 Declaración exenta 004"_s + mismos + u"001"_s);
    QCOMPARE(h.texto(u"edtNifAdquiriente#4"_s), u"3005012 Declaración exenta 005"_s + mismos + u"003"_s);
    QVERIFY(h.texto(u"edtNifAdquiriente#2"_s).isEmpty());
}

void TstValidacionHoja::errorEnCarga()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    // Invalid values are put straight into the record, bypassing the fields, and then moved to the
    // screen, which runs the load check.
    h.hoja->cabecera().NIF = u"1234/678Z"_s;
    h.hoja->cabecera().JustifComp = u"738*"_s;
    h.hoja->marcarModificado();
    h.hoja->MoverRegistroAPantalla();
    // The load check's list, in FieldCode order, as it ends it.
    const QString crlf = u"\r\n"_s;
    // One box lists the fields that could not be loaded, separated by commas and ended with a full
    // stop, framed by CR LF pairs.
    QCOMPARE(mensajes.textos(),
             QStringList{u"Se ha producido un error al leer los datos de la declaración seleccionada."_s + crlf + crlf +
                         u"Los datos que se relacionan a continuación no se han podido cargar y deberán "
                         u"cumplimentarse de nuevo:"_s +
                         crlf + crlf + crlf + u"Nº de Justificante, N.I.F.."_s + crlf + crlf});
    QCOMPARE(mensajes.mostrados().constFirst().icono, Mensajes::Icono::Error);
    QCOMPARE(mensajes.mostrados().constFirst().titulo, u"Zedidi 738"_s);
    // After loading, the sheet is no longer marked modified, even though it was marked just
    // before.
    QVERIFY(!h.hoja->modificado());

    // Nothing to report, nothing shown.
    mensajes.olvidar();
    h.validacion->PresentacionErrorEnCarga(QString());
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstValidacionHoja::filasPorEncimaDe999()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    h.rellenarCabecera();
    QList<ExemptDelivery> filas;
    // 1234 rows with distinct N.I.F.s, so none are duplicates.
    for (int i = 1; i <= 1234; ++i)
        filas << HojaValidada::fila(HojaValidada::nif(i), kPosicionValida);
    // Indices 199 and 1233 are rows 200 and 1234; each gets a five-character position.
    filas[199].PosEst = u"27101"_s;
    filas[1233].PosEst = u"27101"_s;
    h.cargarFilas(filas);
    h.validarTodo();
    const QString largo = u",La longitud de la posición estadística debe ser 4,6,8,10"_s;
    // The row number in full, and the later row listed later.
    QCOMPARE(h.lista().textos(), QStringList({u"3200031 Declaración exenta número 200"_s + largo,
                                              u"31234031 Declaración exenta número 1234"_s + largo}));
    // Row numbers are padded to at least three digits: 7 gives 007, while 1234 above is written in
    // full, giving the code 31234031.
    QCOMPARE(ValidacionEntregas::numeroFila(7), u"007"_s);
}

// `QTEST_MAIN` builds the application and runs every private slot. The `.moc` include is needed
// because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_MAIN(TstValidacionHoja)
#include "tst_validacionhoja.moc"
