/*
 * Exercises frmHoja1, the declaration form, directly: control placement given in twips, reset
 * through NuevaDeclaracion, and the header round trip between screen and DeclarationHeader's
 * fixed-width text. It also covers combo selection by code, the save prompt, NIF zero padding and
 * the warnings raised by Cargar. MensajesGuionados scripts the answers and records each message
 * shown while it exists, and fijarGuardado replaces the saving step with a counting lambda. One
 * case fixes Reloj, and cleanup, which Qt Test runs after every test function, releases it so a
 * fixed clock cannot leak into later cases.
 */
#include "base/NombresControles.h"
#include "base/Reloj.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/Twips.h"
#include "sheet/frmHoja1.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QtTest>

namespace {

// Fills the combos with item data that the header stores as codes. The administration's 53701
// comes back as "53701", and the province data 3 and 53 are what SeleccionarPorCodigo matches. The
// sigla items hold numeric data that the alphabetic lookup matches against two-letter codes, as
// the CL and AV cases show.
void llenarListas(frmHoja1 &hoja)
{
    hoja.cmbAdministracion->addItem(QStringLiteral("VELMORA NORTE"), 53701);
    hoja.cmbSigla->addItem(QStringLiteral("CALLE"), 67 * 256 + 76);
    hoja.cmbSigla->addItem(QStringLiteral("AVENIDA"), 65 * 256 + 86);
    hoja.cmbProvincia->addItem(QStringLiteral("ALICANTE"), 3);
    hoja.cmbProvincia->addItem(QStringLiteral("VELMORA ORIENTAL"), 53);
    hoja.cmbMunicipio->addItem(QStringLiteral("PUERTO ALTO"), 53001);
}

} // namespace

class TstHoja : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void camposEnSuSitio_data();
    void camposEnSuSitio();
    void nuevaDeclaracionVacia();
    void cabeceraIdaYVuelta();
    void ambasCasillasVuelvenComoSustitutiva();
    void seleccionarPorCodigo_data();
    void seleccionarPorCodigo();
    void guardarCambios_data();
    void guardarCambios();
    void nuevaCanceladaNoTocaNada();
    void nifSeCompletaConCeros_data();
    void nifSeCompletaConCeros();
    void avisosAlCargar_data();
    void avisosAlCargar();
};

void TstHoja::cleanup()
{
    // Runs after each test function, whether or not it passed, so the clock fixed by
    // avisosAlCargar is released before the next case.
    Reloj::soltar();
}

void TstHoja::camposEnSuSitio_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("administracion") << NombresControles::cmbAdministracion << -1 << QRect(105, 1620, 2535, 345);
    QTest::newRow("ejercicio") << NombresControles::edtEjercicio << -1 << QRect(1695, 2520, 1170, 330);
    QTest::newRow("justificante") << NombresControles::edtJustifComp << -1 << QRect(3930, 4215, 1485, 330);
    QTest::newRow("nif") << NombresControles::edtNIF << -1 << QRect(120, 5565, 1215, 345);
    QTest::newRow("nombre") << NombresControles::edtNombre << -1 << QRect(1380, 5565, 9975, 345);
    QTest::newRow("via") << NombresControles::edtViaPublica << -1 << QRect(1740, 6165, 5295, 345);
    QTest::newRow("municipio") << NombresControles::cmbMunicipio << -1 << QRect(3360, 6765, 5040, 345);
    QTest::newRow("fax") << NombresControles::edtFax << -1 << QRect(9600, 6765, 1755, 345);
    QTest::newRow("nif fila 0") << NombresControles::edtNifAdquiriente << 0 << QRect(1560, 7905, 1215, 345);
    // Row slots are 900 twips apart. Slot 6's amount sits 6 × 900 = 5400 below slot 0's, and slot
    // 3's combo sits 2700 below.
    QTest::newRow("importe fila 6") << NombresControles::edtImporte << 6 << QRect(9150, 8325 + 5400, 2000, 345);
    QTest::newRow("posicion fila 3") << NombresControles::cmbPosEst << 3 << QRect(7100, 8325 + 2700, 1900, 330);
    QTest::newRow("barra de filas") << NombresControles::scbListaElementos << -1 << QRect(11190, 7875, 255, 6255);
}

void TstHoja::camposEnSuSitio()
{
    QFETCH(QString, nombre);
    QFETCH(int, indice);
    QFETCH(QRect, twips);
    frmHoja1 hoja;
    // control takes a name and, for row fields, a slot number. -1 is passed for header controls.
    QWidget *w = hoja.control(nombre, indice);
    QVERIFY(w);
    // Expected positions are converted from twips to pixels with Twips, like the form's 11700 ×
    // 15000 twip size.
    QCOMPARE(w->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(hoja.size(), QSize(Twips::px(11700), Twips::px(15000)));
}

void TstHoja::nuevaDeclaracionVacia()
{
    frmHoja1 hoja;
    llenarListas(hoja);
    hoja.edtNombre->setText(QStringLiteral("ALGO"));
    hoja.edtNumeroJustificante->setText(QStringLiteral("7380212345674"));
    hoja.edtIdDeclaracion->setText(QStringLiteral("7"));
    // With the sheet unmodified no save prompt appears, so NuevaDeclaracion goes ahead and returns
    // true.
    QVERIFY(hoja.NuevaDeclaracion());
    QCOMPARE(hoja.edtEjercicio->text(), QStringLiteral("2020"));
    QCOMPARE(hoja.edtNombre->text(), QString());
    QCOMPARE(hoja.edtNumeroJustificante->text(), QString());
    // The identifier resets to "0" and lists lose their selection. The sheet is not modified, and
    // the grid holds only the trailing row, so the bar's maximum is 0.
    QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("0"));
    QCOMPARE(hoja.cmbProvincia->currentIndex(), -1);
    QVERIFY(!hoja.modificado());
    QVERIFY(hoja.edtNifAdquiriente[0]->isEnabled());
    QVERIFY(!hoja.edtNomAdquiriente[0]->isEnabled());
    QVERIFY(!hoja.edtNifAdquiriente[1]->isEnabled());
    QCOMPARE(hoja.lblIndiceElemento[0]->text(), QStringLiteral("1"));
    QCOMPARE(hoja.scbListaElementos->maximum(), 0);
}

void TstHoja::cabeceraIdaYVuelta()
{
    frmHoja1 hoja;
    llenarListas(hoja);
    hoja.NuevaDeclaracion();
    // Every header control gets a value, so that each header field has something to carry through
    // the round trip.
    hoja.chkComplementaria->setChecked(true);
    hoja.edtJustifComp->setText(QStringLiteral("7380212345674"));
    hoja.cmbAdministracion->setCurrentIndex(0);
    hoja.edtNIF->setText(QStringLiteral("B12345674"));
    hoja.edtNombre->setText(QStringLiteral("ÑANDU ÁLVAREZ"));
    hoja.cmbSigla->setCurrentIndex(1);
    hoja.edtViaPublica->setText(QStringLiteral("MAYOR"));
    hoja.edtNumero->setText(QStringLiteral("12"));
    hoja.edtEscalera->setText(QStringLiteral("A"));
    hoja.edtPiso->setText(QStringLiteral("3"));
    hoja.edtPuerta->setText(QStringLiteral("IZDA"));
    hoja.edtTelefono->setText(QStringLiteral("928000000"));
    hoja.cmbProvincia->setCurrentIndex(1);
    hoja.cmbMunicipio->setCurrentIndex(0);
    hoja.edtCodigoPostal->setText(QStringLiteral("53001"));
    hoja.edtFax->setText(QStringLiteral("928000001"));
    hoja.edtNumeroJustificante->setText(QStringLiteral("7380212345674"));
    hoja.edtFechaImpresion->setText(QStringLiteral("02/03/2021"));

    DeclarationHeader h;
    // MoverPantallaARegistro copies the screen into the header and stores combos by their item
    // code rather than their text.
    hoja.MoverPantallaARegistro(h);
    const QString texto = h.texto();
    QCOMPARE(texto.left(18), QStringLiteral(" 7384.5.0   202010"));
    QCOMPARE(h.CodigoAdministracion, QStringLiteral("53701"));
    QCOMPARE(h.Sigla, QStringLiteral("AV"));
    QCOMPARE(h.Provincia, QStringLiteral("53"));
    QCOMPARE(h.Municipio, QStringLiteral("53001"));

    frmHoja1 otra;
    llenarListas(otra);
    // A second form with the same lists is loaded from the text alone. Writing it back must
    // reproduce the text exactly, so no field may be lost or reshaped on the way.
    otra.cabecera() = DeclarationHeader::desdeTexto(texto);
    otra.MoverRegistroAPantalla();
    DeclarationHeader vuelta;
    otra.MoverPantallaARegistro(vuelta);
    QCOMPARE(vuelta.texto(), texto);
    QCOMPARE(otra.cmbSigla->currentText(), QStringLiteral("AVENIDA"));
}

void TstHoja::ambasCasillasVuelvenComoSustitutiva()
{
    frmHoja1 hoja;
    DeclarationHeader h;
    // Both flags set at once load as a substitute declaration only. The complementary box stays
    // clear and is written back as "0".
    h.Complementaria = QStringLiteral("1");
    h.Sustitutiva = QStringLiteral("1");
    hoja.cabecera() = h;
    hoja.MoverRegistroAPantalla();
    QVERIFY(!hoja.chkComplementaria->isChecked());
    QVERIFY(hoja.chkSustitutiva->isChecked());
    DeclarationHeader vuelta;
    hoja.MoverPantallaARegistro(vuelta);
    QCOMPARE(vuelta.Complementaria, QStringLiteral("0"));
    QCOMPARE(vuelta.Sustitutiva, QStringLiteral("1"));
}

void TstHoja::seleccionarPorCodigo_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("alfabetico");
    QTest::addColumn<QString>("texto");
    QTest::newRow("5 con cero delante no casa") << NombresControles::cmbProvincia << "05" << false << "";
    QTest::newRow("3 casa") << NombresControles::cmbProvincia << "3" << false << "ALICANTE";
    QTest::newRow("53 casa") << NombresControles::cmbProvincia << "53" << false << "VELMORA ORIENTAL";
    QTest::newRow("sin codigo") << NombresControles::cmbProvincia << "" << false << "";
    QTest::newRow("sigla CL") << NombresControles::cmbSigla << "CL" << true << "CALLE";
    QTest::newRow("sigla en minusculas no casa") << NombresControles::cmbSigla << "cl" << true << "";
}

void TstHoja::seleccionarPorCodigo()
{
    QFETCH(QString, combo);
    QFETCH(QString, codigo);
    QFETCH(bool, alfabetico);
    QFETCH(QString, texto);
    frmHoja1 hoja;
    llenarListas(hoja);
    auto *c = qobject_cast<QComboBox *>(hoja.control(combo));
    // An item is selected first, so a failed lookup must clear the selection rather than keep it.
    c->setCurrentIndex(0);
    frmHoja1::SeleccionarPorCodigo(c, codigo, alfabetico);
    QCOMPARE(c->currentText(), texto);
    // CodigoSeleccionado returns the code used to select, or an empty string when nothing is
    // selected. The sigla lookup does not ignore case, so "cl" finds nothing.
    QCOMPARE(frmHoja1::CodigoSeleccionado(c, alfabetico), texto.isEmpty() ? QString() : codigo);
}

void TstHoja::guardarCambios_data()
{
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("guardadoBien");
    QTest::addColumn<bool>("sigue");
    QTest::addColumn<int>("guardados");
    QTest::newRow("si, guarda") << int(Mensajes::Respuesta::Si) << true << true << 1;
    QTest::newRow("si, falla al guardar") << int(Mensajes::Respuesta::Si) << false << false << 1;
    QTest::newRow("no") << int(Mensajes::Respuesta::No) << true << true << 0;
    QTest::newRow("cancelar") << int(Mensajes::Respuesta::Cancelar) << true << false << 0;
}

void TstHoja::guardarCambios()
{
    QFETCH(int, respuesta);
    QFETCH(bool, guardadoBien);
    QFETCH(bool, sigue);
    QFETCH(int, guardados);
    frmHoja1 hoja;
    int contados = 0;
    // The lambda counts how often the sheet saves and returns the scripted outcome. Its bool
    // argument is ignored.
    hoja.fijarGuardado([&contados, guardadoBien](bool) {
        ++contados;
        return guardadoBien;
    });
    MensajesGuionados guion;
    // An unmodified sheet lets the caller go on at once, without a message.
    QVERIFY(hoja.ConfirmarGuardarCambios());
    QVERIFY(guion.mostrados().isEmpty());

    hoja.marcarModificado();
    guion.responder(Mensajes::Respuesta(respuesta));
    // Si saves and continues only if saving succeeds. No continues without saving, and Cancelar
    // stops without saving.
    QCOMPARE(hoja.ConfirmarGuardarCambios(), sigue);
    QCOMPARE(contados, guardados);
    QCOMPARE(guion.mostrados().size(), 1);
    const auto &m = guion.mostrados().first();
    QCOMPARE(m.texto, QStringLiteral("¿Desea guardar los cambios efectuados en la declaración?"));
    QCOMPARE(m.titulo, QStringLiteral("Zedidi 738"));
    QCOMPARE(m.botones, Mensajes::Botones::SiNoCancelar);
    QCOMPARE(m.icono, Mensajes::Icono::Pregunta);
}

void TstHoja::nuevaCanceladaNoTocaNada()
{
    frmHoja1 hoja;
    hoja.edtNombre->setText(QStringLiteral("EMPRESA"));
    hoja.edtIdDeclaracion->setText(QStringLiteral("4"));
    hoja.marcarModificado();
    MensajesGuionados guion;
    guion.responder(Mensajes::Respuesta::Cancelar);
    // Cancelar on the save prompt makes NuevaDeclaracion return false before any field is cleared,
    // so the sheet stays modified.
    QVERIFY(!hoja.NuevaDeclaracion());
    QCOMPARE(hoja.edtNombre->text(), QStringLiteral("EMPRESA"));
    QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("4"));
    QVERIFY(hoja.modificado());
}

void TstHoja::nifSeCompletaConCeros_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("queda");
    // NIFs shorter than nine characters are padded with leading zeros. An empty one stays empty,
    // and a full one is unchanged.
    QTest::newRow("cabecera corto") << NombresControles::edtNIF << "123" << "000000123";
    QTest::newRow("cabecera vacio") << NombresControles::edtNIF << "" << "";
    QTest::newRow("cabecera completo") << NombresControles::edtNIF << "B12345674" << "B12345674";
    QTest::newRow("fila corto") << NombresControles::edtNifAdquiriente << "45" << "000000045";
}

void TstHoja::nifSeCompletaConCeros()
{
    QFETCH(QString, campo);
    QFETCH(QString, escrito);
    QFETCH(QString, queda);
    frmHoja1 hoja;
    // The form is shown and exposed because the padding happens when the field loses focus, and
    // focus changes need a visible window.
    hoja.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hoja));
    // The header NIF is addressed with index -1, and the row NIF with slot 0.
    auto *e = qobject_cast<QLineEdit *>(hoja.control(campo, campo == NombresControles::edtNIF ? -1 : 0));
    e->setFocus();
    e->setText(escrito);
    hoja.edtNombre->setFocus();
    QCOMPARE(e->text(), queda);
}

void TstHoja::avisosAlCargar_data()
{
    QTest::addColumn<int>("anio");
    QTest::addColumn<QStringList>("faltan");
    QTest::addColumn<QStringList>("mensajes");
    const QString aviso = QStringLiteral("El ejercicio de la versión no coincide con el actualmente en curso.");
    QTest::newRow("2021 sin avisos") << 2021 << QStringList{} << QStringList{};
    QTest::newRow("2020 avisa") << 2020 << QStringList{} << QStringList{aviso};
    QTest::newRow("2022 avisa") << 2022 << QStringList{} << QStringList{aviso};
    QTest::newRow("falta posiciones") << 2021 << QStringList{QStringLiteral("PosicionesEstadisticas.txt")}
                                      << QStringList{QStringLiteral("Error al cargar la tabla de PosicionesEstadisticas.txt")};
    QTest::newRow("faltan las dos")
        << 2021 << QStringList{QStringLiteral("PosicionesEstadisticas.txt"), QStringLiteral("DescPosEst.txt")}
        << QStringList{QStringLiteral("Error al cargar la tabla de PosicionesEstadisticas.txt"),
                       QStringLiteral("Error al cargar la tabla de DescPosEst.txt")};
}

void TstHoja::avisosAlCargar()
{
    QFETCH(int, anio);
    QFETCH(QStringList, faltan);
    QFETCH(QStringList, mensajes);
    // CarpetaDePrueba supplies the data folder. Each removed table produces its own error message
    // naming the file.
    CarpetaDePrueba carpeta;
    for (const QString &f : faltan)
        QFile::remove(carpeta.datos() + f);
    // The clock is fixed mid-year, so only the year decides the exercise warning. One year before
    // or after the expected one warns.
    Reloj::fijar(QDateTime(QDate(anio, 6, 1), QTime(10, 0)));
    MensajesGuionados guion;
    frmHoja1 hoja;
    hoja.Cargar(QStringLiteral("Producción"));
    QCOMPARE(guion.textos(), mensajes);
    // isVisibleTo is used because the form is never shown, so isVisible would be false for every
    // child.
    QVERIFY(!hoja.lblPRE->isVisibleTo(&hoja));
    // Loading again for the pre-production environment shows lblPRE and changes the window
    // background colour.
    hoja.Cargar(QStringLiteral("Preproducción"));
    QVERIFY(hoja.lblPRE->isVisibleTo(&hoja));
    QCOMPARE(hoja.palette().color(QPalette::Window), QColor(115, 222, 115));
}

QTEST_MAIN(TstHoja)
#include "tst_hoja.moc"
