#include "app/InstanciaUnica.h"

#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

// The real program, started twice: the second launch hands over to the first
// and ends without a window of its own.
class TstDosInstancias : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void segundaSaleYLaPrimeraSigue();
};

void TstDosInstancias::segundaSaleYLaPrimeraSigue()
{
    QLocalSocket sonda;
    sonda.connectToServer(InstanciaUnica::nombrePorDefecto());
    if (sonda.waitForConnected(200))
        QSKIP("Ya hay un Zedidi 738 abierto por este usuario");

    QProcess primera;
    primera.start(QStringLiteral(ZEDIDI_PROGRAMA), {});
    QVERIFY(primera.waitForStarted());
    // The first instance is up once it answers on its socket (it may be
    // showing the start-up messages by then).
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            QLocalSocket s;
            s.connectToServer(InstanciaUnica::nombrePorDefecto());
            return s.waitForConnected(100);
        }(),
        20000);

    QProcess segunda;
    segunda.start(QStringLiteral(ZEDIDI_PROGRAMA), {});
    QVERIFY(segunda.waitForFinished(10000));
    QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segunda.exitCode(), 0);
    QCOMPARE(primera.state(), QProcess::Running);

    primera.kill();
    primera.waitForFinished();
}

QTEST_GUILESS_MAIN(TstDosInstancias)
#include "tst_dos_instancias.moc"
