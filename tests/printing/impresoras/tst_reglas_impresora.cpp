/*
 * Checks the printer rules on plain values, with no print system involved. ResolucionImpresora
 * turns a settings triple into an effective resolution and a verdict against the 300 dpi minimum,
 * and it reads resolution text into a QSize. ListaImpresoras builds the selection list from the
 * system's names and the user's default. Each slot has a _data table, and each row is a worked
 * example of one rule.
 */
#include "printing/impresoras/ListaImpresoras.h"
#include "printing/impresoras/ResolucionImpresora.h"

#include <QTest>

using Ajustes = ResolucionImpresora::Ajustes;
using Sistema = QList<std::optional<QString>>;

// Registering Ajustes lets it be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(Ajustes)

// The printer rules on values alone: the resolution the official print
// needs, the printer list's keys and its default mark.
class PruebaReglasImpresora : public QObject
{
    Q_OBJECT

private slots:
    void resolucion_data();
    void resolucion();
    void leerTexto_data();
    void leerTexto();
    void lista_data();
    void lista();
};

void PruebaReglasImpresora::resolucion_data()
{
    QTest::addColumn<Ajustes>("ajustes");
    QTest::addColumn<int>("efectiva");
    QTest::addColumn<bool>("suficiente");

    // The quality levels are taken from the constants rather than written as numbers, so the rows
    // stay right if those values change.
    const int borrador = ResolucionImpresora::kBorrador;
    const int baja = ResolucionImpresora::kBaja;
    const int media = ResolucionImpresora::kMedia;
    const int alta = ResolucionImpresora::kAlta;
    // A positive first value is taken as dpi as it stands and wins over the device density: 150 on
    // a 2.4 device gives 150 and fails.
    QTest::newRow("600 dpi") << Ajustes{600, 2.4, 2.4} << 600 << true;
    QTest::newRow("300 dpi, the least") << Ajustes{300, 0, 0} << 300 << true;
    QTest::newRow("299 dpi") << Ajustes{299, 4.8, 4.8} << 299 << false;
    QTest::newRow("a set resolution wins over the device") << Ajustes{150, 2.4, 2.4} << 150 << false;
    // Draft and low come back as the constants themselves and fail, even on a device dense enough
    // for 600 dpi.
    QTest::newRow("draft on a 600 dpi device") << Ajustes{borrador, 2.4, 2.4} << borrador << false;
    QTest::newRow("low on a 600 dpi device") << Ajustes{baja, 2.4, 2.4} << baja << false;
    // With nothing set, the density comes from the twips: 1440 / 4.8 = 300 passes, while 1440 /
    // 4.9 = 293.9 rounds to 294 and fails.
    QTest::newRow("not set, 4.8 twips per pixel") << Ajustes{0, 4.8, 4.8} << 300 << true;
    QTest::newRow("not set, 4.9 twips per pixel") << Ajustes{0, 4.9, 4.9} << 294 << false;
    // Medium takes the finer direction, the smaller twips figure: 4.8 against 4.9 gives 300.
    QTest::newRow("medium takes the finer direction") << Ajustes{media, 4.9, 4.8} << 300 << true;
    QTest::newRow("high, 600 dpi device") << Ajustes{alta, 2.4, 2.4} << 600 << true;
    // -7 is handled like a symbolic level: it reads the device density, 1440 / 4.8 = 300, and
    // passes.
    QTest::newRow("below high counts as symbolic") << Ajustes{-7, 4.8, 4.8} << 300 << true;
    // A zero twips figure in either direction means the density is unknown: the result is 0 when
    // nothing is set, or the medium constant itself, and both fail.
    QTest::newRow("not set, density unknown") << Ajustes{0, 0, 0} << 0 << false;
    QTest::newRow("medium, density unknown") << Ajustes{media, 0, 0} << media << false;
    QTest::newRow("one direction unknown") << Ajustes{0, 0, 2.4} << 0 << false;
    // 1440 / 576 = 2.5 and 1440 / 960 = 1.5: both halves go to 2.
    QTest::newRow("half goes down to even") << Ajustes{0, 576, 576} << 2 << false;
    QTest::newRow("half goes up to even") << Ajustes{0, 960, 960} << 2 << false;
}

void PruebaReglasImpresora::resolucion()
{
    QFETCH(Ajustes, ajustes);
    QFETCH(int, efectiva);
    QFETCH(bool, suficiente);
    QCOMPARE(ResolucionImpresora::calidadEfectiva(ajustes), efectiva);
    QCOMPARE(ResolucionImpresora::suficiente(ajustes), suficiente);
}

void PruebaReglasImpresora::leerTexto_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QSize>("ppp");
    // A bare number or one ending in dpi sets both directions; the AxB form gives the across
    // value, then the down value.
    QTest::newRow("bare") << QByteArray("300") << QSize(300, 300);
    QTest::newRow("dpi") << QByteArray("600dpi") << QSize(600, 600);
    QTest::newRow("across by down") << QByteArray("600x1200dpi") << QSize(600, 1200);
    // Dots per centimetre are converted with 2.54 cm to the inch: 118 × 2.54 = 299.7, which comes
    // out as 300.
    QTest::newRow("per centimetre") << QByteArray("118dpcm") << QSize(300, 300);
    // Empty text, a word, an unknown unit, a negative value or a missing second number each give
    // an invalid QSize, not a guessed value.
    QTest::newRow("empty") << QByteArray() << QSize();
    QTest::newRow("a word") << QByteArray("High") << QSize();
    QTest::newRow("unknown unit") << QByteArray("300dpx") << QSize();
    QTest::newRow("negative") << QByteArray("-4") << QSize();
    QTest::newRow("down missing") << QByteArray("600xdpi") << QSize();
}

void PruebaReglasImpresora::leerTexto()
{
    QFETCH(QByteArray, texto);
    QFETCH(QSize, ppp);
    QCOMPARE(ResolucionImpresora::leerTexto(texto), ppp);
}

void PruebaReglasImpresora::lista_data()
{
    QTest::addColumn<Sistema>("sistema");
    QTest::addColumn<QString>("predeterminada");
    QTest::addColumn<QStringList>("claves");
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QString>("marcada");

    const QString a = QStringLiteral("Oficina"), b = QStringLiteral("Laser_2"), c = QStringLiteral("PDF");
    // Keys are K followed by the 1-based position in the system list, and the default is marked by
    // its name.
    QTest::newRow("default marked") << Sistema{a, b, c} << b << QStringList{"K1", "K2", "K3"}
                                    << QStringList{a, b, c} << b;
    QTest::newRow("unreadable printer keeps the others' positions")
        << Sistema{a, std::nullopt, c} << c << QStringList{"K1", "K3"} << QStringList{a, c} << c;
    QTest::newRow("unreadable first") << Sistema{std::nullopt, b} << QString() << QStringList{"K2"}
                                      << QStringList{b} << QString();
    QTest::newRow("no default") << Sistema{a, b} << QString() << QStringList{"K1", "K2"} << QStringList{a, b}
                                << QString();
    QTest::newRow("default not listed") << Sistema{a, b} << QStringLiteral("Otra") << QStringList{"K1", "K2"}
                                        << QStringList{a, b} << QString();
    // Only an exact, case-sensitive match marks the default: "oficina" marks nothing, and in the
    // next row "Oficina_2" stays unmarked although it begins with the default's name.
    QTest::newRow("case counts") << Sistema{a, b} << QStringLiteral("oficina") << QStringList{"K1", "K2"}
                                 << QStringList{a, b} << QString();
    QTest::newRow("a longer name is not the default")
        << Sistema{QStringLiteral("Oficina_2"), a} << a << QStringList{"K1", "K2"}
        << QStringList{QStringLiteral("Oficina_2"), a} << a;
    // With no printers the list is empty, even when a default is named.
    QTest::newRow("no printers") << Sistema{} << a << QStringList{} << QStringList{} << QString();
}

void PruebaReglasImpresora::lista()
{
    QFETCH(Sistema, sistema);
    QFETCH(QString, predeterminada);
    QFETCH(QStringList, claves);
    QFETCH(QStringList, nombres);
    QFETCH(QString, marcada);

    // Marked names are gathered in a list, so two marked rows fail the comparison just as a
    // missing mark does.
    QStringList clavesObtenidas, nombresObtenidos, marcadas;
    for (const ListaImpresoras::Elemento &e : ListaImpresoras::construir(sistema, predeterminada)) {
        clavesObtenidas << e.clave;
        nombresObtenidos << e.nombre;
        if (e.predeterminada)
            marcadas << e.nombre;
    }
    QCOMPARE(clavesObtenidas, claves);
    QCOMPARE(nombresObtenidos, nombres);
    QCOMPARE(marcadas, marcada.isEmpty() ? QStringList() : QStringList{marcada});
}

QTEST_APPLESS_MAIN(PruebaReglasImpresora)
#include "tst_reglas_impresora.moc"
