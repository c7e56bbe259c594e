/*
 * Checks how ListasHoja ties the reference tables to the sheet's lists. Tables are read from the
 * test folder at load, with one error message per damaged table. The editable lists handle
 * completion and keys, and the municipality list is refilled from the province when the province
 * field is left. The administration is deduced from the municipality through the
 * municipality-administration relation, and locked. Every test builds CarpetaDePrueba, then
 * MensajesGuionados, then HojaConListas, so the tables written to the folder are the ones loaded
 * and every message shown is collected.
 */
#include "HojaConListas.h"
#include "base/NombresControles.h"
#include "reftables/TablasReferencia.h"
#include "sheet/Cp1252.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

class TstListasHoja : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablasDeSerie();
    void tablaDanada_data();
    void tablaDanada();
    void municipiosDanados();
    void relacionDanada();
    void autocompletar_data();
    void autocompletar();
    void teclasDeLista_data();
    void teclasDeLista();
    void elegirMarcaModificada();
    void entrarRecuerdaLaProvincia();
    void provinciaRellenaMunicipios();
    void provinciaBorradaVaciaMunicipios();
    void deducirAdministracion_data();
    void deducirAdministracion();
    void administracionBloqueadaNoCambia();
    void declaracionGuardadaEncuentraSuMunicipio();
    void nuevaDeclaracionDesbloquea();
};

namespace {

// Item data is read as an integer and printed back, so codes lose any leading zero.
QString codigo(const QComboBox *lista, int i)
{
    return QString::number(lista->itemData(i).toInt());
}

QStringList textos(const QComboBox *lista)
{
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t << lista->itemText(i);
    return t;
}

// The base colour of the list's editor tells a locked administration, light yellow, from a free
// one, white.
QColor fondo(const QComboBox *lista)
{
    return lista->lineEdit()->palette().color(QPalette::Base);
}

// A province chosen as the user does it: entered, typed, left.
void elegirProvincia(HojaConListas &p, const QString &teclas)
{
    // Entering with Tab focus records the province on entry. validar then reloads municipalities
    // only if the index changed, and deduces the office.
    p.escribir(p.hoja.cmbProvincia, teclas);
    p.validar(NombresControles::cmbProvincia);
}

void elegirMunicipio(HojaConListas &p, const QString &teclas)
{
    p.escribir(p.hoja.cmbMunicipio, teclas);
    p.validar(NombresControles::cmbMunicipio);
}

// A Velmora municipality, whose office the relation knows: it gets locked.
bool bloquearConMunicipioDeVelmora(HojaConListas &p)
{
    // velmora or completes to VELMORA ORIENTAL, and atalaya picks one of its municipalities that
    // the relation maps to an office.
    elegirProvincia(p, u"velmora or"_s);
    elegirMunicipio(p, u"atalaya"_s);
    return ListasHoja::AdministracionBloqueada(p.hoja);
}

} // namespace

void TstListasHoja::tablasDeSerie()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    // The standard tables load without any message.
    QCOMPARE(mensajes.textos(), QStringList());

    const ListaConsulta provincias = TablasReferencia::CargarTabla(u"Provincias"_s);
    QCOMPARE(p.hoja.cmbProvincia->count(), provincias.size());
    QCOMPARE(p.hoja.cmbAdministracion->count(), TablasReferencia::CargarTabla(u"Administraciones"_s).size());
    // Siglas is loaded with its codes as packed letters, hence true.
    QCOMPARE(p.hoja.cmbSigla->count(), TablasReferencia::CargarTabla(u"Siglas"_s, true).size());
    // Shown in alphabetical order, each item with its code, nothing chosen.
    QCOMPARE(p.hoja.cmbProvincia->itemText(0), u"A CORUÑA"_s);
    QCOMPARE(codigo(p.hoja.cmbProvincia, 0), u"15"_s);
    for (QComboBox *lista : {p.hoja.cmbAdministracion, p.hoja.cmbSigla, p.hoja.cmbProvincia}) {
        QCOMPARE(lista->currentIndex(), -1);
        QCOMPARE(lista->currentText(), QString());
    }
    // Street types carry their letters packed into the code.
    frmHoja1::SeleccionarPorCodigo(p.hoja.cmbSigla, u"AV"_s, true);
    QCOMPARE(p.hoja.cmbSigla->currentText(), u"AVENIDA"_s);
    QCOMPARE(frmHoja1::CodigoSeleccionado(p.hoja.cmbSigla, true), u"AV"_s);
    // The municipalities wait for a province.
    QCOMPARE(p.hoja.cmbMunicipio->count(), 0);
    // The relation is loaded with the sheet, before any municipality list exists.
    QVERIFY(ListasHoja::relacion(p.hoja).administracionDe(u"53001"_s).has_value());
}

void TstListasHoja::tablaDanada_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QByteArray>("contenido");
    // Each row breaks one table in a different way: an unclosed quote, a code that is not an
    // integer, a row with one column, or the file missing altogether.
    QTest::newRow("administraciones sin cerrar comillas")
        << u"Administraciones"_s << NombresControles::cmbAdministracion << QByteArray("53701,\"PUERTO\r\n");
    QTest::newRow("administraciones codigo no entero")
        << u"Administraciones"_s << NombresControles::cmbAdministracion << QByteArray("53701,PUERTO\r\n53A01,CALETA\r\n");
    QTest::newRow("siglas con una sola columna") << u"Siglas"_s << NombresControles::cmbSigla << QByteArray("CL,CALLE\r\nAV\r\n");
    QTest::newRow("provincias que faltan") << u"Provincias"_s << NombresControles::cmbProvincia << QByteArray();
}

void TstListasHoja::tablaDanada()
{
    QFETCH(QString, tabla);
    QFETCH(QString, lista);
    QFETCH(QByteArray, contenido);
    CarpetaDePrueba carpeta;
    // Empty content means deleting the file, not writing an empty one.
    if (contenido.isEmpty())
        QVERIFY(QFile::remove(carpeta.datos() + tabla + u".txt"_s));
    else
        carpeta.escribir(tabla + u".txt"_s, contenido);
    MensajesGuionados mensajes;
    HojaConListas p;

    // Exactly one message is shown, naming the table, with the error icon.
    QCOMPARE(mensajes.textos(), QStringList{u"Error al cargar la tabla de "_s + tabla});
    QCOMPARE(mensajes.mostrados().first().icono, Mensajes::Icono::Error);
    // That list is empty; the program goes on with the others.
    for (QComboBox *combo : {p.hoja.cmbAdministracion, p.hoja.cmbSigla, p.hoja.cmbProvincia})
        QCOMPARE(combo->count() == 0, combo->objectName() == lista);
}

void TstListasHoja::municipiosDanados()
{
    CarpetaDePrueba carpeta;
    carpeta.escribir(u"Municipios-TP.txt"_s, "28,28079,MADRID\r\n28,28005,\"ALCALA\r\n");
    MensajesGuionados mensajes;
    HojaConListas p;
    QVERIFY(p.mostrar());
    // Municipios-TP is not read at load, so nothing is reported yet.
    QCOMPARE(mensajes.textos(), QStringList());

    elegirProvincia(p, u"madrid"_s);
    // The error appears when a province first needs the table. The list stays empty even though
    // MADRID itself was readable, unlike the relation below, which keeps the pairs read before the
    // fault.
    QCOMPARE(mensajes.textos(), QStringList{u"Error al cargar la tabla de Municipios-TP"_s});
    QCOMPARE(p.hoja.cmbMunicipio->count(), 0);
}

void TstListasHoja::relacionDanada()
{
    CarpetaDePrueba carpeta;
    // A repeated municipality stops the reading; the pairs before it stay.
    carpeta.escribir(u"Municipios-Administraciones-TP.txt"_s, "53001,53701\r\n53003,53702\r\n53001,53703\r\n53008,53703\r\n");
    MensajesGuionados mensajes;
    HojaConListas p;
    QCOMPARE(mensajes.textos(), QStringList{u"Error al cargar la tabla de relación Municipios-Administraciones"_s});
    const RelacionMunicipiosAdministraciones &relacion = ListasHoja::relacion(p.hoja);
    QCOMPARE(relacion.administracionDe(u"53003"_s).value_or(QString()), u"53702"_s);
    QVERIFY(!relacion.administracionDe(u"53008"_s));
}

void TstListasHoja::autocompletar_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("resaltado");
    QTest::addColumn<QString>("provincia");
    // Typed letters show in capitals, completed to the first item in order with the rest
    // highlighted. ma reaches MADRID before MALAGA, and mal moves on to MALAGA.
    QTest::newRow("primeras letras") << u"mad"_s << u"MADRID"_s << u"RID"_s << u"28"_s;
    QTest::newRow("la primera en orden") << u"ma"_s << u"MADRID"_s << u"DRID"_s << u"28"_s;
    QTest::newRow("otra letra que sigue valiendo") << u"madr"_s << u"MADRID"_s << u"ID"_s << u"28"_s;
    QTest::newRow("otra letra que cambia de elemento") << u"mal"_s << u"MALAGA"_s << u"AGA"_s << u"29"_s;
    QTest::newRow("entero") << u"madrid"_s << u"MADRID"_s << QString() << u"28"_s;
    QTest::newRow("con espacio") << u"velmora or"_s << u"VELMORA ORIENTAL"_s << u"IENTAL"_s << u"53"_s;
    // With no match the typed text stays, in capitals, and nothing is chosen.
    QTest::newRow("letra que no casa") << u"madx"_s << u"MADX"_s << QString() << QString();
    // An accented letter typed matches the plain one in the list, and the whole word leaves
    // nothing highlighted.
    QTest::newRow("acento plegado") << u"málaga"_s << u"MALAGA"_s << QString() << u"29"_s;
}

void TstListasHoja::autocompletar()
{
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    QFETCH(QString, resaltado);
    QFETCH(QString, provincia);
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    QVERIFY(p.mostrar());

    p.escribir(p.hoja.cmbProvincia, teclas);
    QLineEdit *editor = p.hoja.cmbProvincia->lineEdit();
    QCOMPARE(editor->text(), texto);
    QCOMPARE(editor->selectedText(), resaltado);
    // The caret stays after what was typed.
    QCOMPARE(resaltado.isEmpty() ? editor->cursorPosition() : editor->selectionStart(), int(teclas.size()));
    QCOMPARE(frmHoja1::CodigoSeleccionado(p.hoja.cmbProvincia, false), provincia);
    // An item is chosen exactly when a province code is expected.
    QCOMPARE(p.hoja.cmbProvincia->currentIndex() >= 0, !provincia.isEmpty());
}

void TstListasHoja::teclasDeLista_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<bool>("todoSeleccionado");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("resaltado");
    // Backspace drops the highlighted tail and one more letter, then completes again. mal had
    // become MALAGA with AGA highlighted, so ma is left, which completes to MADRID.
    QTest::newRow("retroceso tras completar") << u"mal"_s << false << int(Qt::Key_Backspace) << u"MADRID"_s << u"DRID"_s;
    // madx had no completion, so Backspace removes x alone and mad completes to MADRID.
    QTest::newRow("retroceso sin completar") << u"madx"_s << false << int(Qt::Key_Backspace) << u"MADRID"_s << u"RID"_s;
    // Removing the only letter leaves the field empty and nothing chosen.
    QTest::newRow("retroceso de la unica letra") << u"m"_s << false << int(Qt::Key_Backspace) << QString() << QString();
    // With everything selected, Backspace still yields MADRID, with only its last letter
    // highlighted.
    QTest::newRow("retroceso con el cursor al principio")
        << u"madrid"_s << true << int(Qt::Key_Backspace) << u"MADRID"_s << u"D"_s;
    // Escape clears both the text and the choice.
    QTest::newRow("escape") << u"mad"_s << false << int(Qt::Key_Escape) << QString() << QString();
}

void TstListasHoja::teclasDeLista()
{
    QFETCH(QString, teclas);
    QFETCH(bool, todoSeleccionado);
    QFETCH(int, tecla);
    QFETCH(QString, texto);
    QFETCH(QString, resaltado);
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    QVERIFY(p.mostrar());

    p.escribir(p.hoja.cmbProvincia, teclas);
    QLineEdit *editor = p.hoja.cmbProvincia->lineEdit();
    if (todoSeleccionado)
        editor->selectAll();
    QTest::keyClick(p.hoja.cmbProvincia, Qt::Key(tecla));
    QCOMPARE(editor->text(), texto);
    QCOMPARE(editor->selectedText(), resaltado);
    // An item stays chosen exactly when text remains.
    QCOMPARE(p.hoja.cmbProvincia->currentIndex() >= 0, !texto.isEmpty());
}

void TstListasHoja::elegirMarcaModificada()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    QVERIFY(p.mostrar());
    p.hoja.cmbSigla->setFocus();
    QVERIFY(!p.hoja.modificado());
    // An item picked from the list, not typed.
    QTest::keyClick(p.hoja.cmbSigla, Qt::Key_Down);
    QCOMPARE(p.hoja.cmbSigla->currentIndex(), 0);
    QCOMPARE(p.hoja.cmbSigla->currentText(), p.hoja.cmbSigla->itemText(0));
    // Down from no item selects item 0 and marks the sheet modified.
    QVERIFY(p.hoja.modificado());
}

void TstListasHoja::entrarRecuerdaLaProvincia()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    QVERIFY(p.mostrar());
    elegirProvincia(p, u"madrid"_s);
    const int madrid = p.hoja.cmbProvincia->currentIndex();
    p.hoja.edtFax->setFocus(Qt::TabFocusReason);
    // Sets the remembered index to 99, so entering must visibly overwrite it with Madrid's index.
    p.hoja.recordarProvinciaAlEntrar(99);

    QSignalSpy vistos(&p.hoja, &frmHoja1::mostrarControl);
    p.hoja.cmbProvincia->setFocus(Qt::TabFocusReason);
    QCOMPARE(p.hoja.indiceProvinciaAlEntrar(), madrid);
    // Entering the field also emits mostrarControl, once.
    QCOMPARE(vistos.count(), 1);

    // Dropping the list down remembers it again and brings the field into view.
    p.hoja.recordarProvinciaAlEntrar(99);
    p.hoja.cmbProvincia->showPopup();
    // The popup shows up only later, hence the waiting check.
    QTRY_VERIFY(p.hoja.cmbProvincia->view()->isVisible());
    QCOMPARE(p.hoja.indiceProvinciaAlEntrar(), madrid);
    QCOMPARE(vistos.count(), 2);
    QCOMPARE(vistos.last().first().value<QWidget *>(), p.hoja.cmbProvincia);
    p.hoja.cmbProvincia->hidePopup();
}

void TstListasHoja::provinciaRellenaMunicipios()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    QVERIFY(p.mostrar());

    elegirProvincia(p, u"madrid"_s);
    elegirMunicipio(p, u"madrid"_s);
    // MADRID, as a municipality of Madrid, has code 28079.
    QCOMPARE(frmHoja1::CodigoSeleccionado(p.hoja.cmbMunicipio, false), u"28079"_s);

    // Another province deselects the municipality at once...
    p.escribir(p.hoja.cmbProvincia, u"velmora or"_s);
    QCOMPARE(p.hoja.cmbMunicipio->currentIndex(), -1);
    QCOMPARE(p.hoja.cmbMunicipio->currentText(), QString());
    // ...and leaving the province brings its municipalities, only those.
    p.validar(NombresControles::cmbProvincia);
    const QStringList nombres = textos(p.hoja.cmbMunicipio);
    // The list holds exactly the municipalities of province 53, every code starting with 53, in
    // sorted order and with none chosen.
    QCOMPARE(nombres.size(), TablasReferencia::municipiosDeProvincia(u"53"_s).size());
    QVERIFY(nombres.size() > 10);
    for (int i = 0; i < p.hoja.cmbMunicipio->count(); ++i)
        QVERIFY2(codigo(p.hoja.cmbMunicipio, i).startsWith(u"53"_s), qPrintable(codigo(p.hoja.cmbMunicipio, i)));
    QStringList ordenados = nombres;
    std::sort(ordenados.begin(), ordenados.end());
    QCOMPARE(nombres, ordenados);
    QCOMPARE(p.hoja.cmbMunicipio->currentIndex(), -1);

    // Re-entering the same province and leaving keeps the list and the choice.
    elegirMunicipio(p, u"punta"_s);
    p.hoja.cmbProvincia->setFocus(Qt::TabFocusReason);
    p.validar(NombresControles::cmbProvincia);
    // punta is 53008. The list was not reloaded, because the province index on leaving equals the
    // one recorded on entering.
    QCOMPARE(frmHoja1::CodigoSeleccionado(p.hoja.cmbMunicipio, false), u"53008"_s);
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstListasHoja::provinciaBorradaVaciaMunicipios()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    QVERIFY(p.mostrar());
    elegirProvincia(p, u"madrid"_s);
    QVERIFY(p.hoja.cmbMunicipio->count() > 100);

    // Esc in the province and the same province typed again before leaving:
    // the municipalities come back all the same.
    p.escribir(p.hoja.cmbProvincia, QString());
    QTest::keyClick(p.hoja.cmbProvincia, Qt::Key_Escape);
    // Escape empties the municipalities at once, before the field is left.
    QCOMPARE(p.hoja.cmbMunicipio->count(), 0);
    HojaConListas::teclear(p.hoja.cmbProvincia, u"madrid"_s);
    p.validar(NombresControles::cmbProvincia);
    // Leaving finds the same index as the one recorded on entry, so this refill cannot come from
    // the province check alone.
    QCOMPARE(p.hoja.cmbMunicipio->count(), TablasReferencia::municipiosDeProvincia(u"28"_s).size());
}

void TstListasHoja::deducirAdministracion_data()
{
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<bool>("bloqueada");
    QTest::addColumn<QString>("administracion");
    // A municipality in the relation locks the office it maps to: punta in Velmora Oriental gives
    // 53703, and caleta in Velmora Occidental gives 54702. Madrid, outside the relation, or no
    // municipality at all leave the user's 53702 in place.
    QTest::newRow("velmora oriental") << u"velmora or"_s << u"punta"_s << true << u"53703"_s;
    QTest::newRow("velmora occidental") << u"velmora oc"_s << u"caleta"_s << true << u"54702"_s;
    QTest::newRow("fuera de la relacion") << u"madrid"_s << u"madrid"_s << false << u"53702"_s;
    QTest::newRow("sin municipio") << u"velmora or"_s << QString() << false << u"53702"_s;
}

void TstListasHoja::deducirAdministracion()
{
    QFETCH(QString, provincia);
    QFETCH(QString, municipio);
    QFETCH(bool, bloqueada);
    QFETCH(QString, administracion);
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    QVERIFY(p.mostrar());
    // An office the user chose himself: kept unless the municipality decides.
    frmHoja1::SeleccionarPorCodigo(p.hoja.cmbAdministracion, u"53702"_s, false);
    p.hoja.marcarSinCambios();

    elegirProvincia(p, provincia);
    // Cleared so that only validations caused by the municipality are checked.
    p.servicios().validaciones.clear();
    elegirMunicipio(p, municipio);

    QCOMPARE(ListasHoja::AdministracionBloqueada(p.hoja), bloqueada);
    QCOMPARE(p.hoja.cmbAdministracion->lineEdit()->isReadOnly(), bloqueada);
    // A locked list is read-only with a light yellow background; a free one is white.
    QCOMPARE(fondo(p.hoja.cmbAdministracion), bloqueada ? QColor(255, 255, 225) : QColor(255, 255, 255));
    QCOMPARE(frmHoja1::CodigoSeleccionado(p.hoja.cmbAdministracion, false), administracion);
    // The code field mirrors the chosen office.
    QCOMPARE(p.hoja.edtCodigoAdministracion->text(), administracion);
    // Locking ends with the check of the administration field.
    QCOMPARE(p.servicios().validaciones.contains(NombresControles::cmbAdministracion), bloqueada);
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstListasHoja::administracionBloqueadaNoCambia()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    QVERIFY(p.mostrar());
    QVERIFY(bloquearConMunicipioDeVelmora(p));
    const QString nombre = p.hoja.cmbAdministracion->currentText();

    p.hoja.cmbAdministracion->setFocus(Qt::TabFocusReason);
    HojaConListas::teclear(p.hoja.cmbAdministracion, u"ca"_s);
    // Typing, arrow and page keys, Backspace, Escape, F4 and a wheel turn must none of them change
    // the locked office or open its list.
    for (Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_F4})
        QTest::keyClick(p.hoja.cmbAdministracion, tecla);
    // One wheel notch down, an angle delta of -120, sent straight to the list.
    QWheelEvent rueda(QPointF(5, 5), p.hoja.cmbAdministracion->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(p.hoja.cmbAdministracion, &rueda);
    QCOMPARE(p.hoja.cmbAdministracion->currentText(), nombre);
    // 53701 is the office locked for atalaya.
    QCOMPARE(p.hoja.edtCodigoAdministracion->text(), u"53701"_s);
    QVERIFY(!p.hoja.cmbAdministracion->view()->isVisible());

    // A municipality outside the relation frees it again.
    elegirProvincia(p, u"madrid"_s);
    elegirMunicipio(p, u"madrid"_s);
    QVERIFY(!ListasHoja::AdministracionBloqueada(p.hoja));
    QCOMPARE(fondo(p.hoja.cmbAdministracion), QColor(255, 255, 255));
    p.escribir(p.hoja.cmbAdministracion, u"cal"_s);
    // Once free, typing cal picks CALETA BLANCA, and its code 54702 reaches the code field.
    QCOMPARE(p.hoja.cmbAdministracion->currentText(), u"CALETA BLANCA"_s);
    QCOMPARE(p.hoja.edtCodigoAdministracion->text(), u"54702"_s);
}

void TstListasHoja::declaracionGuardadaEncuentraSuMunicipio()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    // The sheet starts with Madrid's municipalities loaded, so the saved municipality is not among
    // them.
    elegirProvincia(p, u"madrid"_s);

    // As the store opens a declaration: the municipality of another province
    // is found because the province check refills the list first.
    DeclarationHeader &cabecera = p.hoja.cabecera();
    cabecera.Provincia = u"54"_s;
    cabecera.Municipio = u"54003"_s;
    // The stored office 53701 disagrees with the relation.
    cabecera.CodigoAdministracion = u"53701"_s;
    p.hoja.MoverRegistroAPantalla();
    QCOMPARE(p.hoja.cmbMunicipio->currentText(), u"CALETA BLANCA"_s);
    // The relation's office for 54003 replaces the stored one and locks the list.
    QCOMPARE(frmHoja1::CodigoSeleccionado(p.hoja.cmbAdministracion, false), u"54702"_s);
    QVERIFY(ListasHoja::AdministracionBloqueada(p.hoja));
    QCOMPARE(mensajes.textos(), QStringList());
}

void TstListasHoja::nuevaDeclaracionDesbloquea()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;
    QVERIFY(p.mostrar());
    QVERIFY(bloquearConMunicipioDeVelmora(p));
    p.hoja.marcarSinCambios();

    // NuevaDeclaracion reports success. It clears the lock, the office and its code, and empties
    // the municipalities, leaving a sheet with no pending changes.
    QVERIFY(p.hoja.NuevaDeclaracion());
    QVERIFY(!ListasHoja::AdministracionBloqueada(p.hoja));
    QCOMPARE(p.hoja.cmbAdministracion->currentIndex(), -1);
    QCOMPARE(p.hoja.edtCodigoAdministracion->text(), QString());
    // No municipality can be chosen before a province is.
    QCOMPARE(p.hoja.cmbMunicipio->count(), 0);
    QVERIFY(!p.hoja.modificado());
}

// QTEST_MAIN, not the GUI-less form, since widgets need a QApplication.
QTEST_MAIN(TstListasHoja)
#include "tst_listashoja.moc"
