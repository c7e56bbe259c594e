#include "base/Comandos.h"
#include "printing/ui/ComandoVistaPreliminar.h"
#include "tests/support/MensajesGuionados.h"
#include "store/RecuperacionHoja.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QtTest>

// "Vista preliminar" through the whole program: the draft's pages in Qt's
// print preview, one sheet 1 for the first ten rows and a continuation
// sheet for every further 21, and nothing recorded anywhere.
class TstVistaPreliminar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paginas_data();
    void paginas();
};

namespace {

// Every file of the program folder with a digest of its bytes; the recovery
// copy of the unsaved declaration is not a record of the preview.
QMap<QString, QByteArray> huella(const QString &carpeta)
{
    QMap<QString, QByteArray> ficheros;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (ruta.endsWith(QStringLiteral("/Recuperacion.txt")))
            continue;
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly))
            ficheros.insert(ruta, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5));
    }
    return ficheros;
}

} // namespace

void TstVistaPreliminar::paginas_data()
{
    QTest::addColumn<int>("filas");
    QTest::addColumn<int>("paginas");
    QTest::newRow("1 fila") << 1 << 1;
    QTest::newRow("15 filas") << 15 << 2;
    QTest::newRow("31 filas, la hoja de continuación llena") << 31 << 2;
    QTest::newRow("32 filas") << 32 << 3;
}

void TstVistaPreliminar::paginas()
{
    QFETCH(int, filas);
    QFETCH(int, paginas);
    ProgramaDePrueba p;
    QVERIFY(p.mostrar());
    MensajesGuionados mensajes;
    p.rellenarCorrecta(QStringLiteral("12345678Z"), filas);
    const auto antes = huella(p.carpeta.programa());

    int paginasVistas = -1;
    QString titulo;
    QStringList acciones;
    ProgramaDePrueba::enDialogo<QPrintPreviewDialog>([&](QPrintPreviewDialog &dialogo) {
        titulo = dialogo.windowTitle();
        auto *vista = dialogo.findChild<QPrintPreviewWidget *>();
        if (vista) {
            vista->updatePreview();
            paginasVistas = vista->pageCount();
        }
        for (QAction *a : dialogo.findChildren<QAction *>()) {
            if (a->isVisible() && !a->text().isEmpty())
                acciones << a->text();
        }
        dialogo.reject();
    });
    p.principal().accion(QStringLiteral("mnuVistaPreliminar"))->trigger();

    QCOMPARE(mensajes.textos(), QStringList());
    QCOMPARE(titulo, ComandoVistaPreliminar::tituloVentana());
    QCOMPARE(paginasVistas, paginas);
    // Zoom and page navigation, in Spanish; no way to print or to turn the page from here.
    const QStringList esperadas = {
        QStringLiteral("Página siguiente"), QStringLiteral("Página anterior"), QStringLiteral("Primera página"),
        QStringLiteral("Última página"), QStringLiteral("Ajustar ancho"), QStringLiteral("Ajustar página"),
        QStringLiteral("Acercar"), QStringLiteral("Alejar"), QStringLiteral("Mostrar página única"),
        QStringLiteral("Mostrar páginas enfrentadas"), QStringLiteral("Mostrar una vista de todas las páginas"),
    };
    QCOMPARE(acciones, esperadas);

    // Nothing recorded: no receipt number, no save, no picture left behind.
    QVERIFY(p.hoja().edtNumeroJustificante->text().isEmpty());
    QVERIFY(p.hoja().edtFechaImpresion->text().isEmpty());
    QCOMPARE(p.hoja().edtIdDeclaracion->text(), QStringLiteral("0"));
    QVERIFY(p.hoja().RegistroModificado);
    // The recovery copy, written on its own thread, is not the preview's doing.
    p.montaje->recuperacion().esperar();
    QCOMPARE(huella(p.carpeta.programa()), antes);
}

QTEST_MAIN(TstVistaPreliminar)
#include "tst_vista_preliminar.moc"
