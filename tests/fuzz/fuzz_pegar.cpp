// Text reaching the sheet from outside: the clipboard pasted into a field
// (the Paste command or Shift+Insert), the same text typed key by key, and
// each character handed to the filter alone. The first byte picks the field
// (header fields and row slots), the second the way in and how the rest
// decodes (UTF-8, or raw UTF-16 with lone surrogates and all).
//
// Whatever got in passed the filter, so the load check, which applies the
// same filter to the fields, must find nothing to empty.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/PresentadorFuzz.h"

#include "sheet/frmHoja1.h"
#include "tests/support/Teclear.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstddef>
#include <cstdint>

namespace {

constexpr qsizetype kMaximo = 160;

QList<QWidget *> campos(frmHoja1 &hoja)
{
    QList<QWidget *> lista;
    const auto hijos = hoja.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : hijos) {
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            lista << w;
    }
    return lista;
}

QString decodificar(const uint8_t *datos, size_t tamano, bool utf16)
{
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char *>(datos), qsizetype(tamano)).left(kMaximo);
    QString texto;
    for (size_t i = 0; i + 1 < tamano && texto.size() < kMaximo; i += 2)
        texto += QChar(char16_t(datos[i] | (datos[i + 1] << 8)));
    return texto;
}

// Building and showing a sheet costs far more than a paste: one is kept up
// for the run and starts every input as a new, empty declaration.
frmHoja1 *g_hoja = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Ventanas);
    g_hoja = new frmHoja1;
    if (!Teclear::mostrarActiva(*g_hoja))
        ArranqueFuzz::incumplido("la hoja no se muestra activa");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    if (tamano < 2)
        return 0;
    const int eleccion = datos[0];
    const int modo = datos[1] % 4;
    const QString texto = decodificar(datos + 2, tamano - 2, datos[1] & 4);

    frmHoja1 &hoja = *g_hoja;
    hoja.marcarSinCambios();
    hoja.NuevaDeclaracion();
    const QList<QWidget *> lista = campos(hoja);
    QWidget *campo = lista.at(eleccion % lista.size());
    campo->setFocus(Qt::OtherFocusReason);

    switch (modo) {
    case 0:
        QApplication::clipboard()->setText(texto);
        hoja.Pegar();
        break;
    case 1:
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : campo, Qt::Key_Insert,
                        Qt::ShiftModifier);
        break;
    case 2:
        Teclear::teclas(QApplication::focusWidget() ? QApplication::focusWidget() : campo, texto);
        break;
    default:
        for (QChar c : texto) {
            char16_t tecla = c.unicode();
            hoja.VerTeclas(campo, tecla, true);
            tecla = c.unicode();
            hoja.VerTeclas(campo, tecla, false);
        }
        break;
    }
    // An Enter in the text moves on like Tab, queued as a keystroke would be.
    QCoreApplication::processEvents();

    QString vaciados;
    FUZZ_COMPROBAR(hoja.ControlCasilla(vaciados),
                   QStringLiteral("entró por el filtro algo que la comprobación de carga vacía: %1").arg(vaciados));
    return 0;
}
