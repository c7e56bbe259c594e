#include "base/ErroresSistema.h"

#include <QtTest>

#include <cerrno>

// The causes users meet most often reach them in Spanish, whatever language
// the system speaks; an error without an entry of its own still says which
// one it was.
class TstErroresSistema : public QObject
{
    Q_OBJECT

private slots:
    void texto_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ENOSPC") << ENOSPC << "no queda espacio en el disco";
        QTest::newRow("EACCES") << EACCES << "no tiene permiso";
        QTest::newRow("EPERM") << EPERM << "no tiene permiso";
        QTest::newRow("ENOENT") << ENOENT << "no existe";
        QTest::newRow("EROFS") << EROFS << "el disco es de solo lectura";
        QTest::newRow("EIO") << EIO << "error de lectura o escritura en el disco";
        QTest::newRow("EEXIST") << EEXIST << "ya existe un archivo o una carpeta con ese nombre";
        QTest::newRow("sin entrada propia") << 9999 << "error del sistema número 9999";
    }

    void texto()
    {
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        QCOMPARE(ErroresSistema::texto(codigo), texto);
    }
};

QTEST_GUILESS_MAIN(TstErroresSistema)
#include "tst_errores_sistema.moc"
