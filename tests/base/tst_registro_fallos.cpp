#include "base/RegistroFallos.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Crashes in a child process the way each fatal signal arrives.
[[noreturn]] void fallar(int senal)
{
    if (senal == SIGSEGV) {
        volatile int *nada = nullptr;
        *nada = 1;
    }
    if (senal == SIGABRT)
        std::abort();
    ::raise(senal);
    ::_exit(3);
}

} // namespace

// A crash leaves a note with the time, the signal and the stack in the
// data folder, and still ends the process by that signal.
class TstRegistroFallos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notaDeCadaSenal_data();
    void notaDeCadaSenal();
};

void TstRegistroFallos::notaDeCadaSenal_data()
{
    QTest::addColumn<int>("senal");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("acceso a memoria") << int(SIGSEGV) << QStringLiteral("SIGSEGV");
    QTest::newRow("abort") << int(SIGABRT) << QStringLiteral("SIGABRT");
    QTest::newRow("bus") << int(SIGBUS) << QStringLiteral("SIGBUS");
    QTest::newRow("coma flotante") << int(SIGFPE) << QStringLiteral("SIGFPE");
    QTest::newRow("instrucción ilegal") << int(SIGILL) << QStringLiteral("SIGILL");
}

void TstRegistroFallos::notaDeCadaSenal()
{
    QFETCH(int, senal);
    QFETCH(QString, nombre);
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(RegistroFallos::kFichero);
    // An earlier note stays: the log only grows.
    {
        QFile previo(ruta);
        QVERIFY(previo.open(QIODevice::WriteOnly));
        previo.write("nota anterior\n");
    }

    const QDate antes = QDateTime::currentDateTimeUtc().date();
    const pid_t hijo = ::fork();
    QVERIFY(hijo >= 0);
    if (hijo == 0) {
        const rlimit sinNucleo{0, 0};
        ::setrlimit(RLIMIT_CORE, &sinNucleo);
        RegistroFallos::instalar(ruta, QStringLiteral("4.5.0"));
        fallar(senal);
    }
    int estado = 0;
    QCOMPARE(::waitpid(hijo, &estado, 0), hijo);
    QVERIFY(WIFSIGNALED(estado));
    QCOMPARE(WTERMSIG(estado), senal);

    QFile nota(ruta);
    QVERIFY(nota.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(nota.readAll());
    QVERIFY(texto.startsWith(QStringLiteral("nota anterior\n")));
    const QRegularExpression cabecera(QStringLiteral("Zedidi 738 4\\.5\\.0 se cerró por la señal %1 \\(%2\\) el "
                                                     "\\d{4}-\\d\\d-\\d\\d a las \\d\\d:\\d\\d:\\d\\d UTC\\.\\nPila:\\n")
                                          .arg(senal)
                                          .arg(nombre));
    QVERIFY2(texto.contains(cabecera), qPrintable(texto));
    // The date is today's, as the clock gives it in UTC.
    const QDate despues = QDateTime::currentDateTimeUtc().date();
    QVERIFY2(texto.contains(antes.toString(Qt::ISODate)) || texto.contains(despues.toString(Qt::ISODate)),
             qPrintable(texto));
    // The stack names frames of this program.
    QVERIFY2(texto.contains(QStringLiteral("tst_registro_fallos")), qPrintable(texto));
}

QTEST_GUILESS_MAIN(TstRegistroFallos)
#include "tst_registro_fallos.moc"
