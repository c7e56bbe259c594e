#include "app/InstanciaUnica.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/Omision.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

// The real program, started twice: a second launch from the same folder hands
// over to the first and ends without a window of its own; a launch from
// another program folder (another installation, another store) starts.
class TstDosInstancias : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void segundaSaleYLaPrimeraSigue();
    void otraCarpetaArranca();

private:
    QString m_nombre;
};

namespace {

bool contesta(const QString &nombre)
{
    QLocalSocket s;
    s.connectToServer(nombre);
    return s.waitForConnected(100);
}

// The first instance is up once it answers on its socket (it may be showing
// the start-up messages by then).
bool esperarQueConteste(const QString &nombre)
{
    QDeadlineTimer limite(20000);
    while (!contesta(nombre)) {
        if (limite.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

void terminar(QProcess &proceso)
{
    proceso.kill();
    proceso.waitForFinished();
}

} // namespace

void TstDosInstancias::initTestCase()
{
    m_nombre = InstanciaUnica::nombrePorDefecto(QFileInfo(QStringLiteral(ZEDIDI_PROGRAMA)).absolutePath());
    if (contesta(m_nombre))
        QSKIP_FUERA_DE_CI("Ya hay un Zedidi 738 abierto por este usuario en la carpeta del programa");
}

void TstDosInstancias::segundaSaleYLaPrimeraSigue()
{
    QProcess primera;
    primera.start(QStringLiteral(ZEDIDI_PROGRAMA), {});
    QVERIFY(primera.waitForStarted());
    QVERIFY(esperarQueConteste(m_nombre));

    QProcess segunda;
    segunda.start(QStringLiteral(ZEDIDI_PROGRAMA), {});
    QVERIFY(segunda.waitForFinished(10000));
    QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segunda.exitCode(), 0);
    QCOMPARE(primera.state(), QProcess::Running);
    terminar(primera);
}

void TstDosInstancias::otraCarpetaArranca()
{
    CarpetaDePrueba carpeta;
    const QString copia = carpeta.programa() + QStringLiteral("/zedidi738");
    QVERIFY(QFile::copy(QStringLiteral(ZEDIDI_PROGRAMA), copia));
    const QString nombreCopia = InstanciaUnica::nombrePorDefecto(carpeta.programa());
    QVERIFY(nombreCopia != m_nombre);

    QProcess primera;
    primera.start(QStringLiteral(ZEDIDI_PROGRAMA), {});
    QVERIFY(primera.waitForStarted());
    QVERIFY(esperarQueConteste(m_nombre));

    QProcess otra;
    otra.start(copia, {});
    QVERIFY(otra.waitForStarted());
    QVERIFY2(esperarQueConteste(nombreCopia), "la copia de otra carpeta no ha arrancado por su cuenta");
    QCOMPARE(otra.state(), QProcess::Running);
    QCOMPARE(primera.state(), QProcess::Running);
    terminar(otra);
    terminar(primera);
}

QTEST_GUILESS_MAIN(TstDosInstancias)
#include "tst_dos_instancias.moc"
