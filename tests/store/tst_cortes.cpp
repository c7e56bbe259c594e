#include "AyudaAlmacen.h"

#include "store/AlmacenDeclaraciones.h"
#include "store/FicheroRegistros.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

using namespace AyudaAlmacen;

// A process saving declarations is killed at random moments, over and
// over; after each kill the store must open with every declaration wholly
// as one save left it (its header and rows of the same version) and every
// record whole. Bounded in time so that it runs with the other tests.
class TstCortes : public QObject
{
    Q_OBJECT

private slots:
    void matarMientrasGuarda()
    {
        constexpr int kMaximoCortes = 200;
        constexpr qint64 kMaximoMs = 45000;
        CarpetaDePrueba carpeta(false);
        const AlmacenDeclaraciones almacen(carpeta.datos());
        QRandomGenerator azar(20260738);
        QElapsedTimer reloj;
        reloj.start();
        int cortes = 0;
        int aMedias = 0; // kills that left a journal behind
        int mayor = 0;
        while (cortes < kMaximoCortes && reloj.elapsed() < kMaximoMs) {
            QProcess hijo;
            hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            hijo.start(QStringLiteral(ZEDIDI_AYUDANTE_CORTES),
                       {carpeta.datos(), QString::number(azar.generate())});
            QVERIFY(hijo.waitForStarted());
            QThread::msleep(30 + azar.bounded(170));
            QCOMPARE(hijo.state(), QProcess::Running);
            hijo.kill(); // SIGKILL
            QVERIFY(hijo.waitForFinished());
            ++cortes;
            aMedias += QFile::exists(carpeta.datos() + AlmacenDeclaraciones::kDiario) ? 1 : 0;
            comprobar(almacen, carpeta, &mayor);
            if (QTest::currentTestFailed()) {
                qWarning("tras el corte %d", cortes);
                return;
            }
        }
        // The child did save between the kills, and kills did land in the
        // middle of saves.
        qInfo("%d cortes, %d a medias, %d grabaciones", cortes, aMedias, mayor);
        QVERIFY(mayor >= cortes / 2);
        QVERIFY(aMedias > 0);
    }

private:
    static void comprobar(const AlmacenDeclaraciones &almacen, const CarpetaDePrueba &carpeta, int *mayor)
    {
        const auto listado = almacen.listar();
        QVERIFY(listado.resultado.ok());
        QVERIFY(!listado.danado);
        QCOMPARE(sobrantes(carpeta.datos(), kAlmacen), QStringList());
        for (const QString &f : kAlmacen) {
            const int longitud = f == kAlmacen[0] ? DeclarationHeader::kLongitud : ExemptDelivery::kLongitud;
            FicheroRegistros fichero(longitud);
            QCOMPARE(FicheroRegistros::leer(carpeta.datos() + f, longitud, fichero), 0);
            for (int k = 1; k <= fichero.cantidad(); ++k)
                QVERIFY2(fichero.estado(k) == FicheroRegistros::Estado::Valido,
                         qPrintable(QStringLiteral("%1, registro %2").arg(f).arg(k)));
        }
        static const QRegularExpression nombre(QStringLiteral("^DECL (\\d+) V(\\d+)$"));
        for (const auto &d : listado.declaraciones) {
            const auto m = nombre.match(d.cabecera.Nombre);
            QVERIFY2(m.hasMatch(), qPrintable(d.cabecera.Nombre));
            QCOMPARE(m.captured(1).toInt(), d.numero);
            const int version = m.captured(2).toInt();
            *mayor = std::max(*mayor, version);
            const auto entregas = almacen.leerEntregas(d.numero);
            QVERIFY(entregas.resultado.ok());
            QVERIFY(!entregas.incompletas && entregas.primeraDudosa == 0);
            QCOMPARE(entregas.filas.size(), version % 7);
            for (int i = 0; i < entregas.filas.size(); ++i) {
                QCOMPARE(entregas.filas[i].NomAdquiriente, QStringLiteral("FILA V%1 N%2").arg(version).arg(i));
                QCOMPARE(entregas.filas[i].Importe, QString::number(version));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstCortes)
#include "tst_cortes.moc"
