#pragma once

#include <QTest>

// Printer resolutions with the effective resolution and module size each
// must give, for the tests of the rule itself and of the pictures it sizes.
class CasosModulo
{
public:
    // Adds the columns "resolucion", "efectiva" and "pixeles" and one row per case.
    static void filas()
    {
        QTest::addColumn<int>("resolucion");
        QTest::addColumn<int>("efectiva");
        QTest::addColumn<int>("pixeles");
        QTest::newRow("300") << 300 << 300 << 3;
        QTest::newRow("301") << 301 << 301 << 4;
        QTest::newRow("360") << 360 << 360 << 4;
        QTest::newRow("500") << 500 << 500 << 5;
        QTest::newRow("599") << 599 << 599 << 6;
        QTest::newRow("600") << 600 << 300 << 3;
        QTest::newRow("720") << 720 << 360 << 4;
        QTest::newRow("1200") << 1200 << 300 << 3;
        QTest::newRow("2400") << 2400 << 300 << 3;
    }
};
