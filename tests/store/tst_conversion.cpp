#include "AyudaAlmacen.h"

#include "store/ConversionAlmacen.h"
#include "store/OperacionesAlmacen.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QtTest>

using namespace AyudaAlmacen;
using R = Mensajes::Respuesta;
using Resultado = ConversionAlmacen::Resultado;

namespace {

const QString kAviso = QStringLiteral(
    "Para poder continuar con la ejecución del programa se va a proceder a convertir el archivo de datos existente "
    "actualmente a la nueva versión.");
const QString kNoConvertido = QStringLiteral(
    "No se ha podido convertir el archivo de datos a la nueva versión. Los archivos de declaraciones se han dejado "
    "como estaban");
const QString kSeCierra = kNoConvertido + QStringLiteral(", pero el programa no puede trabajar con ellos y se cerrará.");
const QString kContinua = kNoConvertido + QStringLiteral(" y el programa continuará con ellos.");

QByteArray sellada(const QString &version, const QString &marca = " ")
{
    DeclarationHeader h = declaracionA();
    h.VersionPrograma = version;
    h.MarcaBorrado = marca;
    return registro(h);
}

} // namespace

Q_DECLARE_METATYPE(Resultado)

class TstConversion : public QObject
{
    Q_OBJECT

private slots:
    // Record 1 deleted, 2 and 3 active, each with rows: two records remain
    // and every row still belongs to its declaration.
    void convierte100()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        carpeta.escribir(kAlmacen[0], fixture("v100_Declaraciones.txt"));
        carpeta.escribir(kAlmacen[1], fixture("v100_IdDeclaracionesExentas.txt"));

        QCOMPARE(ConversionAlmacen().ejecutar(), Resultado::Continuar);
        QCOMPARE(guion.textos(), QStringList{kAviso});
        QCOMPARE(guion.mostrados().first().botones, Mensajes::Botones::AceptarCancelar);
        QCOMPARE(guion.mostrados().first().titulo, QStringLiteral("Zedidi 738"));
        QCOMPARE(carpeta.leer(kAlmacen[0]), fixture("v100_convertido_Declaraciones.txt"));
        QCOMPARE(carpeta.leer(kAlmacen[1]), fixture("v100_convertido_IdDeclaracionesExentas.txt"));
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());

        guion.olvidar();
        OperacionesAlmacen ops;
        const auto dos = ops.AbrirDeclaracion(1, 1, 0, false, {});
        QVERIFY(dos);
        QCOMPARE(dos->cabecera.NIF, QStringLiteral("22222222J"));
        QCOMPARE(dos->filas.size(), 2);
        QCOMPARE(dos->filas[0].NomAdquiriente, QStringLiteral("FILA DE DOS"));
        QCOMPARE(dos->filas[1].NomAdquiriente, QStringLiteral("OTRA DE DOS"));
        const auto tres = ops.AbrirDeclaracion(2, 2, 0, false, {});
        QCOMPARE(tres->filas.size(), 1);
        QCOMPARE(tres->filas[0].NomAdquiriente, QStringLiteral("FILA DE TRES"));
        QCOMPARE(guion.textos(), QStringList());

        // A second start finds a current store.
        QCOMPARE(ConversionAlmacen().ejecutar(), Resultado::Continuar);
        QCOMPARE(guion.textos(), QStringList());
    }

    void sello_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<R>("respuesta");
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<Resultado>("resultado");
        QTest::addColumn<bool>("convierte");

        const QByteArray v100 = fixture("v100_Declaraciones.txt");
        QByteArray borradas = v100;
        for (int k = 0; k < 3; ++k)
            borradas[k * 237] = '*';
        QByteArray v211 = v100;
        v211.replace(237 + 4, 5, "2.1.1");

        QTest::newRow("vacio") << QByteArray() << R::Aceptar << false << Resultado::Continuar << false;
        QTest::newRow("todas borradas") << borradas << R::Aceptar << false << Resultado::Continuar << false;
        QTest::newRow("actual") << sellada("4.5.0") << R::Aceptar << false << Resultado::Continuar << false;
        QTest::newRow("2.1.4") << sellada("2.1.4") << R::Aceptar << false << Resultado::Continuar << false;
        // Compared as numbers: in text order 10.0.0 would come before 2.1.4.
        QTest::newRow("10.0.0") << sellada("10.0.0") << R::Aceptar << false << Resultado::Continuar << false;
        QTest::newRow("manda el primer activo") << sellada("1.0.0", "*") + sellada("4.5.0") << R::Aceptar << false
                                                << Resultado::Continuar << false;
        QTest::newRow("2.1.3 avisa sin convertir") << sellada("2.1.3") << R::Aceptar << true << Resultado::Continuar
                                                   << false;
        QTest::newRow("2.1.1 convierte") << v211 << R::Aceptar << true << Resultado::Continuar << true;
        QTest::newRow("cancelar termina") << v211 << R::Cancelar << true << Resultado::Terminar << false;
    }

    void sello()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(R, respuesta);
        QFETCH(bool, aviso);
        QFETCH(Resultado, resultado);
        QFETCH(bool, convierte);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        carpeta.escribir(kAlmacen[0], contenido);
        guion.responder(respuesta);
        QCOMPARE(ConversionAlmacen().ejecutar(), resultado);
        QCOMPARE(guion.textos(), aviso ? QStringList{kAviso} : QStringList());
        const QByteArray despues = carpeta.leer(kAlmacen[0]);
        QCOMPARE(despues != contenido, convierte);
        if (convierte)
            QCOMPARE(despues.size(), 2 * 252);
    }

    // Whatever stops the conversion, both files stay as they were; the
    // program goes on only with a store it can read.
    void sinConvertir_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("obstaculo");
        QTest::addColumn<bool>("inmutable");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<Resultado>("resultado");

        const QByteArray v100 = fixture("v100_Declaraciones.txt");
        QTest::newRow("registro antiguo truncado") << v100.left(v100.size() - 10) << "" << false << kSeCierra
                                                   << Resultado::Terminar;
        QTest::newRow("temporal ocupado") << v100 << "Declaraciones.txt_211.txt" << false << kSeCierra
                                          << Resultado::Terminar;
        QTest::newRow("copia de entregas ocupada") << v100 << "IdDeclaracionesExentas.txt_112.txt" << false
                                                   << kSeCierra << Resultado::Terminar;
        QTest::newRow("entregas inmutables") << v100 << "IdDeclaracionesExentas.txt" << true << kSeCierra
                                             << Resultado::Terminar;
        QTest::newRow("sello antiguo en registros actuales") << sellada("1.0.0") << "" << false << kContinua
                                                             << Resultado::Continuar;
    }

    void sinConvertir()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, obstaculo);
        QFETCH(bool, inmutable);
        QFETCH(QString, mensaje);
        QFETCH(Resultado, resultado);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const QByteArray entregas = fixture("v100_IdDeclaracionesExentas.txt");
        carpeta.escribir(kAlmacen[0], contenido);
        carpeta.escribir(kAlmacen[1], entregas);
        const QString ruta = carpeta.datos() + obstaculo;
        if (inmutable) {
            if (!AyudaAlmacen::inmutable(ruta, true))
                QSKIP("This file system has no immutable attribute");
        } else if (!obstaculo.isEmpty()) {
            QVERIFY(QDir().mkdir(ruta));
        }
        const Resultado obtenido = ConversionAlmacen().ejecutar();
        if (inmutable)
            AyudaAlmacen::inmutable(ruta, false);

        QCOMPARE(obtenido, resultado);
        QCOMPARE(guion.textos(), (QStringList{kAviso, mensaje}));
        QCOMPARE(guion.mostrados().last().icono, Mensajes::Icono::Error);
        QCOMPARE(carpeta.leer(kAlmacen[0]), contenido);
        QCOMPARE(carpeta.leer(kAlmacen[1]), entregas);
        QStringList quedan = sobrantes(carpeta.datos(), kAlmacen);
        quedan.removeAll(obstaculo);
        QCOMPARE(quedan, QStringList());
    }

    // What an interrupted conversion left behind is settled at the next start.
    void restos_data()
    {
        QTest::addColumn<bool>("sinAlmacen"); // cut between its two renames
        QTest::newRow("convertido a medio escribir") << false;
        QTest::newRow("almacen apartado") << true;
    }

    void restos()
    {
        QFETCH(bool, sinAlmacen);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const QByteArray v100 = fixture("v100_Declaraciones.txt");
        carpeta.escribir(sinAlmacen ? QStringLiteral("Declaraciones.txt_112.txt") : kAlmacen[0], v100);
        carpeta.escribir("Declaraciones.txt_211.txt", fixture("v100_convertido_Declaraciones.txt").left(300));
        carpeta.escribir(kAlmacen[1], fixture("v100_IdDeclaracionesExentas.txt"));

        QCOMPARE(ConversionAlmacen().ejecutar(), Resultado::Continuar);
        QCOMPARE(carpeta.leer(kAlmacen[0]), fixture("v100_convertido_Declaraciones.txt"));
        QCOMPARE(carpeta.leer(kAlmacen[1]), fixture("v100_convertido_IdDeclaracionesExentas.txt"));
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstConversion)
#include "tst_conversion.moc"
