/*
 * Tests of importing exempt deliveries from a CSV file through the running program. Each test
 * writes a file into the program folder and has elegir replace the file chooser so it returns that
 * path. It then fires the import menu action and, while the modal preview frmImportarEntregas runs
 * its own loop, drives it through EnLaVista. Afterwards it checks the sheet's deliveries, the
 * modified flag, the error list and the recorded messages. init rebuilds a validated declaration
 * with three deliveries before every test. Files that cannot serve are refused with a message
 * before any preview opens.
 */
#include "base/Comandos.h"
#include "sheet/Cp1252.h"
#include "sheet/csv/ui/ComandosEntregasCsv.h"
#include "sheet/csv/ui/ModeloImportacion.h"
#include "sheet/csv/ui/frmImportarEntregas.h"
#include "tests/support/MensajesGuionados.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QAbstractItemModel>
#include <QTreeView>

namespace {

// Short name for the personal N.I.F. helper, used to give test rows distinct numbers.
QString nif(int n)
{
    return ProgramaDePrueba::nifPersonal(n);
}

// Runs `accion` on the preview as soon as it is up; `visto` tells whether it came.
class EnLaVista
{
public:
    // importar() blocks inside the preview's modal loop, so the checks must run from a timer that
    // fires inside that loop.
    explicit EnLaVista(std::function<void(frmImportarEntregas &)> accion)
        : m_accion(std::move(accion))
    {
        // Polls every 10 ms until the preview is the active modal widget.
        m_reloj.setInterval(10);
        QObject::connect(&m_reloj, &QTimer::timeout, &m_reloj, [this] {
            // The timer does nothing until the preview itself is the active modal window.
            auto *vista = qobject_cast<frmImportarEntregas *>(QApplication::activeModalWidget());
            if (!vista || m_ocupado)
                return;
            m_ocupado = true;
            m_visto = true;
            // Stopped before the action runs, so the action runs once even if it spins the event
            // loop.
            m_reloj.stop();
            m_accion(*vista);
            // A check that failed inside leaves it open: it must not wait for ever.
            if (vista->isVisible())
                vista->reject();
            m_ocupado = false;
        });
        m_reloj.start();
    }
    // Tests of refused files expect false here, because the preview must never appear.
    bool visto() const { return m_visto; }

private:
    QTimer m_reloj;
    std::function<void(frmImportarEntregas &)> m_accion;
    bool m_visto = false;
    bool m_ocupado = false;
};

// Reads column 0 of the top-level rows of the main window's error tree. The result is used to
// compare the list before and after an import, and to find the expected messages.
QStringList textosLista(frmPrincipal &principal)
{
    QStringList t;
    const QAbstractItemModel *modelo = principal.trvErrores()->model();
    for (int i = 0; i < modelo->rowCount(); ++i)
        t << modelo->index(i, 0).data().toString();
    return t;
}

} // namespace

class TstImportarEntregas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void vistaPreviaConLasComprobacionesDeLaHoja();
    void dejarFueraLasFilasConErrores();
    void cancelarNoCambiaNada();
    void ficheroQueNoSirve_data();
    void ficheroQueNoSirve();
    void cambiarLasColumnas();
    void conElTeclado();
    void limiteDeFilas();
    void ficheroEquivocadoGrande();
    void hojasDeContables_data();
    void hojasDeContables();
    void columnasConNombreYMuestra();
    void exportarEImportarEsExacto();
    void exportarSinEntregas();

private:
    QString escribir(const QString &nombre, const QByteArray &bytes);
    void elegir(const QString &ruta);
    // Fires the menu action by object name. The call returns only after the preview closes.
    void importar() { m_prog->principal().accion(QStringLiteral("mnuImportarEntregas"))->trigger(); }

    std::unique_ptr<ProgramaDePrueba> m_prog;
    std::unique_ptr<MensajesGuionados> m_mensajes;
};

void TstImportarEntregas::init()
{
    // The recorder is created before the program, so messages raised during startup are captured
    // too.
    m_mensajes = std::make_unique<MensajesGuionados>();
    m_prog = std::make_unique<ProgramaDePrueba>();
    QVERIFY(m_prog->mostrar());
    m_prog->rellenarCorrecta(QStringLiteral("12345678Z"), 3);
    bool cancelar = false;
    // An empty field name with index -1 asks for validation of the whole sheet, so the error list
    // starts from a validated declaration.
    m_prog->hoja().servicios().ValidarCampos(QString(), -1, cancelar);
    // Cleared so a test can tell that an import set the flag.
    m_prog->hoja().RegistroModificado = false;
    // Drops anything recorded during setup, so each test sees only its own messages.
    m_mensajes->olvidar();
}

void TstImportarEntregas::cleanup()
{
    // The flag is cleared before the program is destroyed. The program is reset before the
    // recorder, so teardown messages still have a recorder.
    m_prog->hoja().RegistroModificado = false;
    m_prog.reset();
    m_mensajes.reset();
}

// Returns the full path, or an empty string if the file could not be opened or fully written.
QString TstImportarEntregas::escribir(const QString &nombre, const QByteArray &bytes)
{
    const QString ruta = m_prog->carpeta.programa() + QLatin1Char('/') + nombre;
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return ruta;
}

void TstImportarEntregas::elegir(const QString &ruta)
{
    // The chooser ignores the mode and the suggested name and returns ruta, so both import and
    // export use it.
    m_prog->montaje->entregasCsv().fijarSelector([ruta](ComandosEntregasCsv::Modo, const QString &) { return ruta; });
}

void TstImportarEntregas::vistaPreviaConLasComprobacionesDeLaHoja()
{
    // After the header there are seven lines: one correct, a bad N.I.F., a repeat of a sheet row,
    // an odd position, an unreadable amount, a repeat of the file's first line, and an empty
    // N.I.F.
    const QString texto = QStringLiteral("N.I.F.;Nombre;Posición estadística;Importe\r\n") + nif(10) +
                          QStringLiteral(";Cliente diez, S.A.;2710194300;1.500\r\n"
                                         "12345678A;MAL NIF;2710194300;10\r\n") +
                          nif(1) + QStringLiteral(";REPETIDO DE LA HOJA;2710194300;5\r\n") + nif(11) +
                          QStringLiteral(";POSICION RARA;9999;7\r\n") + nif(12) +
                          QStringLiteral(";IMPORTE MALO;2710194300;doce\r\n") + nif(10) +
                          QStringLiteral(";REPETIDO DEL FICHERO;2710194300;1\r\n"
                                         ";SIN NIF;2710194300;1\r\n");
    // Encoded in Windows-1252, so the accented header has to be decoded from that code page.
    elegir(escribir(QStringLiteral("mezcla.csv"), Cp1252::codificar(texto)));

    const QStringList esperados[] = {
        {},
        {"3005011 Declaración exenta número 005, N.I.F. del Adquirente erróneo"},
        {"3006012 Declaración exenta 006 tiene los mismos valores de Nif y Posición Estadística que la 001"},
        {"3007033 Posición estadística 007 erronea o no incluida en el régimen combustibles del ZURV"},
        {"3008040 Declaración exenta número 008, Importe de la entrega obligatorio"},
        {"3009012 Declaración exenta 009 tiene los mismos valores de Nif y Posición Estadística que la 004"},
        {},
    };
    EnLaVista vista([&](frmImportarEntregas &d) {
        const QList<ModeloImportacion::Linea> &lineas = d.modelo().lineas();
        QCOMPARE(lineas.size(), 7);
        QVERIFY(d.chkCabecera->isChecked());
        for (int i = 0; i < 7; ++i)
            QCOMPARE(lineas.at(i).errores, esperados[i]);
        // As it will enter the sheet: capitals, the amount formatted.
        QCOMPARE(lineas.at(0).fila.entrega.NomAdquiriente, QStringLiteral("CLIENTE DIEZ, S.A."));
        QCOMPARE(lineas.at(0).fila.entrega.Importe, QStringLiteral("1.500,00"));
        QCOMPARE(lineas.at(0).fila.registro, 2);
        QVERIFY(lineas.at(4).fila.importeIlegible);
        QVERIFY(lineas.at(6).fila.sinNif);
        QVERIFY(lineas.at(0).comprobacion() == QStringLiteral("Correcta"));
        // The summary counts seven rows, only one of them without errors.
        QVERIFY(d.lblResumen->text().startsWith(QStringLiteral("7 filas: 1 sin errores, 6 con errores. "
                                                               "Se importarán 6 entregas detrás de las 3")));
        // The whole text of a row's checks, for the row chosen.
        d.tblFilas->selectRow(1);
        QCOMPARE(d.lblDetalle->text(), QStringLiteral("Fila 3: ") + esperados[1].constFirst());
        QTest::mouseClick(d.cmdImportar, Qt::LeftButton);
    });
    importar();
    QVERIFY(vista.visto());

    frmHoja1 &h = m_prog->hoja();
    // Three existing rows, six imported, plus the extra element that iNumElementos always counts
    // here. Element 8 is 3 + 5, the sixth file line, so the line without an N.I.F. was not brought
    // in.
    QCOMPARE(h.entregas().iNumElementos(), 3 + 6 + 1);
    QVERIFY(h.RegistroModificado);
    QCOMPARE(h.entregas().elemento(3).NomAdquiriente, QStringLiteral("CLIENTE DIEZ, S.A."));
    QCOMPARE(h.entregas().elemento(8).NomAdquiriente, QStringLiteral("REPETIDO DEL FICHERO"));
    // The first imported row shows at the top of the seven, with the focus.
    QCOMPARE(h.entregas().iPrimeraFila(), 3);
    QCOMPARE(h.lblIndiceElemento[0]->text(), QStringLiteral("4"));
    // QTRY is needed because the focus moves only once the dialog has closed and events have run.
    QTRY_COMPARE(m_prog->principal().focusWidget(), h.edtNifAdquiriente[0]);
    const QStringList lista = textosLista(m_prog->principal());
    for (const QStringList &e : esperados) {
        for (const QString &m : e)
            QVERIFY2(lista.contains(m), qPrintable(m));
    }
    QCOMPARE(m_mensajes->textos(), QStringList());
}

void TstImportarEntregas::dejarFueraLasFilasConErrores()
{
    const QString texto = nif(20) + QStringLiteral(";BIEN;2710194300;1\r\n12345678A;MAL;2710194300;1\r\n") + nif(21) +
                          QStringLiteral(";TAMBIEN BIEN;2710194300;2,5\r\n");
    elegir(escribir(QStringLiteral("dejar.csv"), texto.toUtf8()));
    // No header in the file, and leaving out rows with errors lets two of the three lines in.
    EnLaVista vista([](frmImportarEntregas &d) {
        QVERIFY(!d.chkCabecera->isChecked());
        d.optDejarFuera->click();
        QVERIFY(d.lblResumen->text().contains(QStringLiteral("Se importarán 2 entregas")));
        QVERIFY(d.modelo().seImporta(0));
        QVERIFY(!d.modelo().seImporta(1));
        d.cmdImportar->click();
    });
    importar();
    QVERIFY(vista.visto());
    const VectorEntregas &v = m_prog->hoja().entregas();
    QCOMPARE(v.iNumElementos(), 3 + 2 + 1);
    QCOMPARE(v.elemento(3).NifAdquiriente, nif(20));
    // The amount 2,5 enters with two decimals.
    QCOMPARE(v.elemento(4).Importe, QStringLiteral("2,50"));
}

void TstImportarEntregas::cancelarNoCambiaNada()
{
    elegir(escribir(QStringLiteral("cancelar.csv"), (nif(20) + QStringLiteral(";A;2710194300;1\r\n")).toUtf8()));
    // Rows and error list are captured before the import, so cancelling can be shown to change
    // nothing.
    const QList<ExemptDelivery> antes = m_prog->hoja().entregas().filas();
    const QStringList listaAntes = textosLista(m_prog->principal());
    EnLaVista vista([](frmImportarEntregas &d) { d.cmdCancelar->click(); });
    importar();
    QVERIFY(vista.visto());
    QCOMPARE(m_prog->hoja().entregas().filas(), antes);
    QVERIFY(!m_prog->hoja().RegistroModificado);
    QCOMPARE(textosLista(m_prog->principal()), listaAntes);
}

void TstImportarEntregas::ficheroQueNoSirve_data()
{
    // The no está row writes no file, and the test picks a missing path by its tag.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("dañado") << QByteArray("12345678Z;\"ACME;2710;1\r\n")
                            << "El fichero está dañado: tiene comillas sin cerrar o mal colocadas.";
    QTest::newRow("vacío") << QByteArray("\r\n") << "El fichero está vacío: no contiene ninguna entrega.";
    QTest::newRow("dos columnas") << QByteArray("12345678Z;ACME\r\n00000001R;BETA\r\n")
                                  << "El fichero tiene 2 columnas y cada entrega necesita cuatro";
    QTest::newRow("no está") << QByteArray() << "No se puede abrir el fichero.";
}

void TstImportarEntregas::ficheroQueNoSirve()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mensaje);
    const QString ruta = QLatin1String(QTest::currentDataTag()) == QLatin1String("no está")
                             ? m_prog->carpeta.programa() + QStringLiteral("/no-esta.csv")
                             : escribir(QStringLiteral("malo.csv"), bytes);
    elegir(ruta);
    const QList<ExemptDelivery> antes = m_prog->hoja().entregas().filas();
    EnLaVista vista([](frmImportarEntregas &d) { d.reject(); });
    importar();
    // The file is refused before any preview appears; the reject action is only there so a preview
    // could not block the test.
    QVERIFY(!vista.visto());
    QCOMPARE(m_mensajes->textos().size(), 1);
    // The message must start with this text: the file name in angle quotes, a blank line, then the
    // reason. startsWith allows the reason to continue.
    const QString esperado = QStringLiteral("No se ha importado ninguna entrega del fichero «%1».\r\n\r\n")
                                 .arg(QFileInfo(ruta).fileName()) + mensaje;
    QVERIFY2(m_mensajes->textos().constFirst().startsWith(esperado), qPrintable(m_mensajes->textos().constFirst()));
    QCOMPARE(m_mensajes->mostrados().constFirst().icono, Mensajes::Icono::Error);
    QCOMPARE(m_prog->hoja().entregas().filas(), antes);
    QVERIFY(!m_prog->hoja().RegistroModificado);
}

void TstImportarEntregas::cambiarLasColumnas()
{
    // No header, and not in the order the program exports.
    const QString texto = QStringLiteral("1.234,56;Cliente veinte;") + nif(20) + QStringLiteral(";2710194300;x\r\n");
    elegir(escribir(QStringLiteral("orden.csv"), texto.toUtf8()));
    EnLaVista vista([](frmImportarEntregas &d) {
        QVERIFY(!d.chkCabecera->isChecked());
        QVERIFY(!d.modelo().lineas().constFirst().errores.isEmpty());
        // Each combo item carries a 0-based column index as data, found with findData.
        const auto elegirColumna = [&d](ColumnasEntregas::Dato dato, int columna) {
            QComboBox *c = d.columna(dato);
            c->setCurrentIndex(c->findData(columna));
        };
        // Column 2 is the third field. Position still reads from 2 by default, so the clash
        // disables Importar.
        elegirColumna(ColumnasEntregas::Nif, 2);
        QCOMPARE(d.lblProblema->text(),
                 QStringLiteral("N.I.F. y Posición estadística no pueden leerse de la misma columna."));
        QVERIFY(!d.cmdImportar->isEnabled());
        elegirColumna(ColumnasEntregas::Posicion, 3);
        // Once position moves to column 3 and the amount to column 0, the row reads cleanly.
        elegirColumna(ColumnasEntregas::Importe, 0);
        QVERIFY(d.lblProblema->text().isEmpty());
        QVERIFY(d.cmdImportar->isEnabled());
        const ModeloImportacion::Linea &l = d.modelo().lineas().constFirst();
        QCOMPARE(l.fila.entrega.NifAdquiriente, nif(20));
        QCOMPARE(l.fila.entrega.Importe, QStringLiteral("1.234,56"));
        QCOMPARE(l.errores, QStringList());
        d.cmdImportar->click();
    });
    importar();
    QVERIFY(vista.visto());
    // The name enters the sheet in capitals.
    QCOMPARE(m_prog->hoja().entregas().elemento(3).NomAdquiriente, QStringLiteral("CLIENTE VEINTE"));
}

void TstImportarEntregas::conElTeclado()
{
    const QString texto = nif(20) + QStringLiteral(";BIEN;2710194300;1\r\n12345678A;MAL;2710194300;1\r\n");
    elegir(escribir(QStringLiteral("teclado.csv"), texto.toUtf8()));
    EnLaVista vista([](frmImportarEntregas &d) {
        // Waits until the preview is the active window, so the key events go to it.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // From the first choice the arrow moves to leaving out the rows with
        // errors; Enter presses Importar wherever the focus is.
        d.optTodas->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), d.optTodas);
        QTest::keyClick(d.optTodas, Qt::Key_Down);
        QVERIFY(d.optDejarFuera->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    importar();
    QVERIFY(vista.visto());
    // Only BIEN enters, since the other row has errors and was left out.
    QCOMPARE(m_prog->hoja().entregas().iNumElementos(), 3 + 1 + 1);
}

void TstImportarEntregas::limiteDeFilas()
{
    frmHoja1 &h = m_prog->hoja();
    // The sheet is filled up to kMaxFilas - 2, that is 32 764 rows, so the file's three rows make
    // 32 767, one over the limit. Filler N.I.F.s run from 100 to about 32 861 and never meet 90001
    // to 90003.
    for (int i = 100; h.entregas().iNumElementos() - 1 < VectorEntregas::kMaxFilas - 2; ++i) {
        ExemptDelivery e;
        e.NifAdquiriente = nif(i);
        e.NomAdquiriente = QStringLiteral("RELLENO");
        e.PosEst = QStringLiteral("2710194300");
        e.Importe = QStringLiteral("1,00");
        h.entregas().MoverRegistroAMemoria(e);
    }
    // The rows are pushed straight into the vector and shown once at the end.
    h.MostrarglbVecRegistroIdEntregaExentas();
    const QList<ExemptDelivery> antes = h.entregas().filas();
    QString texto;
    for (int i = 1; i <= 3; ++i)
        texto += nif(90000 + i) + QStringLiteral(";NUEVA;2710194300;1\r\n");
    elegir(escribir(QStringLiteral("muchas.csv"), texto.toUtf8()));
    EnLaVista vista([this](frmImportarEntregas &d) {
        QVERIFY(d.lblResumen->text().contains(QStringLiteral("juntas pasan de 32.766")));
        d.cmdImportar->click();
        // Told, and still in the preview.
        QCOMPARE(m_mensajes->textos().size(), 1);
        QVERIFY(m_mensajes->textos().constFirst().startsWith(
            QStringLiteral("La declaración tiene 32.764 entregas exentas y el fichero aporta 3")));
        QVERIFY(d.isVisible());
        d.cmdCancelar->click();
    });
    importar();
    QVERIFY(vista.visto());
    QCOMPARE(h.entregas().filas(), antes);
}

// A wrong file picked by mistake, just under the size limit: read off the
// window's thread and refused with the reason, the declaration untouched.
void TstImportarEntregas::ficheroEquivocadoGrande()
{
    // Writing empty bytes only creates the file and yields its path. The loop below then fills it.
    const QString ruta = escribir(QStringLiteral("equivocado.csv"), QByteArray());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray lineas = QByteArray("1;2\n").repeated(1024 * 1024);
    // Each write adds 4 MiB (1 048 576 lines of four bytes), and sixteen writes reach 63 MiB,
    // about 16.5 million lines.
    while (f.size() < 63 * 1024 * 1024)
        QCOMPARE(f.write(lineas), lineas.size());
    f.close();
    elegir(ruta);
    const QList<ExemptDelivery> antes = m_prog->hoja().entregas().filas();
    EnLaVista vista([](frmImportarEntregas &d) { d.reject(); });
    importar();
    // The size check refuses the file before any preview opens.
    QVERIFY(!vista.visto());
    QCOMPARE(m_mensajes->textos().size(), 1);
    QVERIFY2(m_mensajes->textos().constFirst().startsWith(
                 QStringLiteral("No se ha importado ninguna entrega del fichero «equivocado.csv».\r\n\r\n"
                                "El fichero tiene más de 32.866 filas")),
             qPrintable(m_mensajes->textos().constFirst()));
    QCOMPARE(m_prog->hoja().entregas().filas(), antes);
    QVERIFY(!m_prog->hoja().RegistroModificado);
}

void TstImportarEntregas::hojasDeContables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entran");
    // noSonEntregas counts the lines the preview takes for something other than deliveries, such
    // as titles, blank lines, repeated headers and totals. The header row in use is not counted.
    QTest::addColumn<int>("noSonEntregas");
    const auto utf8 = [](const QString &t) { return t.toUtf8(); };
    const QString a = nif(30);
    const QString b = nif(31);
    const QString dos = QStringLiteral(";UNO;2710194300;1.000,00\r\n") + b + QStringLiteral(";DOS;2710194300;2.000,50\r\n");
    const QStringList esperadas = {a + QStringLiteral(" 1.000,00"), b + QStringLiteral(" 2.000,50")};

    QTest::newRow("título encima de la cabecera")
        << utf8(QStringLiteral("Relación de entregas exentas - ejercicio 2020;;;\r\n"
                               "N.I.F.;Nombre;Posición estadística;Importe\r\n") + a + dos)
        << esperadas << 1;
    QTest::newRow("dos títulos y una fila en blanco")
        << utf8(QStringLiteral("COMBUSTIBLES DEL SUR SA;;;\r\nListado de ventas exentas;;;\r\n;;;\r\n"
                               "NIF;Cliente;TARIC;Base\r\n") + a + dos)
        << esperadas << 3;
    QTest::newRow("total al pie")
        << utf8(QStringLiteral("N.I.F.;Nombre;Posición estadística;Importe\r\n") + a + dos +
                QStringLiteral(";TOTAL;;3.000,50\r\n"))
        << esperadas << 1;
    QTest::newRow("total en la columna del N.I.F.")
        << utf8(QStringLiteral("N.I.F.;Nombre;Posición estadística;Importe\r\n") + a + dos +
                QStringLiteral("TOTAL;;;3.000,50\r\n;;;\r\nSuma y sigue;;;3.000,50\r\n"))
        << esperadas << 3;
    QTest::newRow("cabecera repetida en cada página")
        << utf8(QStringLiteral("NIF;Nombre;Posición;Importe\r\n") + a +
                QStringLiteral(";UNO;2710194300;1.000,00\r\n;;;\r\nNIF;Nombre;Posición;Importe\r\n") + b +
                QStringLiteral(";DOS;2710194300;2.000,50\r\n"))
        << esperadas << 2;
    // Dots, hyphens, spaces, an ES prefix and lower case are all stripped from the N.I.F.; none of
    // these four lines is a non-delivery.
    QTest::newRow("N.I.F. con puntos, guiones y prefijo")
        << utf8(QStringLiteral("NIF;Nombre;Posición;Importe\r\n12.345.678-Z;UNO;2710194300;1,00\r\n"
                               "B-53012345;DOS;2710194300;2,00\r\nES00000031W;TRES;2710194300;3,00\r\n"
                               "es 00.000.030-t;CUATRO;2710194300;4,00\r\n"))
        << QStringList{"12345678Z 1,00", "B53012345 2,00", "00000031W 3,00", "00000030T 4,00"} << 0;
    // Columns are found by their header among eight fields, and the total line with no N.I.F. is a
    // non-delivery.
    QTest::newRow("columnas en otro orden y de más")
        << utf8(QStringLiteral("Fecha;Factura;N.I.F./C.I.F.;Razón social;Posición estadística;Base imponible;IGIC;"
                               "Total factura\r\n15/03/2020;F-001;") + a +
                QStringLiteral(";UNO;2710194300;1.000,00;0,00;1.000,00\r\n16/03/2020;F-002;") + b +
                QStringLiteral(";DOS;2710194300;2.000,50;0,00;2.000,50\r\n;;;;;3.000,50;0,00;3.000,50\r\n"))
        << esperadas << 1;
    QTest::newRow("tabulador, comillas y título")
        << utf8(QStringLiteral("\"Entregas exentas\"\t\t\t\r\n\"NIF\"\t\"Nombre\"\t\"Posición\"\t\"Importe\"\r\n\"") +
                a + QStringLiteral("\"\t\"UNO\"\t\"2710194300\"\t\"1.000,00\"\r\n\"") + b +
                QStringLiteral("\"\t\"DOS\"\t\"2710194300\"\t\"2.000,50\"\r\n"))
        << esperadas << 1;
    // A leading order column and Windows-1252 text with a euro sign and Ñ.
    QTest::newRow("Windows-1252, número de orden y euros")
        << Cp1252::codificar(QStringLiteral("Nº;Razón social;NIF/CIF;TARIC;Importe (€)\r\n1;CAÑAS SL;") + a +
                             QStringLiteral(";2710194300;1.000,00\r\n2;PEÑA SA;") + b +
                             QStringLiteral(";2710194300;2.000,50\r\n"))
        << esperadas << 0;
    // A comma separator with dot decimals: 1000.00 enters as 1.000,00.
    QTest::newRow("coma, importes con punto y título")
        << utf8(QStringLiteral("Ventas exentas 2020,,,\r\nCIF,Cliente,Posicion,Importe\r\n") + a +
                QStringLiteral(",UNO,2710194300,1000.00\r\n") + b + QStringLiteral(",DOS,2710194300,2000.50\r\n"))
        << esperadas << 1;
}

// Files as bookkeepers' programs and spreadsheets save them, imported with
// the preview's choices as they come: their deliveries land on the sheet,
// and nothing else.
void TstImportarEntregas::hojasDeContables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entran);
    QFETCH(int, noSonEntregas);
    elegir(escribir(QStringLiteral("contable.csv"), bytes));
    EnLaVista vista([&](frmImportarEntregas &d) {
        int omitidas = 0;
        for (const ModeloImportacion::Linea &l : d.modelo().lineas()) {
            if (!l.esEntrega())
                ++omitidas;
        }
        QCOMPARE(omitidas, noSonEntregas);
        // Lines that are not deliveries are left out unless that box is ticked.
        QVERIFY(!d.chkIncluirNoEntregas->isChecked());
        d.cmdImportar->click();
    });
    importar();
    QVERIFY(vista.visto());
    QCOMPARE(m_mensajes->textos(), QStringList());
    QStringList llegadas;
    const VectorEntregas &v = m_prog->hoja().entregas();
    // Reads from index 3, past the three existing rows, up to but not including the final extra
    // element.
    for (int i = 3; i < v.iNumElementos() - 1; ++i)
        llegadas << v.elemento(i).NifAdquiriente + QLatin1Char(' ') + v.elemento(i).Importe;
    QCOMPARE(llegadas, entran);
}

// The column choosers name each column as its header does, with a value of
// the first delivery; the counts agree in number.
void TstImportarEntregas::columnasConNombreYMuestra()
{
    const QString texto = QStringLiteral("Listado;;;\r\nNIF;Cliente;Posición;Importe\r\n") + nif(30) +
                          QStringLiteral(";UNO;2710194300;1.000,00\r\nTOTAL;;;1.000,00\r\n");
    elegir(escribir(QStringLiteral("columnas.csv"), texto.toUtf8()));
    EnLaVista vista([&](frmImportarEntregas &d) {
        QCOMPARE(d.filaCabecera(), 1);
        QVERIFY(d.chkCabecera->isChecked());
        QComboBox *nombre = d.columna(ColumnasEntregas::Nombre);
        // The combo text numbers columns from 1 and shows the header name and a value from the
        // first delivery.
        QCOMPARE(nombre->currentText(), QStringLiteral("Columna 2: Cliente (p. ej. UNO)"));
        QCOMPARE(d.columna(ColumnasEntregas::Nif)->currentText(),
                 QStringLiteral("Columna 1: NIF (p. ej. %1)").arg(nif(30)));
        // Three rows after the header: the title, the delivery and the total.
        QCOMPARE(d.lblResumen->text(),
                 QStringLiteral("3 filas: 1 sin errores, 0 con errores, 2 que no parecen entregas. Se importará 1 "
                                "entrega detrás de las 3 que ya tiene la declaración."));
        // Brought in on request: the title and the total become rows, faulty ones.
        d.chkIncluirNoEntregas->click();
        QVERIFY(d.lblResumen->text().contains(QStringLiteral("Se importarán 3 entregas")));
        d.cmdCancelar->click();
    });
    importar();
    QVERIFY(vista.visto());
}

void TstImportarEntregas::exportarEImportarEsExacto()
{
    frmHoja1 &h = m_prog->hoja();
    // Values that could trip a CSV round trip: Ñ, commas and hyphens in the name, a 13-digit
    // amount and an empty amount.
    h.entregas().elemento(0).NomAdquiriente = QStringLiteral("PEÑA ALVAREZ, MARIA - GASOLEOS S.L.");
    h.entregas().elemento(1).Importe = QStringLiteral("1000000000000");
    h.entregas().elemento(2).Importe.clear();
    const QList<ExemptDelivery> originales = h.entregas().filas();
    const QString ruta = m_prog->carpeta.programa() + QStringLiteral("/exportadas.csv");
    elegir(ruta);
    m_prog->principal().accion(QStringLiteral("mnuExportarEntregas"))->trigger();
    QCOMPARE(m_mensajes->textos(),
             QStringList{QStringLiteral("Se han exportado 3 entregas exentas al fichero «exportadas.csv».")});

    // The sheet is emptied and shown, so the import rebuilds it from the file alone and must match
    // the originals exactly.
    h.ResetearMemIdEntregaExenta();
    h.MostrarglbVecRegistroIdEntregaExentas();
    EnLaVista vista([](frmImportarEntregas &d) {
        QVERIFY(d.chkCabecera->isChecked());
        // No exported line may raise a warning when read back.
        for (const ModeloImportacion::Linea &l : d.modelo().lineas())
            QCOMPARE(l.fila.avisos, QStringList());
        d.cmdImportar->click();
    });
    importar();
    QVERIFY(vista.visto());
    QCOMPARE(h.entregas().filas(), originales);
}

void TstImportarEntregas::exportarSinEntregas()
{
    m_prog->hoja().ResetearMemIdEntregaExenta();
    const QString ruta = m_prog->carpeta.programa() + QStringLiteral("/nada.csv");
    elegir(ruta);
    // Runs the export command directly rather than through its menu action.
    m_prog->principal().ejecutar(Comandos::ExportarEntregas);
    QCOMPARE(m_mensajes->textos(), QStringList{QStringLiteral("La declaración no tiene entregas exentas que exportar.")});
    // With nothing to export, no file is created.
    QVERIFY(!QFile::exists(ruta));
}

// QTEST_MAIN builds a full QApplication, which these tests need because they show windows and
// dialogs.
QTEST_MAIN(TstImportarEntregas)
#include "tst_importarentregas.moc"
