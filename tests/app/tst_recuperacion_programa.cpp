#include "base/CarpetaPrograma.h"
#include "base/Comandos.h"
#include "app/MontajePrograma.h"
#include "base/Reloj.h"
#include "app/frmPrincipal.h"
#include "sheet/frmHoja1.h"
#include "store/AlmacenDeclaraciones.h"
#include "store/FicheroRecuperacion.h"
#include "store/RecuperacionHoja.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"
#include "tests/support/Teclear.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

#include <cstdio>

// Unsaved work through the whole program: typed, kept in the recovery file
// as the user leaves each row, offered again after the process was killed,
// and gone once there is nothing unsaved.
class TstRecuperacionPrograma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void trasMatarElPrograma_data();
    void trasMatarElPrograma();
    void seQuitaCuandoNoQuedaNadaSinGuardar_data();
    void seQuitaCuandoNoQuedaNadaSinGuardar();
    void cancelarLaConserva();
    void danadoAlArrancar();
    void anteriorAlAlmacen();
    void guardadaAntesDelCorte_data();
    void guardadaAntesDelCorte();
    void muertoEntreDosFilas();
};

namespace {

const QDateTime kHoy(QDate(2021, 1, 20), QTime(10, 0));

bool enfocar(QWidget *campo)
{
    campo->setFocus();
    return QTest::qWaitFor([campo] { return campo->hasFocus(); });
}

bool teclear(QWidget *campo, const QString &texto)
{
    if (!enfocar(campo))
        return false;
    Teclear::teclas(campo, texto);
    return true;
}

// What the user types before the crash: a header and one whole row,
// leaving it for the next.
bool teclearDeclaracion(frmHoja1 &hoja)
{
    return teclear(hoja.edtNIF, QStringLiteral("12345678Z")) && teclear(hoja.edtNombre, QStringLiteral("gasóleos del norte"))
        && teclear(hoja.edtNifAdquiriente[0], QStringLiteral("00000001R"))
        && teclear(hoja.edtNomAdquiriente[0], QStringLiteral("cliente uno"))
        && teclear(hoja.edtImporte[0], QStringLiteral("1234,5")) && enfocar(hoja.edtNifAdquiriente[1]);
}

// The program in a process of its own on `carpeta`, typing as a user would,
// then idle until it is killed.
// `entreFilas`: after the first row is left, the second is typed but not
// left, so the copy holds the first only when the process is killed.
int hijo(const QString &carpeta, bool entreFilas = false)
{
    CarpetaPrograma::fijar(carpeta);
    Reloj::fijar(kHoy);
    MensajesGuionados mensajes;
    MontajePrograma montaje;
    if (!Teclear::mostrarActiva(montaje.principal()) || !teclearDeclaracion(*montaje.principal().hoja()))
        return 2;
    // The copy is written on a thread of its own.
    montaje.recuperacion().esperar();
    frmHoja1 &hoja = *montaje.principal().hoja();
    if (entreFilas && !(teclear(hoja.edtNifAdquiriente[1], QStringLiteral("00000002W"))
                        && teclear(hoja.edtImporte[1], QStringLiteral("99"))))
        return 2;
    QCoreApplication::processEvents();
    std::fputs(FicheroRecuperacion().existe() ? "ESCRITO\n" : "SIN FICHERO\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

// Runs the program as `modo` in a process of its own on `carpeta` and kills
// it (SIGKILL: no close, no clean-up of any kind) once it has typed.
bool matarTrasTeclear(const CarpetaDePrueba &carpeta, const QString &modo)
{
    QProcess programa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(entorno);
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programa.start(QCoreApplication::applicationFilePath(), {modo, carpeta.programa()});
    if (!programa.waitForStarted()
        || !QTest::qWaitFor([&] { return programa.canReadLine() || programa.state() != QProcess::Running; }, 60000)
        || programa.readLine().trimmed() != "ESCRITO")
        return false;
    programa.kill();
    return programa.waitForFinished() && programa.exitStatus() == QProcess::CrashExit;
}

QStringList ficherosDatos(const CarpetaDePrueba &carpeta)
{
    return QDir(carpeta.datos()).entryList({QStringLiteral("Recuperacion*"), QStringLiteral("Declaraciones.txt"),
                                            QStringLiteral("IdDeclaracionesExentas.txt")},
                                           QDir::Files, QDir::Name);
}

} // namespace

void TstRecuperacionPrograma::init()
{
    Reloj::fijar(kHoy);
}

void TstRecuperacionPrograma::cleanup()
{
    Reloj::soltar();
}

void TstRecuperacionPrograma::trasMatarElPrograma_data()
{
    QTest::addColumn<bool>("recuperar");
    QTest::newRow("Recuperar") << true;
    QTest::newRow("Descartar") << false;
}

void TstRecuperacionPrograma::trasMatarElPrograma()
{
    QFETCH(bool, recuperar);
    CarpetaDePrueba carpeta;
    QVERIFY(matarTrasTeclear(carpeta, QStringLiteral("hijo")));
    QCOMPARE(ficherosDatos(carpeta), QStringList{FicheroRecuperacion::kFichero});

    // Started again on the same program folder.
    MensajesGuionados mensajes;
    mensajes.responder(recuperar ? Mensajes::Respuesta::Si : Mensajes::Respuesta::No);
    MontajePrograma montaje;
    montaje.recuperacion().ofrecer();
    QCOMPARE(mensajes.mostrados().size(), 1);
    const Mensajes::Mensaje &pregunta = mensajes.mostrados().first();
    QVERIFY2(pregunta.texto.startsWith(QStringLiteral("Se encontró una declaración que no se llegó a guardar (N.I.F. "
                                                      "12345678Z, GASOLEOS DEL NORTE, ejercicio 2020, con 1 entrega "
                                                      "exenta)")),
             qPrintable(pregunta.texto));
    QCOMPARE(pregunta.rotulos, (QStringList{QStringLiteral("&Recuperar"), QStringLiteral("&Descartar")}));
    QCOMPARE(pregunta.porDefecto, Mensajes::Respuesta::Si);

    frmHoja1 &hoja = *montaje.principal().hoja();
    if (recuperar) {
        QCOMPARE(hoja.edtNIF->text(), QStringLiteral("12345678Z"));
        QCOMPARE(hoja.edtNombre->text(), QStringLiteral("GASOLEOS DEL NORTE"));
        QCOMPARE(hoja.entregas().iNumElementos(), 2);
        QCOMPARE(hoja.entregas().elemento(0).NifAdquiriente, QStringLiteral("00000001R"));
        QCOMPARE(hoja.entregas().elemento(0).NomAdquiriente, QStringLiteral("CLIENTE UNO"));
        QCOMPARE(hoja.edtImporte[0]->text(), QStringLiteral("1.234,50"));
        QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("0"));
        QVERIFY(hoja.RegistroModificado);
        // Nothing is stored by itself; the copy stays until the user decides.
        QCOMPARE(ficherosDatos(carpeta), QStringList{FicheroRecuperacion::kFichero});
        mensajes.responder(Mensajes::Respuesta::Si);
        montaje.principal().ejecutar(Comandos::Guardar);
        QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("1"));
        QCOMPARE(ficherosDatos(carpeta),
                 (QStringList{AlmacenDeclaraciones::kDeclaraciones, AlmacenDeclaraciones::kEntregas}));
    } else {
        QCOMPARE(hoja.edtNIF->text(), QString());
        QCOMPARE(hoja.entregas().iNumElementos(), 1);
        QVERIFY(!hoja.RegistroModificado);
        QCOMPARE(ficherosDatos(carpeta), QStringList());
    }
}

void TstRecuperacionPrograma::seQuitaCuandoNoQuedaNadaSinGuardar_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("guardar") << "guardar";
    QTest::newRow("No a guardar los cambios, nueva declaración") << "nueva";
    QTest::newRow("No a guardar los cambios, salir") << "salir";
}

void TstRecuperacionPrograma::seQuitaCuandoNoQuedaNadaSinGuardar()
{
    QFETCH(QString, como);
    ProgramaDePrueba p;
    QVERIFY(p.mostrar());
    MensajesGuionados mensajes;
    const FicheroRecuperacion fichero;
    QVERIFY(teclearDeclaracion(p.hoja()));
    p.montaje->recuperacion().esperar();
    QVERIFY(fichero.existe());
    const FicheroRecuperacion::Lectura escrita = fichero.leer(AlmacenDeclaraciones());
    QCOMPARE(escrita.hallazgo, FicheroRecuperacion::Hallazgo::Valido);
    QCOMPARE(escrita.estado.filas.size(), 1);

    if (como == QLatin1String("guardar")) {
        p.principal().ejecutar(Comandos::Guardar);
        QCOMPARE(p.hoja().edtIdDeclaracion->text(), QStringLiteral("1"));
    } else {
        mensajes.responder(Mensajes::Respuesta::No);
        p.principal().ejecutar(como == QLatin1String("nueva") ? Comandos::NuevaDeclaracion : Comandos::Salir);
        QCOMPARE(mensajes.textos().last(), QStringLiteral("¿Desea guardar los cambios efectuados en la declaración?"));
        QVERIFY(!QFile::exists(p.carpeta.datos() + AlmacenDeclaraciones::kDeclaraciones));
    }
    QVERIFY(!fichero.existe());
}

void TstRecuperacionPrograma::cancelarLaConserva()
{
    ProgramaDePrueba p;
    QVERIFY(p.mostrar());
    MensajesGuionados mensajes;
    QVERIFY(teclearDeclaracion(p.hoja()));
    mensajes.responder(Mensajes::Respuesta::Cancelar);
    p.principal().ejecutar(Comandos::NuevaDeclaracion);
    QVERIFY(p.hoja().RegistroModificado);
    p.montaje->recuperacion().esperar();
    QVERIFY(FicheroRecuperacion().existe());
    // A header change alone reaches the file at the next half-minute mark.
    QVERIFY(teclear(p.hoja().edtViaPublica, QStringLiteral("mayor")));
    p.montaje->recuperacion().anotar();
    QCOMPARE(FicheroRecuperacion().leer(AlmacenDeclaraciones()).estado.cabecera.ViaPublica, QStringLiteral("MAYOR"));
}

void TstRecuperacionPrograma::danadoAlArrancar()
{
    CarpetaDePrueba carpeta;
    QByteArray bytes = FicheroRecuperacion::serializar({});
    bytes.chop(30);
    carpeta.escribir(FicheroRecuperacion::kFichero, bytes);

    MensajesGuionados mensajes;
    MontajePrograma montaje;
    montaje.recuperacion().ofrecer();
    QCOMPARE(mensajes.mostrados().size(), 1);
    const QStringList apartados = QDir(carpeta.datos()).entryList({QStringLiteral("Recuperacion-*.txt")});
    QCOMPARE(apartados.size(), 1);
    QCOMPARE(mensajes.textos().first(), RecuperacionHoja::textoDanado(apartados.first()));
    QCOMPARE(mensajes.mostrados().first().icono, Mensajes::Icono::Exclamacion);
    QCOMPARE(carpeta.leer(apartados.first()), bytes);
    QVERIFY(!FicheroRecuperacion().existe());
    QVERIFY(!montaje.principal().hoja()->RegistroModificado);
}

// The declaration was saved again after the copy was made (say, by an
// earlier release without recovery): the copy is reported, not offered.
void TstRecuperacionPrograma::anteriorAlAlmacen()
{
    ProgramaDePrueba p;
    MensajesGuionados mensajes;
    p.rellenarCorrecta();
    QVERIFY(p.guardar());
    p.hoja().edtNombre->setText(QStringLiteral("CAMBIO SIN GUARDAR"));
    p.hoja().RegistroModificado = true;
    p.montaje->recuperacion().anotar();
    const QByteArray copia = p.carpeta.leer(FicheroRecuperacion::kFichero);
    QVERIFY(!copia.isEmpty());
    p.hoja().edtNombre->setText(QStringLiteral("GUARDADO DESPUES"));
    QVERIFY(p.guardar());
    p.carpeta.escribir(FicheroRecuperacion::kFichero, copia);
    const QByteArray almacen = p.carpeta.leer(AlmacenDeclaraciones::kDeclaraciones);

    mensajes.olvidar();
    MontajePrograma otro;
    otro.recuperacion().ofrecer();
    QCOMPARE(mensajes.mostrados().size(), 1);
    const QStringList apartados = QDir(p.carpeta.datos()).entryList({QStringLiteral("Recuperacion-*.txt")});
    QCOMPARE(apartados.size(), 1);
    QVERIFY2(mensajes.textos().first().contains(QStringLiteral("se guardó después")), qPrintable(mensajes.textos().first()));
    QVERIFY(mensajes.textos().first().contains(apartados.first()));
    QCOMPARE(p.carpeta.leer(apartados.first()), copia);
    QCOMPARE(p.carpeta.leer(AlmacenDeclaraciones::kDeclaraciones), almacen);
    QCOMPARE(otro.principal().hoja()->edtNombre->text(), QString());
}

// Saved with Ctrl+G and killed before the copy could go, with the last row
// typed since the copy was last written: the next start offers nothing,
// for a new declaration as for one whose rows grew under the same header.
void TstRecuperacionPrograma::guardadaAntesDelCorte_data()
{
    QTest::addColumn<bool>("yaGuardada");
    QTest::newRow("nueva") << false;
    QTest::newRow("ya guardada, con una fila más") << true;
}

void TstRecuperacionPrograma::guardadaAntesDelCorte()
{
    QFETCH(bool, yaGuardada);
    ProgramaDePrueba p;
    QVERIFY(p.mostrar());
    MensajesGuionados mensajes;
    frmHoja1 &hoja = p.hoja();
    QVERIFY(teclearDeclaracion(hoja));
    if (yaGuardada) {
        QVERIFY(p.guardar());
        p.montaje->recuperacion().revisar();
        QVERIFY(!FicheroRecuperacion().existe());
    }
    QVERIFY(teclear(hoja.edtNifAdquiriente[1], QStringLiteral("00000002W")));
    // The half-minute mark falls while the row is being typed.
    p.montaje->recuperacion().anotar();
    QVERIFY(FicheroRecuperacion().existe());
    QVERIFY(teclear(hoja.edtNomAdquiriente[1], QStringLiteral("cliente dos")));
    QVERIFY(teclear(hoja.edtImporte[1], QStringLiteral("10")));
    // The save itself, without what follows a command: the process is
    // killed before the copy goes.
    QVERIFY(p.guardar());
    QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("1"));
    QVERIFY(FicheroRecuperacion().existe());

    mensajes.olvidar();
    MontajePrograma otro;
    otro.recuperacion().ofrecer();
    QCOMPARE(mensajes.mostrados().size(), 1);
    QVERIFY2(mensajes.textos().first().contains(QStringLiteral("se guardó después")), qPrintable(mensajes.textos().first()));
    QCOMPARE(mensajes.mostrados().first().botones, Mensajes::Botones::Aceptar);
    QCOMPARE(otro.principal().hoja()->edtNIF->text(), QString());
    QVERIFY(!FicheroRecuperacion().existe());
}

// Killed while the second row is being typed: the copy brings back the
// sheet exactly as it was when the first row was left.
void TstRecuperacionPrograma::muertoEntreDosFilas()
{
    CarpetaDePrueba carpeta;
    QVERIFY(matarTrasTeclear(carpeta, QStringLiteral("hijo-entre-filas")));

    MensajesGuionados mensajes;
    mensajes.responder(Mensajes::Respuesta::Si);
    MontajePrograma montaje;
    montaje.recuperacion().ofrecer();
    frmHoja1 &hoja = *montaje.principal().hoja();
    QCOMPARE(hoja.edtNIF->text(), QStringLiteral("12345678Z"));
    QCOMPARE(hoja.edtNombre->text(), QStringLiteral("GASOLEOS DEL NORTE"));
    QCOMPARE(hoja.entregas().iNumElementos(), 2);
    const ExemptDelivery &fila = hoja.entregas().elemento(0);
    QCOMPARE(fila.NifAdquiriente, QStringLiteral("00000001R"));
    QCOMPARE(fila.NomAdquiriente, QStringLiteral("CLIENTE UNO"));
    QCOMPARE(hoja.edtImporte[0]->text(), QStringLiteral("1.234,50"));
    QVERIFY(hoja.edtNifAdquiriente[1]->text().isEmpty());
}

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "hijo") == 0)
        return hijo(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "hijo-entre-filas") == 0)
        return hijo(QString::fromLocal8Bit(argv[2]), true);
    TstRecuperacionPrograma prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_recuperacion_programa.moc"
