/*
 * Checks the key filter that sheet fields apply while typing. ClaseCaracteres::TraducirTecla takes
 * a key by reference together with an allowed set and a parallel translation string, reports
 * whether the key is accepted and rewrites it in place. textosDeClase builds those two strings for
 * a field class from the field's current text and selection, and claseDeCampo picks the class from
 * a control name. Only strings and characters are involved, so the cases run without a
 * QApplication.
 */
#include "base/NombresControles.h"
#include "sheet/ClaseCaracteres.h"

#include <QtTest>

class TstClaseCaracteres : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void traducirTecla_data();
    void traducirTecla();
    void claseImporteUnaSolaComa_data();
    void claseImporteUnaSolaComa();
    void claseDeCampo_data();
    void claseDeCampo();
};

void TstClaseCaracteres::traducirTecla_data()
{
    QTest::addColumn<QString>("permitidos");
    QTest::addColumn<QString>("traduccion");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("queda");
    QTest::addColumn<bool>("aceptada");
    const QString digitos = QStringLiteral("0123456789");
    // An empty allowed set is the general class.
    QTest::newRow("minuscula") << "" << "" << int(u'a') << int(u'A') << true;
    QTest::newRow("acento agudo") << "" << "" << int(u'ú') << int(u'U') << true;
    QTest::newRow("grave mayuscula") << "" << "" << int(u'È') << int(u'E') << true;
    QTest::newRow("dieresis") << "" << "" << int(u'ï') << int(u'I') << true;
    QTest::newRow("enye") << "" << "" << int(u'ñ') << int(u'Ñ') << true;
    QTest::newRow("Enye") << "" << "" << int(u'Ñ') << int(u'Ñ') << true;
    // In the general class a rejected key returns false and comes back as 7. Accented vowels lose
    // the accent and are upper-cased, but circumflex and cedilla are outside the set.
    QTest::newRow("circunflejo fuera") << "" << "" << int(u'â') << 7 << false;
    QTest::newRow("cedilla fuera") << "" << "" << int(u'ç') << 7 << false;
    QTest::newRow("barra fuera") << "" << "" << int(u'/') << 7 << false;
    QTest::newRow("asterisco fuera") << "" << "" << int(u'*') << 7 << false;
    QTest::newRow("espacio") << "" << "" << int(u' ') << int(u' ') << true;
    QTest::newRow("guion") << "" << "" << int(u'-') << int(u'-') << true;
    QTest::newRow("retroceso") << "" << "" << 8 << 8 << true;
    QTest::newRow("escape") << "" << "" << 27 << 27 << true;
    QTest::newRow("tabulador en digitos") << digitos << "" << 9 << 9 << true;
    // Carriage return is accepted but rewritten to 0, while tab, backspace and escape pass through
    // unchanged. Null and line feed are refused.
    QTest::newRow("intro se vuelve 0") << digitos << "" << 13 << 0 << true;
    QTest::newRow("nulo rechazado") << "" << "" << 0 << 7 << false;
    QTest::newRow("salto de linea") << "" << "" << 10 << 7 << false;
    QTest::newRow("letra en digitos") << digitos << "" << int(u'a') << 7 << false;
    QTest::newRow("digito en digitos") << digitos << "" << int(u'7') << int(u'7') << true;
    // As this row shows, the translation is taken at the key's position in the allowed set. '.' is
    // at index 11 of "0123456789,." and index 11 of the translation is ',', so a typed dot becomes
    // a decimal comma.
    QTest::newRow("punto en importe") << "0123456789,." << "0123456789,," << int(u'.') << int(u',') << true;
}

void TstClaseCaracteres::traducirTecla()
{
    QFETCH(QString, permitidos);
    QFETCH(QString, traduccion);
    QFETCH(int, tecla);
    QFETCH(int, queda);
    QFETCH(bool, aceptada);
    char16_t k = char16_t(tecla);
    QCOMPARE(ClaseCaracteres::TraducirTecla(k, permitidos, traduccion), aceptada);
    QCOMPARE(int(k), queda);
    // Both strings are passed by reference. When they start empty, TraducirTecla fills them with
    // the general class, so afterwards they are not empty and have equal length.
    QVERIFY(!permitidos.isEmpty());
    QCOMPARE(traduccion.size(), permitidos.size());
}

void TstClaseCaracteres::claseImporteUnaSolaComa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("seleccion");
    QTest::addColumn<bool>("comaAdmitida");
    QTest::newRow("sin coma") << "12" << "" << true;
    QTest::newRow("con coma") << "12,5" << "" << false;
    QTest::newRow("coma seleccionada") << "12,5" << "12,5" << true;
    QTest::newRow("seleccion sin la coma") << "12,5" << "12" << false;
}

void TstClaseCaracteres::claseImporteUnaSolaComa()
{
    QFETCH(QString, texto);
    QFETCH(QString, seleccion);
    QFETCH(bool, comaAdmitida);
    // Dot and comma are tried in turn because the amount class translates a dot into a comma, so
    // both keys must get the same verdict.
    for (char16_t tecla : {u',', u'.'}) {
        QString permitidos;
        QString traduccion;
        // A comma is allowed only when the text has none yet, or when the selection, which typing
        // replaces, contains it. Selecting "12" out of "12,5" leaves the comma in place, so
        // another one is refused.
        ClaseCaracteres::textosDeClase(ClaseCaracteres::Clase::Importe, texto, seleccion, permitidos, traduccion);
        char16_t k = tecla;
        QCOMPARE(ClaseCaracteres::TraducirTecla(k, permitidos, traduccion), comaAdmitida);
        QCOMPARE(k, comaAdmitida ? u',' : char16_t(7));
    }
}

void TstClaseCaracteres::claseDeCampo_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("clase");
    QTest::newRow("ejercicio") << NombresControles::edtEjercicio << int(ClaseCaracteres::Clase::Digitos);
    QTest::newRow("numero") << NombresControles::edtNumero << int(ClaseCaracteres::Clase::Digitos);
    QTest::newRow("importe") << NombresControles::edtImporte << int(ClaseCaracteres::Clase::Importe);
    // Telephone and postal code fall into General rather than Digitos, and so does a combo such as
    // cmbMunicipio.
    QTest::newRow("telefono") << NombresControles::edtTelefono << int(ClaseCaracteres::Clase::General);
    QTest::newRow("codigo postal") << NombresControles::edtCodigoPostal << int(ClaseCaracteres::Clase::General);
    QTest::newRow("lista") << NombresControles::cmbMunicipio << int(ClaseCaracteres::Clase::General);
}

void TstClaseCaracteres::claseDeCampo()
{
    QFETCH(QString, control);
    QFETCH(int, clase);
    QCOMPARE(int(ClaseCaracteres::claseDeCampo(control)), clase);
}

QTEST_APPLESS_MAIN(TstClaseCaracteres)
#include "tst_clasecaracteres.moc"
