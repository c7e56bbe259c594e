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
#include "tests/store/SistemaConFallos.h"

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
    void cambiadaTrasGuardarOAbrir_data();
    void cambiadaTrasGuardarOAbrir();
    void muertoAlGuardar_data();
    void muertoAlGuardar();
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

// The header's record and the rows' records (owner left out) of a sheet.
QString estadoDe(frmHoja1 &hoja)
{
    DeclarationHeader cabecera;
    hoja.MoverPantallaARegistro(cabecera);
    QString texto = cabecera.texto();
    for (ExemptDelivery fila : hoja.entregas().filas()) {
        fila.IdDeclaracion.clear();
        texto += fila.texto();
    }
    return texto;
}

// The program in a process of its own on `carpeta`: a declaration typed
// and saved, then an amount changed and saved at once, before any copy of
// the change was made. The process dies at the instant it is about to
// remove the file named `fichero` (SistemaConFallos::matarAlBorrar), once
// it has written on its output the sheet as it is saved (estadoDe()).
int hijoGuardar(const QString &carpeta, const QByteArray &fichero)
{
    CarpetaPrograma::fijar(carpeta);
    Reloj::fijar(kHoy);
    MensajesGuionados mensajes;
    MontajePrograma montaje;
    frmPrincipal &principal = montaje.principal();
    frmHoja1 &hoja = *principal.hoja();
    if (!Teclear::mostrarActiva(principal) || !teclearDeclaracion(hoja))
        return 2;
    principal.ejecutar(Comandos::Guardar);
    if (hoja.edtIdDeclaracion->text() != QLatin1String("1") || FicheroRecuperacion().existe()
        || !teclear(hoja.edtImporte[0], QStringLiteral("7")))
        return 2;
    // Still in the row: no copy holds the change.
    QCoreApplication::processEvents();
    montaje.recuperacion().esperar();
    if (FicheroRecuperacion().existe() || !hoja.modificado())
        return 2;
    std::fputs(estadoDe(hoja).toUtf8().toBase64().append('\n').constData(), stdout);
    std::fflush(stdout);
    SistemaConFallos::matarAlBorrar(fichero.constData());
    principal.ejecutar(Comandos::Guardar);
    // Not killed: the file was never removed.
    return 3;
}

// Runs hijoGuardar() in a process of its own; true when it died as asked,
// with `estado` the sheet as it was being saved.
bool morirAlGuardar(const CarpetaDePrueba &carpeta, const QString &fichero, QString *estado)
{
    QProcess programa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(entorno);
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programa.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("hijo-guardar"), carpeta.programa(), fichero});
    if (!programa.waitForStarted() || !programa.waitForFinished(60000) || programa.exitStatus() != QProcess::CrashExit)
        return false;
    *estado = QString::fromUtf8(QByteArray::fromBase64(programa.readAllStandardOutput().trimmed()));
    return !estado->isEmpty();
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
        QVERIFY(hoja.modificado());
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
        QVERIFY(!hoja.modificado());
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
    QVERIFY(p.hoja().modificado());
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
    QVERIFY(!montaje.principal().hoja()->modificado());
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
    p.hoja().marcarModificado();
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

// A row changed after a save, or after an open, and left: the copy, whose
// record of the rows stored comes from the sheet rather than the store, is
// offered on the next start and brings back the changed row; saved again
// before the copy went, nothing is offered.
void TstRecuperacionPrograma::cambiadaTrasGuardarOAbrir_data()
{
    QTest::addColumn<bool>("abrir");
    QTest::addColumn<bool>("guardarDespues");
    QTest::newRow("tras guardar") << false << false;
    QTest::newRow("tras abrir") << true << false;
    QTest::newRow("tras guardar, guardada otra vez") << false << true;
}

void TstRecuperacionPrograma::cambiadaTrasGuardarOAbrir()
{
    QFETCH(bool, abrir);
    QFETCH(bool, guardarDespues);
    ProgramaDePrueba p;
    QVERIFY(p.mostrar());
    MensajesGuionados mensajes;
    frmHoja1 &hoja = p.hoja();
    QVERIFY(teclearDeclaracion(hoja));
    QVERIFY(teclear(hoja.edtNifAdquiriente[1], QStringLiteral("00000002W")));
    QVERIFY(teclear(hoja.edtImporte[1], QStringLiteral("20")));
    QVERIFY(enfocar(hoja.edtNifAdquiriente[2]));
    QVERIFY(p.guardar());
    p.montaje->recuperacion().revisar();
    if (abrir) {
        hoja.NuevaDeclaracion();
        QVERIFY(p.montaje->almacen().AbrirDeclaracion(1, 1));
        p.montaje->recuperacion().revisar();
    }
    QVERIFY(!FicheroRecuperacion().existe());
    QVERIFY(teclear(hoja.edtImporte[0], QStringLiteral("7")));
    QVERIFY(enfocar(hoja.edtNifAdquiriente[1]));
    p.montaje->recuperacion().esperar();
    QVERIFY(FicheroRecuperacion().existe());
    if (guardarDespues)
        QVERIFY(p.guardar());

    mensajes.olvidar();
    mensajes.responder(Mensajes::Respuesta::Si);
    MontajePrograma otro;
    otro.recuperacion().ofrecer();
    if (guardarDespues) {
        QCOMPARE(mensajes.mostrados().size(), 1);
        QVERIFY2(mensajes.textos().first().contains(QStringLiteral("se guardó después")),
                 qPrintable(mensajes.textos().first()));
        return;
    }
    QCOMPARE(mensajes.mostrados().size(), 1);
    QVERIFY2(mensajes.textos().first().startsWith(QStringLiteral("Se encontró una declaración que no se llegó a guardar (N.I.F. 12345678Z")),
             qPrintable(mensajes.textos().first()));
    frmHoja1 &otra = *otro.principal().hoja();
    QCOMPARE(otra.edtIdDeclaracion->text(), QStringLiteral("1"));
    QCOMPARE(otra.entregas().iNumElementos(), 3);
    QCOMPARE(otra.edtImporte[0]->text(), QStringLiteral("7,00"));
    QCOMPARE(otra.entregas().elemento(1).NifAdquiriente, QStringLiteral("00000002W"));
    QVERIFY(otra.modificado());
}

// Killed in the middle of a save whose last change no copy held yet: just
// before the store takes it (the journal that would undo the change is
// about to go), the next start offers the sheet exactly as it was saved,
// over a store that still holds the earlier save; just after (the copy is
// about to go), the store holds the sheet and nothing is offered.
void TstRecuperacionPrograma::muertoAlGuardar_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<bool>("guardada");
    QTest::newRow("antes de confirmarse en el almacén") << AlmacenDeclaraciones::kDiario << false;
    QTest::newRow("guardada, antes de quitar la copia") << FicheroRecuperacion::kFichero << true;
}

void TstRecuperacionPrograma::muertoAlGuardar()
{
    QFETCH(QString, fichero);
    QFETCH(bool, guardada);
    CarpetaDePrueba carpeta;
    QString alGuardar;
    QVERIFY(morirAlGuardar(carpeta, fichero, &alGuardar));
    QVERIFY(QFile::exists(carpeta.datos() + fichero));

    MensajesGuionados mensajes;
    mensajes.responder(Mensajes::Respuesta::Si);
    MontajePrograma montaje;
    montaje.recuperacion().ofrecer();
    // Whatever the start had to put right, the store holds one of the two
    // saves whole.
    QVERIFY(!QFile::exists(carpeta.datos() + AlmacenDeclaraciones::kDiario));
    const AlmacenDeclaraciones almacen;
    const AlmacenDeclaraciones::Entregas entregas = almacen.leerEntregas(1);
    QVERIFY(entregas.resultado.ok());
    QCOMPARE(entregas.filas.size(), 1);
    ExemptDelivery guardadaAhora = entregas.filas.first();
    guardadaAhora.IdDeclaracion.clear();
    QCOMPARE(alGuardar.endsWith(guardadaAhora.texto()), guardada);
    QCOMPARE(guardadaAhora.Importe, guardada ? QStringLiteral("7") : QStringLiteral("1.234,50"));
    QCOMPARE(almacen.leer(1).cabecera.NIF, QStringLiteral("12345678Z"));

    frmHoja1 &hoja = *montaje.principal().hoja();
    if (guardada) {
        // Not offered: no question is asked, nothing reaches the sheet.
        for (const Mensajes::Mensaje &m : mensajes.mostrados())
            QVERIFY2(m.botones == Mensajes::Botones::Aceptar, qPrintable(m.texto));
        QCOMPARE(hoja.edtNIF->text(), QString());
        QVERIFY(!hoja.modificado());
        QVERIFY(!FicheroRecuperacion().existe());
        return;
    }
    QCOMPARE(mensajes.mostrados().size(), 1);
    QVERIFY2(mensajes.textos().first().startsWith(QStringLiteral("Se encontró una declaración que no se llegó a guardar (N.I.F. 12345678Z")),
             qPrintable(mensajes.textos().first()));
    QCOMPARE(estadoDe(hoja), alGuardar);
    QCOMPARE(hoja.edtIdDeclaracion->text(), QStringLiteral("1"));
    QCOMPARE(hoja.edtNIF->text(), QStringLiteral("12345678Z"));
    QCOMPARE(hoja.entregas().iNumElementos(), 2);
    QCOMPARE(hoja.edtImporte[0]->text(), QStringLiteral("7"));
    QVERIFY(hoja.modificado());
}

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "hijo-guardar") == 0)
        return hijoGuardar(QString::fromLocal8Bit(argv[2]), argv[3]);
    if (argc == 3 && qstrcmp(argv[1], "hijo") == 0)
        return hijo(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "hijo-entre-filas") == 0)
        return hijo(QString::fromLocal8Bit(argv[2]), true);
    TstRecuperacionPrograma prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_recuperacion_programa.moc"
