/*
 * Exercises ImpresorasSistema and EstadoImpresoras against the live print system, where the two
 * PDF queues named in the constants must already be installed. Each test writes the user's option
 * text through CupsDePrueba::opciones before it builds its EstadoImpresoras or asks for the
 * default. cleanup writes an empty text again. initTestCase stops the run at once if either queue
 * fails ColaPdf::diagnosticar. MensajesGuionados catches the messages the services would show, so
 * a test can require silence or exactly one error.
 */
#include "printing/impresoras/EstadoImpresoras.h"
#include "printing/impresoras/ImpresorasSistema.h"
#include "tests/support/ColaPdf.h"
#include "tests/support/CupsDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QApplication>
#include <QTest>

namespace {

// The row names below, "300 dpi queue" and "150 dpi queue", pair these queues with a check that
// passes for the first and fails for the second.
const QString k300 = QStringLiteral("Zedidi_PDF");
const QString k150 = QStringLiteral("Zedidi_PDF_150");

} // namespace

// The printer services against the machine's real print system and its two
// PDF queues (scripts/impresoras), with this process's own user options.
class PruebaImpresorasCups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void listaAmbasColas();
    void predeterminadaDelUsuario_data();
    void predeterminadaDelUsuario();
    void comprobarResolucion_data();
    void comprobarResolucion();
    void establecerSoloImpresorasQueExisten();
    void ficheroPdfNoDependeDeLaImpresora();
    void sinImpresoras();
};

void PruebaImpresorasCups::initTestCase()
{
    // Both queues are diagnosed up front, so a missing queue stops the run with one readable
    // message before any other test uses it.
    for (const QString &cola : {k300, k150}) {
        const QString problema = ColaPdf::diagnosticar(cola);
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
    }
}

void PruebaImpresorasCups::cleanup()
{
    // An empty option text after every test and data row keeps a Default or Dest line from one row
    // from reaching the next.
    CupsDePrueba::opciones({});
}

void PruebaImpresorasCups::listaAmbasColas()
{
    // The names come as optionals and are searched by value, so an unreadable entry elsewhere in
    // the list does not affect these checks.
    const QList<std::optional<QString>> impresoras = ImpresorasSistema::enOrden();
    QVERIFY(impresoras.contains(k300));
    QVERIFY(impresoras.contains(k150));
    QVERIFY(ImpresorasSistema::hayImpresoras());
}

void PruebaImpresorasCups::predeterminadaDelUsuario_data()
{
    QTest::addColumn<QByteArray>("lpoptions");
    QTest::addColumn<QString>("predeterminada");
    // Each row is option text with a Default line; naming a queue that is not installed must give
    // an empty default rather than that name.
    QTest::newRow("chosen by the user") << QByteArray("Default Zedidi_PDF_150\n") << k150;
    QTest::newRow("another one") << QByteArray("Default Zedidi_PDF\n") << k300;
    QTest::newRow("a printer that is gone") << QByteArray("Default Zedidi_PDF_NoExiste\n") << QString();
}

void PruebaImpresorasCups::predeterminadaDelUsuario()
{
    QFETCH(QByteArray, lpoptions);
    QFETCH(QString, predeterminada);
    CupsDePrueba::opciones(lpoptions);
    QCOMPARE(ImpresorasSistema::predeterminada(), predeterminada);
    // The program's current printer follows the user's default until one is chosen.
    QCOMPARE(EstadoImpresoras().impresoraActual(), predeterminada);
}

void PruebaImpresorasCups::comprobarResolucion_data()
{
    QTest::addColumn<QString>("cola");
    QTest::addColumn<QByteArray>("lpoptions");
    QTest::addColumn<bool>("suficiente");
    QTest::newRow("300 dpi queue") << k300 << QByteArray() << true;
    QTest::newRow("150 dpi queue") << k150 << QByteArray() << false;
    // A Dest line sets options for one queue: quality 3 drops the 300 dpi queue below the bar,
    // quality 5 keeps it, and a Resolution option overrides the queue's own resolution either way.
    QTest::newRow("user set draft quality")
        << k300 << QByteArray("Dest Zedidi_PDF print-quality=3\n") << false;
    QTest::newRow("user set high quality") << k300 << QByteArray("Dest Zedidi_PDF print-quality=5\n") << true;
    QTest::newRow("user set 600 dpi") << k150 << QByteArray("Dest Zedidi_PDF_150 Resolution=600dpi\n") << true;
    QTest::newRow("user set 150 dpi") << k300 << QByteArray("Dest Zedidi_PDF Resolution=150dpi\n") << false;
    // The option names the other queue, so Zedidi_PDF_150 keeps its 150 dpi and still fails.
    QTest::newRow("another printer's option") << k150 << QByteArray("Dest Zedidi_PDF Resolution=600dpi\n") << false;
}

void PruebaImpresorasCups::comprobarResolucion()
{
    QFETCH(QString, cola);
    QFETCH(QByteArray, lpoptions);
    QFETCH(bool, suficiente);
    CupsDePrueba::opciones(lpoptions);
    MensajesGuionados mensajes;
    EstadoImpresoras estado;
    QVERIFY(estado.EstablecerImpresoraPredeterminada(cola));
    QCOMPARE(estado.ComprobarResolucionImpresora(), suficiente);
    // The check must decide silently: whether the answer is true or false, any message shown fails
    // the row.
    QVERIFY(mensajes.mostrados().isEmpty());
}

void PruebaImpresorasCups::establecerSoloImpresorasQueExisten()
{
    // The user's default is the 300 dpi queue, so choosing the 150 dpi one shows that the current
    // printer moves while the system default stays.
    CupsDePrueba::opciones("Default Zedidi_PDF\n");
    EstadoImpresoras estado;
    QVERIFY(estado.EstablecerImpresoraPredeterminada(k150));
    QCOMPARE(estado.impresoraActual(), k150);
    // Both a name that is not installed and an empty name are refused, and the current printer
    // stays as it was.
    QVERIFY(!estado.EstablecerImpresoraPredeterminada(QStringLiteral("Zedidi_PDF_NoExiste")));
    QVERIFY(!estado.EstablecerImpresoraPredeterminada(QString()));
    QCOMPARE(estado.impresoraActual(), k150);
    // The user's default is the user's: choosing never changes it.
    QCOMPARE(ImpresorasSistema::predeterminada(), k300);
    QVERIFY(ImpresorasSistema::existe(k150));
    QVERIFY(!ImpresorasSistema::existe(QStringLiteral("Zedidi_PDF_NoExiste")));
}

void PruebaImpresorasCups::ficheroPdfNoDependeDeLaImpresora()
{
    EstadoImpresoras estado;
    // With the 150 dpi queue chosen, the check fails.
    estado.elegirImpresora(k150, k300);
    QVERIFY(!estado.ComprobarResolucionImpresora());
    // Choosing a PDF file clears the chosen printer name and makes the check pass; choosing a
    // printer afterwards turns PDF output off again.
    estado.elegirPdf(QStringLiteral("/tmp/declaracion.pdf"), k300);
    QVERIFY(estado.ImpresoraElegida().isEmpty());
    QVERIFY(estado.ComprobarResolucionImpresora());
    estado.elegirImpresora(k300, k300);
    QVERIFY(!estado.salidaPdf());
}

void PruebaImpresorasCups::sinImpresoras()
{
    // While sinServidor lives, the print system cannot be reached: the list is empty, and the
    // check fails with exactly one error message.
    CupsDePrueba::SinServidor sinServidor;
    MensajesGuionados mensajes;
    QVERIFY(ImpresorasSistema::enOrden().isEmpty());
    QVERIFY(!ImpresorasSistema::hayImpresoras());
    EstadoImpresoras estado;
    QVERIFY(!estado.ComprobarResolucionImpresora());
    QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("No existe ninguna impresora instalada")});
    QCOMPARE(mensajes.mostrados().constFirst().icono, Mensajes::Icono::Error);
}

ZEDIDI_MAIN_CUPS(PruebaImpresorasCups)
#include "tst_impresoras_cups.moc"
