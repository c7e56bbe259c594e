/*
 * Checks PortalWeb's text helpers and its portal openings against scripted surroundings. A test
 * folder holds Config.txt, Portal-Publico.txt or Incidencia-Portal.txt, scripted message boxes
 * record what is shown and give set answers, and a browser hook records each URL instead of
 * opening it. init installs the hook before every test and cleanup removes it, so each test reads
 * m_abiertas to learn what would have been opened. The address readers are checked to use only the
 * last line of their file, and NotificarIncidencia to open a page only after a Yes and only for
 * http or https addresses.
 */
#include "sheet/Cp1252.h"
#include "submission/portal/PortalWeb.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QtTest>

class TstPortal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void codificarURL_data();
    void codificarURL();
    void entorno_data();
    void entorno();
    void entornoSinFichero();
    void direccionPublica_data();
    void direccionPublica();
    void incidenciaNoAbreNada_data();
    void incidenciaNoAbreNada();
    void incidenciaAbreLaDireccionConSusMarcas();
    void soloSeAbrenDireccionesWeb_data();
    void soloSeAbrenDireccionesWeb();

private:
    // URLs handed to the browser hook, in call order; emptied in init so each test and each data
    // row starts counting from zero.
    QList<QUrl> m_abiertas;
};

void TstPortal::init()
{
    m_abiertas.clear();
    // The hook returns true, reporting each opening as done, so the code under test carries on as
    // it would after a real opening.
    PortalWeb::fijarNavegador([this](const QUrl &url) {
        m_abiertas << url;
        return true;
    });
}

void TstPortal::cleanup()
{
    // Clears the hook so the lambda, which captures this object, is not reached once the test
    // function has ended.
    PortalWeb::fijarNavegador({});
}

void TstPortal::codificarURL_data()
{
    // Rows spell out the encoding: letters and digits pass, a blank becomes "+", and every other
    // character becomes "%" followed by its Windows-1252 byte in upper-case hex with no leading
    // zero. Example "C:\\a b.dec": ":" gives %3A, "\\" gives %5C, the blank gives "+" and "."
    // gives %2E, so the result is C%3A%5Ca+b%2Edec.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("letras y cifras") << QStringLiteral("abcXYZ019") << QStringLiteral("abcXYZ019");
    QTest::newRow("blanco") << QStringLiteral("Mis datos") << QStringLiteral("Mis+datos");
    QTest::newRow("ruta") << QStringLiteral("C:\\a b.dec") << QStringLiteral("C%3A%5Ca+b%2Edec");
    QTest::newRow("acento") << QStringLiteral("á") << QStringLiteral("%E1");
    // Byte 9 is written as "%9", not "%09".
    QTest::newRow("menor que 16 sin cero") << QStringLiteral("\t") << QStringLiteral("%9");
    QTest::newRow("barra") << QStringLiteral("/home/u") << QStringLiteral("%2Fhome%2Fu");
    QTest::newRow("vacio") << QString() << QString();
    QTest::newRow("euro en la tabla") << QStringLiteral("€") << QStringLiteral("%80");
    // Windows-1252 has no byte for these: the platform writes "?" instead.
    QTest::newRow("fuera de la tabla") << QStringLiteral("a\u4E2Db") << QStringLiteral("a%3Fb");
    QTest::newRow("flecha") << QStringLiteral("x\u2192") << QStringLiteral("x%3F");
    // The character takes two UTF-16 units, yet the row expects a single "%3F" for it.
    QTest::newRow("fuera del plano basico, un solo caracter") << QString::fromUcs4(U"a\U0001F600b")
                                                              << QStringLiteral("a%3Fb");
}

void TstPortal::codificarURL()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(PortalWeb::CodificarURL(texto), esperado);
}

void TstPortal::entorno_data()
{
    // The result depends only on the last line of Config.txt. Lower-case "pre-sede" or "www-pre"
    // in that line gives Preproducción; anything else, upper case or an empty file included, gives
    // Producción.
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("produccion") << QByteArray("https://sede.atvelmorana.example/p?m=#1&f=#2\r\n")
                                << QStringLiteral("Producción");
    QTest::newRow("pre-sede") << QByteArray("https://pre-sede.atvelmorana.example/p\r\n") << QStringLiteral("Preproducción");
    QTest::newRow("www-pre") << QByteArray("http://www-pre.atvelmorana.example/p") << QStringLiteral("Preproducción");
    QTest::newRow("mayusculas no cuentan") << QByteArray("https://PRE-SEDE.atvelmorana.example/p\r\n")
                                           << QStringLiteral("Producción");
    QTest::newRow("solo la ultima linea") << QByteArray("https://pre-sede.x.example/\r\nhttps://sede.x.example/\r\n")
                                          << QStringLiteral("Producción");
    QTest::newRow("ultima linea pre") << QByteArray("https://sede.x.example/\r\nhttps://pre-sede.x.example/")
                                      << QStringLiteral("Preproducción");
    QTest::newRow("vacio") << QByteArray() << QStringLiteral("Producción");
}

void TstPortal::entorno()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, esperado);
    // The folder is built before EntornoPortal runs, so the Config.txt written here is the one
    // that gets read.
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    carpeta.escribir(QStringLiteral("Config.txt"), config);
    QCOMPARE(PortalWeb::EntornoPortal(), esperado);
    // A readable file, even an empty one, must show no message.
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstPortal::entornoSinFichero()
{
    // Built with false and with nothing written, there is no Config.txt: the call returns an empty
    // string and shows exactly one error box naming the file.
    CarpetaDePrueba carpeta(false);
    MensajesGuionados mensajes;
    QCOMPARE(PortalWeb::EntornoPortal(), QString());
    QCOMPARE(mensajes.textos(),
             QStringList{QStringLiteral("Error al cargar la dirección al portal web de la Sede electrónica. Fichero: Config.txt")});
}

void TstPortal::direccionPublica_data()
{
    // With conFichero true and no contents, the folder's own Portal-Publico.txt is read. Written
    // contents replace it, and only their last line counts, with blanks around it trimmed, so the
    // comment line is ignored.
    QTest::addColumn<bool>("conFichero");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("shipped file") << true << QByteArray() << QStringLiteral("https://sede.atvelmorana.example/tributos");
    QTest::newRow("last line, blanks trimmed")
        << true << QByteArray("# antigua\r\n  https://otra.example/tributos  \r\n")
        << QStringLiteral("https://otra.example/tributos");
    QTest::newRow("no file") << false << QByteArray() << QString();
}

void TstPortal::direccionPublica()
{
    QFETCH(bool, conFichero);
    QFETCH(QByteArray, contenido);
    QFETCH(QString, esperada);
    CarpetaDePrueba carpeta(conFichero);
    // Writing is skipped for empty contents, so the "shipped file" row reads the file the folder
    // already holds.
    if (!contenido.isEmpty())
        carpeta.escribir(QStringLiteral("Portal-Publico.txt"), contenido);
    MensajesGuionados mensajes;
    QCOMPARE(PortalWeb::DireccionPublica(), esperada);
    // A missing address is no reason to interrupt the user.
    QVERIFY(mensajes.mostrados().isEmpty());
}

void TstPortal::incidenciaNoAbreNada_data()
{
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("inicio");
    // The prompt starts "Error <code> - message" and adds ". " after the message, or only " " when
    // the message already ends with a full stop.
    QTest::newRow("sin punto") << QStringLiteral("Algo") << QStringLiteral("Error <13> - Algo. ");
    // A message that ends its own sentence gets no second full stop.
    QTest::newRow("con punto") << QStringLiteral("Preséntela (\"Presentación Telemática\").")
                               << QStringLiteral("Error <13> - Preséntela (\"Presentación Telemática\"). ");
}

void TstPortal::incidenciaNoAbreNada()
{
    QFETCH(QString, mensaje);
    QFETCH(QString, inicio);
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    // Answering No must leave m_abiertas empty.
    mensajes.responder(Mensajes::Respuesta::No);
    PortalWeb::NotificarIncidencia(QStringLiteral("13"), mensaje, QStringLiteral("\\Datos\\"), QStringLiteral("4.5.0"));
    QCOMPARE(mensajes.mostrados().size(), 1);
    QCOMPARE(mensajes.mostrados().first().texto,
             inicio + QStringLiteral("\r\n\r\nPuede encontrar una posible solución del error generado en "
                                     "nuestro portal web.\r\n\r\n\t\t    ¿Desea acceder al portal?"));
    QVERIFY(m_abiertas.isEmpty());
}

void TstPortal::incidenciaAbreLaDireccionConSusMarcas()
{
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    // Only the last line is used. Each "#1" becomes 738, both for m and for o, "#2" becomes the
    // version and "#3" the incidence code, as the expected URL shows.
    carpeta.escribir(QStringLiteral("Incidencia-Portal.txt"),
                     QByteArray("https://vieja.example/\r\nhttps://sede.x.example/i?m=#1&v=#2&e=#3&o=#1\r\n"));
    mensajes.responder(Mensajes::Respuesta::Si);
    PortalWeb::NotificarIncidencia(QStringLiteral("XK-001"), QStringLiteral("Algo"), QStringLiteral("\\Datos\\"),
                                   QStringLiteral("4.5.0"));
    QCOMPARE(mensajes.mostrados().size(), 1);
    QCOMPARE(m_abiertas.size(), 1);
    QCOMPARE(m_abiertas.first().toString(), QStringLiteral("https://sede.x.example/i?m=738&v=4.5.0&e=XK-001&o=738"));
}

void TstPortal::soloSeAbrenDireccionesWeb_data()
{
    // Only http and https lines are opened. A file URL, a bare path, another scheme or an empty
    // line opens nothing and ends with an error box naming Incidencia-Portal.txt.
    QTest::addColumn<QByteArray>("direccion");
    QTest::addColumn<bool>("abierta");
    QTest::newRow("https") << QByteArray("https://sede.x.example/i") << true;
    QTest::newRow("http") << QByteArray("http://sede.x.example/i") << true;
    QTest::newRow("fichero") << QByteArray("file:///etc/passwd") << false;
    QTest::newRow("programa") << QByteArray("/usr/bin/xterm") << false;
    QTest::newRow("otro esquema") << QByteArray("javascript:alert(1)") << false;
    QTest::newRow("vacia") << QByteArray("") << false;
}

void TstPortal::soloSeAbrenDireccionesWeb()
{
    QFETCH(QByteArray, direccion);
    QFETCH(bool, abierta);
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    // The line feed is appended so the address is a complete last line, as in the other files.
    carpeta.escribir(QStringLiteral("Incidencia-Portal.txt"), direccion + "\r\n");
    mensajes.responder(Mensajes::Respuesta::Si);
    PortalWeb::NotificarIncidencia(QStringLiteral("13"), QStringLiteral("x"), QStringLiteral("\\Datos\\"),
                                   QStringLiteral("4.5.0"));
    QCOMPARE(m_abiertas.size(), abierta ? 1 : 0);
    if (!abierta)
        QCOMPARE(mensajes.textos().last(), QStringLiteral("Error al cargar el fichero: Incidencia-Portal.txt"));
}

QTEST_GUILESS_MAIN(TstPortal)
#include "tst_portal.moc"
