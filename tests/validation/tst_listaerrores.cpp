/*
 * GUI tests of ListaErrores, the error list that the sheet's validation fills and that
 * HojaValidada shows in a tree beside the sheet. They cover how a code and a row become the shown
 * number and the sort order, the no-errors mark, and one entry per key with replacement. They also
 * cover order by form position, the box an entry can raise, the drawn icons, moving to a field by
 * click or Return, and the check run when the list gets focus. A randomised run is watched by
 * QAbstractItemModelTester. MensajesGuionados answers and records every box, so most tests also
 * assert that none appeared.
 */
#include "base/NombresControles.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/validation/HojaValidada.h"
#include "validation/IconosErrores.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QRandomGenerator>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstListaErrores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void codigoMostrado_data();
    void codigoMostrado();
    void entradaSinErrores();
    void mismaClaveDosVeces();
    void ordenDelFormulario();
    void cuadroDelMensaje();
    void iconosDibujados();
    void clicEnLaFila12();
    void intro_data();
    void intro();
    void alEnfocarValidaElUltimoCampo();
    void modeloAlDia_data();
    void modeloAlDia();

private:
    // Made once in initTestCase and kept for the whole run; initTestCase fails if it is not valid.
    std::unique_ptr<CarpetaDePrueba> m_carpeta;
};

void TstListaErrores::initTestCase()
{
    m_carpeta = std::make_unique<CarpetaDePrueba>();
    QVERIFY(m_carpeta->valida());
}

// For a row above zero, the shown code puts the row, padded to three digits, between the code's
// leading digit and its last three digits. So 3011 at row 5 gives 3005011, 10 at row 7 gives
// 0007010, and 12345 at row 3 gives 1003345. With row 0 or below, the code stands alone, padded to
// four digits.
void TstListaErrores::codigoMostrado_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("texto");
    QTest::newRow("cabecera") << 10 << 0 << u"0010"_s;
    QTest::newRow("fila 5") << 3011 << 5 << u"3005011"_s;
    QTest::newRow("fila 12") << 3040 << 12 << u"3012040"_s;
    QTest::newRow("fila 1000") << 3011 << 1000 << u"31000011"_s;
    QTest::newRow("ultima fila") << 3999 << 32766 << u"332766999"_s;
    QTest::newRow("codigo de dos cifras en una fila") << 10 << 7 << u"0007010"_s;
    QTest::newRow("codigo de cinco cifras") << 12345 << 3 << u"1003345"_s;
    QTest::newRow("fila negativa") << 3011 << -1 << u"3011"_s;
}

void TstListaErrores::codigoMostrado()
{
    QFETCH(int, codigo);
    QFETCH(int, fila);
    QFETCH(QString, texto);
    QCOMPARE(ListaErrores::codigoMostrado(codigo, fila), texto);
    // The sort key is the same digits read as a number, so row 1000 sorts after row 200 because
    // its number has one more digit.
    QCOMPARE(ListaErrores::ordenMostrado(codigo, fila), texto.toLongLong());
}

void TstListaErrores::entradaSinErrores()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    QVERIFY(h.mostrar());
    h.hoja->edtNombre->setFocus();
    QTRY_VERIFY(h.hoja->edtNombre->hasFocus());
    ListaErrores &l = h.lista();
    // Emptying leaves the tree with no rows at all, not even the no-errors mark.
    l.VaciarListaErrores();
    QCOMPARE(h.arbol->model()->rowCount(), 0);

    // Removing from an empty list brings the mark; a fault takes it away.
    QCOMPARE(l.AnotarError(ListaErrores::kQuitar, NombresControles::edtNombre, QString(), 0), -1);
    QCOMPARE(l.textos(), QStringList{ListaErrores::kTextoSinErrores});
    QCOMPARE(ListaErrores::imagenDe(l.indice(ListaErrores::kClaveSinErrores)), IconosErrores::kSinErrores);
    l.AnotarError(ListaErrores::kError, NombresControles::edtNombre, u"Apellidos y nombre / Razón social obligatorio"_s,
                  2020);
    QCOMPARE(l.textos(), QStringList{u"2020 Apellidos y nombre / Razón social obligatorio"_s});
    l.AnotarError(ListaErrores::kQuitar, NombresControles::edtNombre, QString(), 0);
    QCOMPARE(l.textos(), QStringList{ListaErrores::kTextoSinErrores});

    // Clicking the mark leads nowhere.
    l.irAlCampo(h.arbol->model()->index(0, 0));
    // Focus stays in the name field, and no box is shown.
    QVERIFY(h.hoja->edtNombre->hasFocus());
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstListaErrores::mismaClaveDosVeces()
{
    HojaValidada h;
    ListaErrores &l = h.lista();
    l.VaciarListaErrores();
    l.AnotarError(ListaErrores::kError, NombresControles::edtEjercicio, u"Ejercicio obligatorio"_s, 1010);
    // A second entry under the same key replaces the first rather than adding a row. Its kind sets
    // the icon and the hayAvisos and hayErrores answers, both ways.
    l.AnotarError(ListaErrores::kAviso, NombresControles::edtEjercicio, u"otro"_s, 1012);
    QCOMPARE(l.textos(), QStringList{u"1012 otro"_s});
    QCOMPARE(ListaErrores::imagenDe(l.indice(NombresControles::edtEjercicio)), IconosErrores::kAviso);
    QVERIFY(l.hayAvisos());
    QVERIFY(!l.hayErrores());
    l.AnotarError(ListaErrores::kError, NombresControles::edtEjercicio, u"Ejercicio obligatorio"_s, 1010);
    QCOMPARE(l.textos(), QStringList{u"1010 Ejercicio obligatorio"_s});
    QVERIFY(l.hayErrores());
    QVERIFY(!l.hayAvisos());
}

void TstListaErrores::ordenDelFormulario()
{
    HojaValidada h;
    ListaErrores &l = h.lista();
    l.VaciarListaErrores();
    // The last argument is the row number, which is the key's index after # plus one; header keys
    // leave it at 0.
    l.AnotarError(ListaErrores::kError, u"edtImporte#1000"_s, u"f"_s, 3040, -1, 1001);
    l.AnotarError(ListaErrores::kError, u"edtImporte#4"_s, u"d"_s, 3040, -1, 5);
    l.AnotarError(ListaErrores::kError, NombresControles::edtNIF, u"b"_s, 2011);
    l.AnotarError(ListaErrores::kError, u"cmbPosEst#4"_s, u"c"_s, 3031, -1, 5);
    l.AnotarError(ListaErrores::kError, NombresControles::cmbAdministracion, u"a"_s, 10);
    l.AnotarError(ListaErrores::kError, u"edtNifAdquiriente#199"_s, u"e"_s, 3011, -1, 200);
    QCOMPARE(l.textos(), QStringList({u"0010 a"_s, u"2011 b"_s, u"3005031 c"_s, u"3005040 d"_s, u"3200011 e"_s,
                                      u"31001040 f"_s}));
    // An entry whose code changes moves to its new place.
    l.AnotarError(ListaErrores::kError, NombresControles::edtNIF, u"g"_s, 3999, -1, 1);
    QCOMPARE(l.textos().indexOf(u"3001999 g"_s), 1);
    QCOMPARE(l.textos().size(), 6);
}

void TstListaErrores::cuadroDelMensaje()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    // kEstiloCritico also raises a box with the error icon and an Accept button. No answer is
    // queued, so the presenter takes the default and the call returns kRespuestaAceptar.
    const int respuesta =
        h.lista().AnotarError(ListaErrores::kError, NombresControles::edtNIF, u"N.I.F. erróneo"_s, 2011,
                              ListaErrores::kEstiloCritico);
    QCOMPARE(respuesta, ListaErrores::kRespuestaAceptar);
    QCOMPARE(mensajes.textos(), QStringList{u"N.I.F. erróneo"_s});
    QCOMPARE(mensajes.mostrados().constFirst().icono, Mensajes::Icono::Error);
    QCOMPARE(mensajes.mostrados().constFirst().botones, Mensajes::Botones::Aceptar);

    // The queued No comes back as kRespuestaNo, and style 4 + 32 shows the question icon.
    mensajes.responder(Mensajes::Respuesta::No);
    QCOMPARE(h.lista().AnotarError(ListaErrores::kAviso, NombresControles::edtNIF, u"¿Seguir?"_s, 2011, 4 + 32),
             ListaErrores::kRespuestaNo);
    QCOMPARE(mensajes.mostrados().constLast().icono, Mensajes::Icono::Pregunta);
}

void TstListaErrores::iconosDibujados()
{
    for (int imagen : {IconosErrores::kSinErrores, IconosErrores::kError, IconosErrores::kAviso}) {
        const QImage dibujo = IconosErrores::icono(imagen).pixmap(16, 16).toImage();
        QVERIFY(!dibujo.isNull());
        // Not a blank square: the centre carries the mark's colour.
        QVERIFY(qAlpha(dibujo.pixel(8, 10)) > 0);
    }
    // An image number outside the three kinds, 4 here, gives a null icon.
    QVERIFY(IconosErrores::icono(4).isNull());
}

// Fifteen valid rows with the twelfth name left empty. After a full check, clicking that row's
// entry must show the row among the visible slots and put focus in its name field, with no box.
void TstListaErrores::clicEnLaFila12()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    h.rellenarCabecera();
    QList<ExemptDelivery> filas;
    for (int i = 1; i <= 15; ++i)
        filas << HojaValidada::fila(HojaValidada::nif(i), kPosicionValida);
    // Index 11 is the twelfth row: keys use this 0-based index, while the shown code and text say
    // 012.
    filas[11].NomAdquiriente.clear();
    h.cargarFilas(filas);
    h.validarTodo();
    QVERIFY(h.mostrar());
    // The sheet starts at the first row, so the click itself must move to row 11 if that row lies
    // beyond the visible slots.
    QCOMPARE(h.hoja->entregas().iPrimeraFila(), 0);

    const QModelIndex entrada = h.lista().indice(u"edtNomAdquiriente#11"_s);
    QVERIFY(entrada.isValid());
    QCOMPARE(entrada.data().toString(), u"3012020 Declaración exenta número 012, Nombre del Adquirente obligatorio"_s);
    const QRect sitio = h.arbol->visualRect(entrada);
    QTest::mouseClick(h.arbol->viewport(), Qt::LeftButton, {}, sitio.center());

    VectorEntregas &v = h.hoja->entregas();
    QVERIFY(v.iPrimeraFila() <= 11 && 11 < v.iPrimeraFila() + frmHoja1::kSlots);
    // The slot is the row's place among the visible controls; its label and NIF confirm that the
    // slot shows row 12.
    const int slot = 11 - v.iPrimeraFila();
    QLineEdit *campo = h.hoja->edtNomAdquiriente[size_t(slot)];
    QTRY_VERIFY(campo->hasFocus());
    QCOMPARE(h.hoja->lblIndiceElemento[size_t(slot)]->text(), u"12"_s);
    QCOMPARE(h.hoja->edtNifAdquiriente[size_t(slot)]->text(), HojaValidada::nif(12));
    // The scroll bar must agree with the first row shown.
    QCOMPARE(h.hoja->scbListaElementos->value(), v.iPrimeraFila());
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstListaErrores::intro_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("bloqueado");
    QTest::addColumn<bool>("llega");
    QTest::newRow("campo de cabecera") << NombresControles::edtNombre << false << true;
    QTest::newRow("casilla") << NombresControles::chkSustitutiva << false << true;
    QTest::newRow("administracion bloqueada") << NombresControles::cmbAdministracion << true << false;
    // No rows are loaded, so the name field of slot 0 is expected disabled, and Return must leave
    // focus in the tree.
    QTest::newRow("fila deshabilitada") << u"edtNomAdquiriente#0"_s << false << false;
}

void TstListaErrores::intro()
{
    QFETCH(QString, clave);
    QFETCH(bool, bloqueado);
    QFETCH(bool, llega);
    MensajesGuionados mensajes;
    HojaValidada h;
    QVERIFY(h.mostrar());
    if (bloqueado)
        h.hoja->cmbAdministracion->lineEdit()->setReadOnly(true);
    h.lista().VaciarListaErrores();
    // Row keys get row 1, which is their index 0 plus one; header keys get 0.
    h.lista().AnotarError(ListaErrores::kError, clave, u"falta"_s, 2020, -1, clave.contains(u'#') ? 1 : 0);
    h.arbol->setCurrentIndex(h.arbol->model()->index(0, 0));
    h.arbol->setFocus();
    QTRY_VERIFY(h.arbol->hasFocus());
    QTest::keyClick(h.arbol, Qt::Key_Return);

    const int almohadilla = int(clave.indexOf(u'#'));
    // Row keys name their control by the part before # and slot 0; header keys name it whole.
    QWidget *destino = almohadilla < 0 ? h.hoja->control(clave) : h.hoja->control(clave.left(almohadilla), 0);
    QVERIFY(destino);
    if (llega) {
        QTRY_VERIFY(destino->hasFocus());
    } else {
        // Pending events are processed first, so that a late focus change would be caught before
        // the tree is checked.
        QVERIFY(EventosPendientes::procesar());
        QVERIFY(h.arbol->hasFocus());
    }
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstListaErrores::alEnfocarValidaElUltimoCampo()
{
    MensajesGuionados mensajes;
    HojaValidada h;
    QVERIFY(h.mostrar());
    // A wrong N.I.F. left for the list: one box, from leaving the field.
    h.hoja->edtNIF->setFocus();
    QTRY_VERIFY(h.hoja->edtNIF->hasFocus());
    h.hoja->edtNIF->setText(u"12345678A"_s);
    h.arbol->setFocus();
    QTRY_VERIFY(h.arbol->hasFocus());
    QCOMPARE(mensajes.textos(), QStringList{u"N.I.F. erróneo"_s});
    QCOMPARE(h.texto(NombresControles::edtNIF), u"2011 N.I.F. erróneo"_s);

    // Coming back to the list later checks the field the sheet last had.
    h.hoja->edtNIF->setText(u"12345678Z"_s);
    // Focus leaves the tree and returns without passing through the sheet, so the check on arrival
    // has only the NIF field to go on.
    h.arbol->clearFocus();
    QVERIFY(EventosPendientes::procesar());
    h.arbol->setFocus();
    QTRY_VERIFY(h.arbol->hasFocus());
    // The corrected NIF removes its entry once focus is back; QTRY_VERIFY waits for that change to
    // arrive.
    QTRY_VERIFY(h.texto(NombresControles::edtNIF).isEmpty());
    // Still one box in all, so the check on return raises none.
    QCOMPARE(mensajes.mostrados().size(), 1);
}

void TstListaErrores::modeloAlDia_data()
{
    // Each row gives a seed and a number of steps, so a failing sequence repeats exactly.
    QTest::addColumn<quint32>("semilla");
    QTest::addColumn<int>("pasos");
    QTest::newRow("pocas claves") << 11u << 400;
    QTest::newRow("otra siembra") << 12u << 400;
    QTest::newRow("muchos pasos") << 13u << 1500;
}

// Entries filed, changed, moved and removed one by one and in whole passes:
// the model tells the tree every change as Qt's tester demands, and the tree
// shows exactly the entries there are, in the order of their codes.
void TstListaErrores::modeloAlDia()
{
    QFETCH(quint32, semilla);
    QFETCH(int, pasos);
    MensajesGuionados mensajes;
    // Not shown: no focus change checks a field and files entries of its own.
    HojaValidada h;
    ListaErrores &l = h.lista();
    l.VaciarListaErrores();
    QAbstractItemModelTester probador(h.arbol->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QRandomGenerator azar(semilla);
    // Header keys, two fields of slot 3, and row keys as far as index 1000, whose shown code has
    // one digit more, so entries move across code lengths.
    const QStringList claves = {NombresControles::edtNIF, NombresControles::edtNombre, u"edtImporte#0"_s,
                                u"edtImporte#3"_s,
                                u"cmbPosEst#3"_s, u"edtNifAdquiriente#12"_s, u"edtNifAdquiriente#1000"_s};
    // Few codes and texts, so that equal codes and equal texts meet often.
    const QList<int> codigos = {10, 2011, 3011, 3040};
    const QStringList textos = {u"a"_s, u"b"_s};
    const auto anotarAlAzar = [&](const QString &clave) {
        const int tipo = azar.bounded(2) ? ListaErrores::kError : ListaErrores::kAviso;
        // bounded(3) gives row 0, 1 or 2 for row keys; header keys always get 0.
        const int fila = clave.contains(u'#') ? int(azar.bounded(3)) : 0;
        l.AnotarError(tipo, clave, textos.at(int(azar.bounded(textos.size()))),
                      codigos.at(int(azar.bounded(codigos.size()))), ListaErrores::kSinCuadro, fila);
    };

    for (int paso = 0; paso < pasos; ++paso) {
        const QString clave = claves.at(int(azar.bounded(claves.size())));
        // A value of 0 (one draw in 20) runs a whole pass over every key; 1 to 8 removes one key;
        // 9 to 19 files an entry under one key.
        const quint32 que = azar.bounded(20);
        if (que == 0) {
            // The pasada lasts until the closing brace, so the model is checked only after the
            // whole pass has ended.
            const ListaErrores::Pasada pasada(&l);
            for (const QString &c : claves) {
                if (azar.bounded(2))
                    anotarAlAzar(c);
                else
                    l.AnotarError(ListaErrores::kQuitar, c, QString(), 0);
            }
        } else if (que < 9) {
            l.AnotarError(ListaErrores::kQuitar, clave, QString(), 0);
        } else {
            anotarAlAzar(clave);
        }

        // Expected rows are the text of every key that has an entry, or only the no-errors mark
        // when no key has one.
        QStringList esperados;
        for (const QString &c : claves) {
            if (!l.texto(c).isEmpty())
                esperados << l.texto(c);
        }
        if (esperados.isEmpty())
            esperados << ListaErrores::kTextoSinErrores;
        QStringList vistos;
        qint64 ordenAnterior = std::numeric_limits<qint64>::min();
        QString textoAnterior;
        const QAbstractItemModel *modelo = h.arbol->model();
        for (int i = 0; i < modelo->rowCount(); ++i) {
            const QModelIndex e = modelo->index(i, 0);
            const qint64 orden = e.data(ListaErrores::kRolOrden).toLongLong();
            const QString texto = e.data().toString();
            // Rows must rise by kRolOrden, and rows with equal order must rise by text.
            QVERIFY2(orden > ordenAnterior || (orden == ordenAnterior && texto >= textoAnterior),
                     qPrintable(texto));
            // Each row's key must lead back to that same row, and its icon must match the image
            // the list reports for the key.
            QCOMPARE(l.indice(e.data(ListaErrores::kRolClave).toString()), e);
            QCOMPARE(ListaErrores::imagenDe(e), l.imagen(e.data(ListaErrores::kRolClave).toString()));
            ordenAnterior = orden;
            textoAnterior = texto;
            vistos << texto;
        }
        // Both sides are sorted, so only the sets of texts are compared here; the order was
        // checked above.
        vistos.sort();
        esperados.sort();
        QCOMPARE(vistos, esperados);
        QCOMPARE(l.textos().size(), modelo->rowCount());
    }
    // None of the steps may raise a box.
    QVERIFY(mensajes.mostrados().isEmpty());
}

QTEST_MAIN(TstListaErrores)
#include "tst_listaerrores.moc"
