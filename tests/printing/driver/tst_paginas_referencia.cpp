#include "PaginasReferencia.h"

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// The printed copies as the pages under tests/printing/paginas show them:
// each page rendered afresh must match its reference but for the palette the
// references are stored with. A page that differs is written beside its
// differences, in red, into the folder the failure names.
class TstPaginasReferencia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void mismasPaginas();
    void pagina_data();
    void pagina();

private:
    QTemporaryDir m_nuevas;
    QStringList m_paginas;
};

namespace {

// How far a channel of a stored pixel may be off: the references keep a
// palette of 64 colours, which moves the pale tones.
constexpr int kToleranciaCanal = 48;
// Pixels beyond that a page may have, of the 967 590 of a page at 100 dpi.
// Measured: the palette leaves at most 8 on an unchanged page; long names
// set one size smaller changed thousands.
constexpr qsizetype kPixelesDistintos = 60;

QString paginasGuardadas()
{
    return QStringLiteral(PAGINAS);
}

QStringList nombres(const QString &carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

bool distinto(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) > kToleranciaCanal || qAbs(qGreen(a) - qGreen(b)) > kToleranciaCanal
        || qAbs(qBlue(a) - qBlue(b)) > kToleranciaCanal;
}

} // namespace

void TstPaginasReferencia::initTestCase()
{
    // The references were drawn with Liberation Sans wherever the layouts ask
    // for Arial; another face moves every word.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    QVERIFY(m_nuevas.isValid());
    QString error;
    m_paginas = PaginasReferencia::generar(m_nuevas.path(), 100, &error);
    QVERIFY2(!m_paginas.isEmpty(), qPrintable(error));
    QDir(QStringLiteral(DIFERENCIAS)).removeRecursively();
}

void TstPaginasReferencia::mismasPaginas()
{
    QCOMPARE(nombres(m_nuevas.path()), nombres(paginasGuardadas()));
}

void TstPaginasReferencia::pagina_data()
{
    QTest::addColumn<QString>("nombre");
    for (const QString &nombre : nombres(paginasGuardadas()))
        QTest::newRow(qPrintable(nombre)) << nombre;
}

void TstPaginasReferencia::pagina()
{
    QFETCH(QString, nombre);
    const QImage guardada = QImage(QDir(paginasGuardadas()).filePath(nombre)).convertToFormat(QImage::Format_RGB32);
    const QImage nueva = QImage(QDir(m_nuevas.path()).filePath(nombre)).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!guardada.isNull());
    QVERIFY2(!nueva.isNull(), "this page is no longer printed");
    QCOMPARE(nueva.size(), guardada.size());

    // The new page faded, with what differs in red.
    QImage diferencias(nueva.size(), QImage::Format_RGB32);
    qsizetype distintos = 0;
    for (int y = 0; y < nueva.height(); ++y) {
        const auto *g = reinterpret_cast<const QRgb *>(guardada.constScanLine(y));
        const auto *n = reinterpret_cast<const QRgb *>(nueva.constScanLine(y));
        auto *d = reinterpret_cast<QRgb *>(diferencias.scanLine(y));
        for (int x = 0; x < nueva.width(); ++x) {
            if (distinto(g[x], n[x])) {
                ++distintos;
                d[x] = qRgb(255, 0, 0);
            } else {
                const int gris = 160 + qGray(n[x]) * 95 / 255;
                d[x] = qRgb(gris, gris, gris);
            }
        }
    }
    if (distintos > kPixelesDistintos) {
        const QDir salida(QStringLiteral(DIFERENCIAS));
        QVERIFY(salida.mkpath(QStringLiteral(".")));
        const QString base = salida.filePath(QFileInfo(nombre).completeBaseName());
        QVERIFY(nueva.save(base + QStringLiteral("-nueva.png")));
        QVERIFY(diferencias.save(base + QStringLiteral("-diferencias.png")));
        QFAIL(qPrintable(QStringLiteral("%1 pixels differ from %2 (at most %3 may); the new page and its "
                                        "differences are in %4-*.png. If the change is meant, make the "
                                        "references again with generar_paginas and look at them.")
                             .arg(distintos)
                             .arg(QDir(paginasGuardadas()).filePath(nombre))
                             .arg(kPixelesDistintos)
                             .arg(base)));
    }
}

QTEST_MAIN(TstPaginasReferencia)
#include "tst_paginas_referencia.moc"
