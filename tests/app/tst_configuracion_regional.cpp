/*
 * Tests ConfiguracionRegional's start-up check of the regional settings. It covers three things:
 * turning C date formats into Qt date patterns, running the check against real installed locales,
 * and running it with a lambda that answers each queried item. The check reports problems through
 * message boxes that MensajesGuionados scripts, so each test queues answers first and then
 * compares the texts or the count shown. initTestCase records the process locale and
 * cleanupTestCase restores it, because conLocale changes the locale for the whole process.
 */
#include "app/ConfiguracionRegional.h"
#include "submission/portal/PortalWeb.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QtTest>

#include <clocale>

class TstConfiguracionRegional : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void formatoFecha_data();
    void formatoFecha();
    void conLocale_data();
    void conLocale();
    void separadores_data();
    void separadores();

private:
    // Name of the LC_ALL locale the process had before any test ran, restored in cleanupTestCase.
    QString m_localeInicial;
};

namespace {
// The warning about the language setting; the C row of conLocale expects it first of three
// messages.
const QString kIdioma = QStringLiteral("La ejecución del programa podría fallar debido a su Configuración Regional, "
                                       "para que el programa \r\n funcione correctamente la configuración regional "
                                       "debería ser Español-(España)");
const QString kFecha = QStringLiteral("La ejecución del programa podría fallar debido a su Configuración Regional, "
                                      "para que el programa \r\n funcione correctamente la fecha corta debe tener el "
                                      "formato dd/MM/aaaa");
// The separator error ends in a yes/no question about the portal, which is why the scripts answer
// No to it.
const QString kSeparadores = QStringLiteral(
    "Error <13> -  Error de ejecución : El separador de miles debe ser '.' y el separador decimal debe ser ',' . "
    "\r\n\r\nPuede encontrar una posible solución del error generado en nuestro portal web.\r\n\r\n\t\t    ¿Desea "
    "acceder al portal?");
} // namespace

void TstConfiguracionRegional::initTestCase()
{
    // setlocale with a null pointer only queries. The name is copied at once because later
    // setlocale calls may overwrite the buffer it points to.
    m_localeInicial = QString::fromLatin1(std::setlocale(LC_ALL, nullptr));
    // Any URL the check hands over goes to this lambda, which only returns true, so no browser
    // starts during the tests.
    PortalWeb::fijarNavegador([](const QUrl &) { return true; });
}

void TstConfiguracionRegional::cleanupTestCase()
{
    std::setlocale(LC_ALL, m_localeInicial.toLatin1().constData());
}

void TstConfiguracionRegional::formatoFecha_data()
{
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("esperado");
    // A two-digit year %y still maps to yyyy, so this row and the four-digit row expect the same
    // pattern.
    QTest::newRow("es_ES de glibc") << QStringLiteral("%d/%m/%y") << QStringLiteral("dd/MM/yyyy");
    QTest::newRow("cuatro cifras") << QStringLiteral("%d/%m/%Y") << QStringLiteral("dd/MM/yyyy");
    // Order and separator carry over from the C format, so %m/%d/%Y becomes MM/dd/yyyy.
    QTest::newRow("en_US") << QStringLiteral("%m/%d/%Y") << QStringLiteral("MM/dd/yyyy");
    QTest::newRow("guiones") << QStringLiteral("%d-%m-%y") << QStringLiteral("dd-MM-yyyy");
    QTest::newRow("ISO") << QStringLiteral("%Y-%m-%d") << QStringLiteral("yyyy-MM-dd");
}

void TstConfiguracionRegional::formatoFecha()
{
    QFETCH(QString, c);
    QFETCH(QString, esperado);
    QCOMPARE(ConfiguracionRegional::FormatoFechaDesdeC(c), esperado);
}

void TstConfiguracionRegional::conLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("sigue");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("es_ES.UTF-8") << QStringLiteral("es_ES.UTF-8") << true << QStringList{};
    // Under the C locale all three checks fail, in this order: language, short date, separators.
    // The result is false.
    QTest::newRow("C") << QStringLiteral("C") << false << QStringList{kIdioma, kFecha, kSeparadores};
}

// Runs the check on the real regional settings of the process.
void TstConfiguracionRegional::conLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, sigue);
    QFETCH(QStringList, mensajes);
    // Fails rather than skips when the locale is missing, so es_ES.UTF-8 must be installed
    // wherever the tests run.
    QVERIFY2(std::setlocale(LC_ALL, locale.toLatin1().constData()), "locale no instalado");
    CarpetaDePrueba carpeta;
    MensajesGuionados guion;
    // One answer per possible message, in display order: Aceptar to the two warnings, No to the
    // portal question. The es_ES row shows nothing, so its answers go unused.
    guion.responder(Mensajes::Respuesta::Aceptar);
    guion.responder(Mensajes::Respuesta::Aceptar);
    guion.responder(Mensajes::Respuesta::No);
    QCOMPARE(ConfiguracionRegional::ComprobarConfiguracionRegional(), sigue);
    QCOMPARE(guion.textos(), mensajes);
}

void TstConfiguracionRegional::separadores_data()
{
    QTest::addColumn<QString>("miles");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<bool>("sigue");
    QTest::addColumn<int>("mensajes");
    // A wrong separator pair stops the program with one message; a d/M/yyyy short date shows one
    // message but lets it go on.
    QTest::newRow("correctos") << "." << "," << "dd/MM/yyyy" << true << 0;
    QTest::newRow("al reves") << "," << "." << "dd/MM/yyyy" << false << 1;
    QTest::newRow("miles en blanco") << " " << "," << "dd/MM/yyyy" << false << 1;
    QTest::newRow("fecha d/M/yyyy") << "." << "," << "d/M/yyyy" << true << 1;
}

void TstConfiguracionRegional::separadores()
{
    QFETCH(QString, miles);
    QFETCH(QString, decimal);
    QFETCH(QString, fecha);
    QFETCH(bool, sigue);
    QFETCH(int, mensajes);
    CarpetaDePrueba carpeta;
    MensajesGuionados guion;
    // Only one answer is queued because each row shows at most one message.
    guion.responder(Mensajes::Respuesta::No);
    // This overload asks the lambda for each setting instead of the system. The language item
    // always gets the same fixed value, so only the date and separators vary between rows.
    const bool resultado = ConfiguracionRegional::ComprobarConfiguracionRegional([&](int item) {
        switch (item) {
        case ConfiguracionRegional::Idioma:
            return QStringLiteral("0c0a ");
        case ConfiguracionRegional::FechaCorta:
            return fecha;
        case ConfiguracionRegional::SeparadorMiles:
            return miles;
        // Any item other than the three named ones gets the decimal separator.
        default:
            return decimal;
        }
    });
    QCOMPARE(resultado, sigue);
    // Counts the boxes instead of comparing texts, because the date row and the separator rows
    // show different messages.
    QCOMPARE(guion.mostrados().size(), mensajes);
}

QTEST_GUILESS_MAIN(TstConfiguracionRegional)
#include "tst_configuracion_regional.moc"
