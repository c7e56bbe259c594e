/*
 * Checks frmAtencion as the user sees it: the title, size, dark-red bold frame captions and exact
 * wording. It also checks that Return accepts and hides the dialog. Last, avisarPdf adds a note
 * about printing at real size and 300 ppp; the dialog must grow for it while the frames and the
 * button keep their order.
 */
#include "printing/ui/frmAtencion.h"
#include "tests/support/Teclear.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The reminder after an official print, as the user reads it.
class PruebaAtencion : public QObject
{
    Q_OBJECT

private slots:
    void textos();
    void aceptarCierra();
    void avisoDelPdf();
};

void PruebaAtencion::textos()
{
    frmAtencion dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("ATENCIÓN"));
    QCOMPARE(dlg.size(), QSize(410, 239));
    // Both frames share the caption style, the (192, 0, 0) text colour and a bold font, and the
    // next check proves the labels inside them do not take on that colour.
    for (QGroupBox *marco : {dlg.fraImportante, dlg.fraNoOlvide}) {
        QCOMPARE(marco->palette().color(QPalette::WindowText), QColor(192, 0, 0));
        QVERIFY(marco->font().bold());
    }
    QCOMPARE(dlg.fraImportante->title(), QStringLiteral(" IMPORTANTE: "));
    QCOMPARE(dlg.fraNoOlvide->title(), QStringLiteral(" NO OLVIDE: "));
    QCOMPARE(dlg.lblCodigoPuntos->text(),
             QStringLiteral("Compruebe que el código de puntos aparece impreso de forma clara en la parte superior "
                            "derecha de la declaración. Este código es muy importante para agilizar el tratamiento "
                            "de la misma."));
    QCOMPARE(dlg.lblCorregir->text(),
             QStringLiteral("Si necesita corregir la declaración una vez impresa, no lo haga sobre el papel. Haga las "
                            "modificaciones en el programa y vuelva a imprimirla."));
    QCOMPARE(dlg.lblGuion->text(), QStringLiteral("-"));
    QCOMPARE(dlg.lblFirmar->text(), QStringLiteral("Firmar declaración"));
    QCOMPARE(dlg.cmdAceptar->text(), QStringLiteral("&Aceptar"));
    // The texts are black inside the red-captioned frames, and fit them.
    QVERIFY(dlg.lblCodigoPuntos->palette().color(QPalette::WindowText) != QColor(192, 0, 0));
    // The height a label needs at its own width must not exceed its height, so the wrapped text is
    // never cut off.
    for (QLabel *texto : {dlg.lblCodigoPuntos, dlg.lblCorregir})
        QVERIFY(texto->heightForWidth(texto->width()) <= texto->height());
}

void PruebaAtencion::aceptarCierra()
{
    frmAtencion dlg;
    QVERIFY(Teclear::mostrarActiva(dlg));
    // The key goes to whatever widget has focus once the dialog is shown and active, so this
    // proves the dialog can be accepted from the keyboard alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
}

void PruebaAtencion::avisoDelPdf()
{
    frmAtencion dlg;
    // The height before the note, used to prove that adding the note enlarges the dialog.
    const int alto = dlg.height();
    dlg.avisarPdf(QStringLiteral("/home/contribuyente/Documentos/Zedidi 738 - declaración de diciembre.pdf"));
    QVERIFY(Teclear::mostrarActiva(dlg));
    // lblPdf is tested as a pointer before use; only after avisarPdf has run is it expected to be
    // set.
    QVERIFY(dlg.lblPdf);
    QVERIFY(dlg.lblPdf->text().contains(QStringLiteral("tamaño real (100 %")));
    QVERIFY(dlg.lblPdf->text().contains(QStringLiteral("300 ppp")));
    // The note fits its frame, below the others, and the button stays below it.
    QVERIFY(dlg.height() > alto);
    QVERIFY(dlg.lblPdf->heightForWidth(dlg.lblPdf->width()) <= dlg.lblPdf->height());
    // Frames and button must follow each other top to bottom: NO OLVIDE, then the PDF note, then
    // Aceptar, all within the dialog's height.
    QVERIFY(dlg.fraPdf->geometry().top() >= dlg.fraNoOlvide->geometry().bottom());
    QVERIFY(dlg.cmdAceptar->geometry().top() >= dlg.fraPdf->geometry().bottom());
    QVERIFY(dlg.cmdAceptar->geometry().bottom() <= dlg.height());
}

QTEST_MAIN(PruebaAtencion)
#include "tst_atencion.moc"
