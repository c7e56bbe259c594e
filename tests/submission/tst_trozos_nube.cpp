/*
 * Checks how TrozosNube cuts the declaration document into pieces for printed point clouds. Each
 * piece is a fixed-length header from CabeceraTrozo followed by a data record made of "401", a
 * four-digit length and up to kLongitudTrozo characters. The test data set that length at 1165 and
 * the limit at 14 pieces. Beyond the limit the call returns no pieces and an error text.
 */
#include "tests/printrecord/DeclaracionDePrueba.h"

#include "base/Reloj.h"
#include "printrecord/FilasImpresion.h"
#include "printrecord/PrintRecord.h"
#include "sheet/Cp1252.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/TrozosNube.h"

#include <QFile>
#include <QTest>

namespace D = DeclaracionDePrueba;

class TstTrozosNube : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void trozoDeLaDeclaracionDePrueba();
    void trozos_data();
    void trozos();
    void nombreLargoConservaElFinal();
    void demasiadosTrozos();
};

void TstTrozosNube::init()
{
    Reloj::fijar(D::kMomento);
}

void TstTrozosNube::cleanup()
{
    Reloj::soltar();
}

void TstTrozosNube::trozoDeLaDeclaracionDePrueba()
{
    const PrintRecord registro = D::registroImpresion();
    FilasImpresion filas;
    QCOMPARE(filas.CargarFilasImpresion(D::entregas(), FilasImpresion::kTodas), FilasImpresion::Carga::Cargada);
    const QString documento = DocumentoDeclaracion::generar(D::kJustificante, registro, filas);

    QString error;
    // The sample declaration fits in one piece, compared as Windows-1252 bytes with the fixture.
    const QStringList textos = TrozosNube::TrocearDocumento(documento, D::kJustificante, registro, &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(textos.size(), 1);

    QFile esperado(QStringLiteral(FIXTURES "/trozo_01.txt"));
    QVERIFY(esperado.open(QIODevice::ReadOnly));
    QCOMPARE(Cp1252::codificar(textos.first()), esperado.readAll());
}

void TstTrozosNube::trozos_data()
{
    // The length field counts the whole record, its seven leading characters included: 1 character
    // gives 0008 and a full piece gives 7 + 1165 = 1172. One character over a full piece starts a
    // new piece.
    QTest::addColumn<int>("longitud");
    QTest::addColumn<int>("trozos");
    QTest::addColumn<QString>("longitudUltimo"); // length field of the last data record

    QTest::newRow("1 carácter") << 1 << 1 << "0008";
    QTest::newRow("un trozo justo") << 1165 << 1 << "1172";
    QTest::newRow("un carácter de más") << 1166 << 2 << "0008";
    QTest::newRow("tres justos") << 1165 * 3 << 3 << "1172";
    QTest::newRow("tres y uno") << 1165 * 3 + 1 << 4 << "0008";
    QTest::newRow("catorce justos") << 1165 * 14 << 14 << "1172";
}

void TstTrozosNube::trozos()
{
    QFETCH(int, longitud);
    QFETCH(int, trozos);
    QFETCH(QString, longitudUltimo);

    QString documento;
    // Letters A to Z in turn, so pieces joined in the wrong order, or with a character lost, no
    // longer match.
    for (int i = 0; i < longitud; ++i)
        documento += QChar(u'A' + i % 26);
    const QStringList textos = TrozosNube::TrocearDocumento(documento, D::kJustificante, D::registroImpresion());
    QCOMPARE(textos.size(), trozos);

    QString juntos;
    for (int k = 0; k < textos.size(); ++k) {
        const QString &t = textos.at(k);
        // Header layout checked here: the NIF from position 10, the name from 20, and the receipt
        // at 80 and again at 99. At 93 come "00", the piece count and the piece number in two
        // digits each, for example 001402 for piece 2 of 14.
        const QString cabecera = t.left(TrozosNube::kLongitudCabecera);
        QCOMPARE(cabecera.left(10), QStringLiteral("4000128738"));
        QCOMPARE(cabecera.mid(80, 13), D::kJustificante);
        QCOMPARE(cabecera.mid(99, 13), D::kJustificante);
        QCOMPARE(cabecera.mid(93, 6), QStringLiteral("00%1%2").arg(trozos, 2, 10, QLatin1Char('0')).arg(k + 1, 2, 10, QLatin1Char('0')));
        QCOMPARE(cabecera.mid(112), QStringLiteral("7382020 04050000"));

        const QString registro = t.mid(TrozosNube::kLongitudCabecera);
        QCOMPARE(registro.left(3), QStringLiteral("401"));
        // Every record's length field equals its own size, and all records but the last are full.
        QCOMPARE(registro.mid(3, 4).toInt(), registro.size());
        if (k + 1 < textos.size())
            QCOMPARE(registro.size(), 7 + TrozosNube::kLongitudTrozo);
        else
            QCOMPARE(registro.mid(3, 4), longitudUltimo);
        juntos += registro.mid(7);
    }
    QCOMPARE(juntos, documento);
}

void TstTrozosNube::nombreLargoConservaElFinal()
{
    DeclarationHeader h = D::cabecera();
    // 24 + 51 = 75 characters, more than the 60 the header keeps.
    h.Nombre = QStringLiteral("PRINCIPIO QUE SE PIERDE ") + QString(51, QLatin1Char('X'));
    QCOMPARE(h.Nombre.size(), 75);
    const PrintRecord registro = PrintRecord::MoverPantallaARegistroImpresion(h, QString(), QString());
    const QString cabecera = TrozosNube::CabeceraTrozo(registro, D::kJustificante, 1, 1);
    QCOMPARE(cabecera.size(), TrozosNube::kLongitudCabecera);
    // The NIF field is ten wide and padded with a blank. The name field keeps the last 60
    // characters, so the start of the name is lost.
    QCOMPARE(cabecera.mid(10, 10), QStringLiteral("B53012345 "));
    QCOMPARE(cabecera.mid(20, 60), h.Nombre.right(60));
}

void TstTrozosNube::demasiadosTrozos()
{
    // One character over 14 full pieces needs 15.
    const QString documento(1165 * 14 + 1, QLatin1Char('A'));
    QString error;
    QVERIFY(TrozosNube::TrocearDocumento(documento, D::kJustificante, D::registroImpresion(), &error).isEmpty());
    QCOMPARE(error, QStringLiteral("La declaración es demasiado extensa para imprimirla en papel: necesita 15 nubes "
                                   "de puntos y la hoja admite 14 como máximo. Preséntela por vía telemática (menú "
                                   "Archivo, \"Presentación Telemática\")."));
}

QTEST_GUILESS_MAIN(TstTrozosNube)
#include "tst_trozos_nube.moc"
