#include "sheet/Twips.h"
#include "store/ModeloDeclaraciones.h"
#include "store/frmSeleccionarDeclaracion.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

// The picker of saved declarations as the user sees it.
class TstSeleccionarDeclaracion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void todasLasColumnasALaVista();
    void listadoGuardadoSoloMientrasEsElMismo();
};

namespace {

QList<DeclaracionGuardada> declaraciones(int cuantas)
{
    QList<DeclaracionGuardada> lista;
    for (int i = 1; i <= cuantas; ++i) {
        DeclaracionGuardada d;
        d.numero = i;
        d.cabecera.NIF = QStringLiteral("B%1").arg(i, 8, 10, QLatin1Char('0'));
        d.cabecera.Nombre = QStringLiteral("COMBUSTIBLES DEL NORTE %1 SOCIEDAD LIMITADA").arg(i);
        d.cabecera.Ejercicio = QStringLiteral("2020");
        d.cabecera.Complementaria = QStringLiteral("1");
        d.cabecera.FechaImpresion = QStringLiteral("01/02/2021");
        lista << d;
    }
    return lista;
}

} // namespace

// The columns keep their widths and all of them fit in the list, with room
// for its vertical scroll bar: nothing is cut and nothing needs scrolling
// sideways.
void TstSeleccionarDeclaracion::todasLasColumnasALaVista()
{
    // Enough declarations for the vertical scroll bar to show.
    frmSeleccionarDeclaracion selector(frmSeleccionarDeclaracion::Modo::Abrir, declaraciones(40), 0);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QTreeView *lista = selector.lvwDeclaraciones;
    QVERIFY(lista->verticalScrollBar()->isVisible());

    const int anchos[] = {1200, 6260, 1000, 900, 900};
    int total = 0;
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(lista->columnWidth(c), Twips::px(anchos[c]));
        total += lista->columnWidth(c);
    }
    QVERIFY(lista->isColumnHidden(5));
    QVERIFY(lista->isColumnHidden(6));
    QVERIFY2(total <= lista->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(total).arg(lista->viewport()->width())));
    QCOMPARE(lista->header()->length(), total);
    QVERIFY(!lista->horizontalScrollBar()->isVisible());

    // The list and the buttons lie inside the dialog, the buttons centred.
    QVERIFY(selector.rect().contains(lista->geometry()));
    QVERIFY(selector.rect().contains(selector.cmdSeleccionar->geometry()));
    QVERIFY(selector.rect().contains(selector.cmdCancelar->geometry()));
    const int centro = (selector.cmdSeleccionar->geometry().left() + selector.cmdCancelar->geometry().right()) / 2;
    QVERIFY(qAbs(centro - selector.width() / 2) <= 2);
}

// What the picker makes of a listing is kept for the next picker only while
// the listing is the very same list: one changed since (the store's copy
// detached by a save) is built and sorted afresh, and the kept one still
// serves the list it was made from.
void TstSeleccionarDeclaracion::listadoGuardadoSoloMientrasEsElMismo()
{
    const QList<DeclaracionGuardada> antes = declaraciones(12);
    QList<int> ordenAntes;
    {
        ModeloDeclaraciones modelo(antes);
        modelo.ordenar(2, true);
        ordenAntes = modelo.orden();
    }
    QList<DeclaracionGuardada> despues = antes;
    despues[10].cabecera.Nombre = QStringLiteral("AAA PRIMERA");
    {
        ModeloDeclaraciones modelo(despues);
        modelo.ordenar(2, true);
        QCOMPARE(modelo.texto(0, 1), QStringLiteral("AAA PRIMERA"));
        QCOMPARE(modelo.orden().first(), 11);
    }
    // Made again from the first list, then kept for the same list.
    for (int vez = 0; vez < 2; ++vez) {
        ModeloDeclaraciones otraVez(antes);
        otraVez.ordenar(2, true);
        QCOMPARE(otraVez.orden(), ordenAntes);
        QCOMPARE(otraVez.texto(0, 1), antes.at(ordenAntes.first() - 1).cabecera.Nombre);
        // A second sort starts from the first one's order, kept or not.
        otraVez.ordenar(2, false);
        QCOMPARE(otraVez.orden().first(), ordenAntes.last());
    }
}

QTEST_MAIN(TstSeleccionarDeclaracion)
#include "tst_seleccionar_declaracion.moc"
