#include "app/MontajePrograma.h"
#include "app/frmAyuda.h"
#include "app/frmPrincipal.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/Twips.h"
#include "sheet/frmHoja1.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

namespace {

class ServiciosContados : public ServiciosHoja
{
public:
    explicit ServiciosContados(int *validaciones) : m_validaciones(validaciones) {}
    void ValidarCampos(const QString &campo, int, bool &Cancel) override
    {
        if (campo.isEmpty())
            ++*m_validaciones;
        Cancel = false;
    }

private:
    int *m_validaciones;
};

} // namespace

class TstPrincipal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menusConSusTeclas_data();
    void menusConSusTeclas();
    void barraConSusClaves();
    void tamanoMinimo();
    void sinBarraVerticalSiCabe();
    void separadorEntreLimites();
    void panelDeErrores();
    void mostrarControlConMargen();
    void copiarDiagnostico();
    void cortarNoCambiaLoQueNoSeEdita();
    void ayudaPorTema_data();
    void ayudaPorTema();
};

void TstPrincipal::menusConSusTeclas_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QKeySequence>("atajo");
    QTest::newRow("abrir") << "mnuAbrir" << "&Abrir" << QKeySequence(Qt::CTRL | Qt::Key_A);
    QTest::newRow("guardar") << "mnuGuardar" << "&Guardar" << QKeySequence(Qt::CTRL | Qt::Key_G);
    QTest::newRow("imprimir") << "mnuImprimir" << "Im&primir" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("telematica") << "mnuTelematica" << "Presentación &Telemática" << QKeySequence(Qt::CTRL | Qt::Key_T);
    QTest::newRow("salir") << "mnuSalir" << "Sa&lir" << QKeySequence();
    QTest::newRow("cortar") << "mnuCortar" << "Cor&tar" << QKeySequence(Qt::CTRL | Qt::Key_X);
    QTest::newRow("ver errores") << "mnuVerErrores" << "Ver &Errores" << QKeySequence();
    QTest::newRow("acerca") << "mnuAcercaDe" << "&Acerca de..." << QKeySequence();
}

void TstPrincipal::menusConSusTeclas()
{
    QFETCH(QString, clave);
    QFETCH(QString, texto);
    QFETCH(QKeySequence, atajo);
    frmPrincipal ventana;
    QAction *a = ventana.accion(clave);
    QVERIFY(a);
    QCOMPARE(a->text(), texto);
    QCOMPARE(a->shortcut(), atajo);
    QStringList menus;
    for (QAction *m : ventana.menuBar()->actions())
        menus << m->text();
    QCOMPARE(menus, (QStringList{"&Archivo", "&Edición", "&Ver", "Ay&uda"}));
}

void TstPrincipal::barraConSusClaves()
{
    frmPrincipal ventana;
    const QStringList claves = {"Abrir", "Guardar", "Eliminar", "Imprimir", "Telematica", "Cortar", "Copiar",
                                "Pegar", "VerErrores", "Ayuda"};
    for (const QString &c : claves) {
        QVERIFY2(ventana.accion(c), qPrintable(c));
        QVERIFY(!ventana.accion(c)->toolTip().isEmpty());
    }
    QCOMPARE(ventana.accion(QStringLiteral("VerErrores"))->toolTip(), QStringLiteral("Ver errores de la declaración"));
    QVERIFY(ventana.accion(QStringLiteral("NuevaDeclaración")));
    QVERIFY(ventana.accion(QStringLiteral("CopiarDeclaración")));
}

void TstPrincipal::tamanoMinimo()
{
    frmPrincipal ventana;
    ventana.show();
    ventana.resize(100, 100);
    QVERIFY(ventana.width() >= Twips::px(6000));
    QVERIFY(ventana.height() >= Twips::px(4000));
}

void TstPrincipal::sinBarraVerticalSiCabe()
{
    frmPrincipal ventana;
    ventana.resize(1400, 1300);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.Redimensionar();
    QVERIFY(!ventana.vScrollBar()->isVisible());
    QCOMPARE(ventana.hoja()->pos(), QPoint(0, 0));

    ventana.resize(600, 400);
    QTRY_VERIFY(ventana.vScrollBar()->isVisible());
    QVERIFY(ventana.hScrollBar()->isVisible());
    ventana.vScrollBar()->setValue(200);
    QCOMPARE(ventana.hoja()->pos().y(), -200);
}

void TstPrincipal::separadorEntreLimites()
{
    frmPrincipal ventana;
    ventana.resize(900, 900);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.MostrarPanelErrores(true, false);
    const int tercio = Twips::twips(ventana.height()) / 3;
    for (int i = 0; i < 50; ++i)
        ventana.arrastrarSeparador(-600);
    QCOMPARE(ventana.altoPanelTwips(), tercio);
    for (int i = 0; i < 50; ++i)
        ventana.arrastrarSeparador(600);
    QCOMPARE(ventana.altoPanelTwips(), frmPrincipal::kPanelMinimo);
}

void TstPrincipal::panelDeErrores()
{
    frmPrincipal ventana;
    int validaciones = 0;
    ventana.hoja()->instalarServicios(std::make_unique<ServiciosContados>(&validaciones));
    ventana.show();
    QVERIFY(!ventana.panelErroresVisible());
    QVERIFY(!ventana.accion(QStringLiteral("mnuVerErrores"))->isChecked());
    ventana.accion(QStringLiteral("mnuVerErrores"))->trigger();
    QVERIFY(ventana.panelErroresVisible());
    QVERIFY(ventana.accion(QStringLiteral("VerErrores"))->isChecked());
    QCOMPARE(validaciones, 1);
    ventana.trvErrores()->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("x")}));
    ventana.accion(QStringLiteral("VerErrores"))->trigger();
    QVERIFY(!ventana.panelErroresVisible());
    QVERIFY(!ventana.accion(QStringLiteral("mnuVerErrores"))->isChecked());
    QCOMPARE(ventana.trvErrores()->topLevelItemCount(), 1);
}

void TstPrincipal::mostrarControlConMargen()
{
    frmPrincipal ventana;
    ventana.resize(800, 500);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.Redimensionar();
    QWidget *fila = ventana.hoja()->edtNifAdquiriente[6];
    ventana.MostrarControl(fila);
    const QRect r(fila->mapTo(ventana.zonaHoja(), QPoint(0, 0)), fila->size());
    QCOMPARE(r.bottom() + 1, ventana.zonaHoja()->height() - Twips::px(100));

    QWidget *arriba = ventana.hoja()->cmbAdministracion;
    ventana.MostrarControl(arriba);
    QCOMPARE(arriba->mapTo(ventana.zonaHoja(), QPoint(0, 0)).y(), Twips::px(100));
}

void TstPrincipal::copiarDiagnostico()
{
    frmPrincipal ventana;
    ventana.hoja()->NuevaDeclaracion();
    ventana.fijarTextoDiagnostico([&ventana] { return MontajePrograma::textoDiagnostico(*ventana.hoja()); });
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    ventana.Copiar();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
    ventana.fijarModoDiagnostico(true);
    ventana.Copiar();
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("7380")));
}

void TstPrincipal::cortarNoCambiaLoQueNoSeEdita()
{
    frmPrincipal ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.hoja()->NuevaDeclaracion();
    QLineEdit *ejercicio = ventana.hoja()->edtEjercicio;
    ejercicio->setFocus();
    ejercicio->selectAll();
    QTRY_COMPARE(QApplication::focusWidget(), ejercicio);
    ventana.Cortar();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2020"));
    QCOMPARE(ejercicio->text(), QStringLiteral("2020"));

    QLineEdit *nombre = ventana.hoja()->edtNombre;
    nombre->setFocus();
    nombre->setText(QStringLiteral("EMPRESA"));
    nombre->selectAll();
    QTRY_COMPARE(QApplication::focusWidget(), nombre);
    ventana.Cortar();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("EMPRESA"));
    QCOMPARE(nombre->text(), QString());
}

void TstPrincipal::ayudaPorTema_data()
{
    QTest::addColumn<int>("tema");
    QTest::addColumn<QString>("pagina");
    QTest::newRow("indice") << 0 << "index.html";
    QTest::newRow("administracion") << 401 << "401.html";
    QTest::newRow("entregas") << 404 << "404.html";
}

void TstPrincipal::ayudaPorTema()
{
    QFETCH(int, tema);
    QFETCH(QString, pagina);
    CarpetaDePrueba carpeta;
    QDir().mkpath(carpeta.programa() + QStringLiteral("/Ayuda"));
    for (const QString &f : QDir(QStringLiteral(ZEDIDI_AYUDA_FUENTE)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(ZEDIDI_AYUDA_FUENTE "/") + f, carpeta.programa() + QStringLiteral("/Ayuda/") + f);
    frmPrincipal ventana;
    frmAyuda *ayuda = frmAyuda::mostrar(&ventana, tema);
    QVERIFY(ayuda);
    QVERIFY(ayuda->visor()->source().toString().endsWith(pagina));
    QVERIFY(!ayuda->visor()->toPlainText().isEmpty());
}

QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
