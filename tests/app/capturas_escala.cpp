// Not a test: pictures of the main window (with the error panel) and of the
// dialogs at a scale factor, to be looked at and kept beside the tests
// (tests/app/capturas/). Usage: capturas_escala <folder> <factor>
// Run on the offscreen platform; every window is drawn at its own size.

#include "app/TraduccionQt.h"
#include "app/frmInicio.h"
#include "printing/impresoras/EstadoImpresoras.h"
#include "printing/ui/frmAtencion.h"
#include "printing/ui/frmComprobarHoja.h"
#include "printing/ui/frmSeleccionarImpresora.h"
#include "reftables/frmSeleccionarPosEst.h"
#include "sheet/csv/LectorCsv.h"
#include "sheet/csv/ui/frmImportarEntregas.h"
#include "store/frmSeleccionarDeclaracion.h"
#include "submission/ui/frmCancelaPresentacionTelematica.h"
#include "submission/ui/frmPresentacionTelematica.h"
#include "tests/support/Medicion.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Shows the window and waits until the program is idle. It then handles pending events so the last
// layout and paint are done, and grabs the widget at its own size. It prints "guardada" or "FALLO"
// with the path and returns whether the file was written.
bool guardar(QWidget &ventana, const QString &ruta)
{
    ventana.show();
    Medicion::hastaReposo();
    QApplication::processEvents();
    // `grab` renders only this widget. `save` picks the PNG format from the path's extension.
    const bool bien = ventana.grab().save(ruta);
    std::printf("%s %s\n", bien ? "guardada" : "FALLO", qPrintable(ruta));
    return bien;
}

} // namespace

int main(int argc, char *argv[])
{
    // Exactly a folder and a factor are expected. Anything else exits with 2 before any file is
    // made.
    if (argc != 3)
        return 2;
    // Qt reads `QT_SCALE_FACTOR` when the application starts, so it must be set before
    // `QApplication` is built.
    qputenv("QT_SCALE_FACTOR", argv[2]);
    QApplication app(argc, argv);
    TraduccionQt::instalar();
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    // The factor becomes a whole percentage for the file names: "1.5" gives "150" and "1.25" gives
    // "125". A factor that is not a number gives "0".
    const QString escala = QString::number(int(QByteArray(argv[2]).toDouble() * 100));
    QDir().mkpath(carpeta);
    // For example, with folder "out" and factor "1.5", `ruta("principal")` gives
    // "out/150-principal.png".
    const auto ruta = [&](const char *nombre) { return QStringLiteral("%1/%2-%3.png").arg(carpeta, escala, QLatin1String(nombre)); };

    MensajesGuionados mensajes;
    ProgramaDePrueba p;
    frmPrincipal &principal = p.principal();
    // Nine entries are filled in, and then a postal code that the accessibility test also uses to
    // cause an error. This way the error panel has something to list.
    p.rellenarCorrecta(QStringLiteral("12345678Z"), 9);
    p.hoja().edtCodigoPostal->setText(QStringLiteral("99999"));
    principal.showNormal();
    principal.resize(900, 640);
    principal.MostrarPanelErrores(true, true);
    bool bien = guardar(principal, ruta("principal"));

    const LecturaCsv lectura = LectorCsv::leer(
        "Listado de entregas;;;\nNIF;Nombre;Posici\xc3\xb3n;Importe\n12345678Z;CLIENTE UNO;2710194300;1.000,00\n"
        "12345678A;MAL NIF;2710194300;10,00\nTOTAL;;;1.010,00\n");
    frmImportarEntregas importar(p.hoja(), lectura, QStringLiteral("Entregas.csv"));
    // `guardar` comes before `&& bien`, so every picture is still taken after an earlier failure.
    // Written as `bien && guardar(...)`, it would stop saving once one had failed.
    bien = guardar(importar, ruta("importar")) && bien;

    EstadoImpresoras estado;
    frmSeleccionarImpresora impresora(nullptr, &estado);
    bien = guardar(impresora, ruta("impresora")) && bien;

    frmPresentacionTelematica presentacion(QStringLiteral("B35123456_20200301120000.dec"),
                                           QStringLiteral("/home/usuario/Zedidi738/Datos/Presentaciones"),
                                           QStringLiteral("https://sede.example/738"));
    bien = guardar(presentacion, ruta("presentacion")) && bien;

    frmCancelaPresentacionTelematica cancelada;
    bien = guardar(cancelada, ruta("presentacion-cancelada")) && bien;

    DeclaracionGuardada d;
    d.numero = 1;
    d.cabecera.NIF = QStringLiteral("12345678Z");
    d.cabecera.Nombre = QStringLiteral("COMBUSTIBLES DEL SUR SA");
    d.cabecera.Ejercicio = QStringLiteral("2020");
    frmSeleccionarDeclaracion declaraciones(frmSeleccionarDeclaracion::Modo::Abrir, {d}, 0);
    bien = guardar(declaraciones, ruta("declaraciones")) && bien;

    frmSeleccionarPosEst posiciones(QStringLiteral("20200101"));
    bien = guardar(posiciones, ruta("posiciones")) && bien;

    frmAtencion atencion;
    bien = guardar(atencion, ruta("atencion")) && bien;

    ComprobacionHoja::Revision resultado;
    resultado.cajas = {ComprobacionHoja::Estado::Leida, ComprobacionHoja::Estado::NoLeida};
    resultado.trozos = 2;
    frmComprobarHoja comprobar(resultado, QStringLiteral("hoja.png"), QStringLiteral("7380000000001"));
    bien = guardar(comprobar, ruta("comprobar-hoja")) && bien;

    frmInicio acerca;
    acerca.mostrarAceptar(true);
    bien = guardar(acerca, ruta("acerca-de")) && bien;
    // Qt's own: a field's menu and the file dialog, in Spanish.
    std::unique_ptr<QMenu> menu(p.hoja().edtNombre->createStandardContextMenu());
    menu->adjustSize();
    bien = guardar(*menu, ruta("menu-del-campo")) && bien;
    // The menu is hidden before the file dialog is shown.
    menu->hide();
    QTemporaryDir carpetaVista;
    QDir().mkpath(carpetaVista.path() + QStringLiteral("/Contabilidad"));
    // Opening for writing creates an empty file, and the temporary `QFile` closes it on
    // destruction. The dialog then lists one folder and one file.
    QFile(carpetaVista.path() + QStringLiteral("/Entregas.csv")).open(QIODevice::WriteOnly);
    QFileDialog fichero(nullptr, QStringLiteral("Importar entregas"), carpetaVista.path(),
                        QStringLiteral("Ficheros CSV (*.csv *.txt);;Todos los ficheros (*)"));
    // This forces Qt's own widget dialog, which can be grabbed and shows Qt's Spanish texts.
    fichero.setOption(QFileDialog::DontUseNativeDialog);
    bien = guardar(fichero, ruta("fichero")) && bien;

    // This marks the filled-in sheet as having no changes before the main window is destroyed at
    // the end of `main`.
    principal.hoja()->marcarSinCambios();
    // The exit code is 0 only if every picture was saved, and 1 otherwise.
    return bien ? 0 : 1;
}
