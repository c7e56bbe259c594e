// How fast the reference lists answer on the sheet: refilling the
// municipalities at each province change, and one keystroke of completion in
// a list of every municipality (far more than one province holds).
#include "HojaConListas.h"
#include "reftables/ListaReferencia.h"
#include "reftables/TablasReferencia.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char **argv)
{
    // Runs without a display unless the environment already picks a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    // The folder comes before the sheet, which loads its tables when it is built, and the scripted
    // messages collect every message shown.
    CarpetaDePrueba carpeta;
    MensajesGuionados mensajes;
    HojaConListas p;

    QElapsedTimer reloj;
    qint64 peor = 0;
    reloj.start();
    const int provincias = p.hoja.cmbProvincia->count();
    for (int i = 0; i < provincias; ++i) {
        QElapsedTimer una;
        una.start();
        // Calls RecargarMunicipios directly, not through field validation, so every change reloads
        // with no check that the province differs. The slowest change is kept beside the mean.
        p.hoja.cmbProvincia->setCurrentIndex(i);
        ListasHoja::RecargarMunicipios(p.hoja);
        peor = std::max(peor, una.nsecsElapsed());
    }
    std::printf("Cambio de provincia (%d provincias): %.3f ms de media, %.3f ms la peor\n", provincias,
                double(reloj.nsecsElapsed()) / 1e6 / provincias, double(peor) / 1e6);

    QComboBox *lista = p.hoja.cmbMunicipio;
    // Fills the municipality list with the whole table, not one province.
    ListaReferencia::de(lista)->rellenar(TablasReferencia::CargarTabla(QStringLiteral("Municipios-TP")));
    const QStringList palabras = {QStringLiteral("villanueva de la"), QStringLiteral("san martin de"),
                                  QStringLiteral("zarzuela del"), QStringLiteral("xyz")};
    int teclas = 0;
    lista->setFocus();
    reloj.restart();
    // Twenty rounds of four words. Escape empties the field before each word and counts as one
    // key, so a round is 16+13+12+3+4 = 48 keys and the run is 960.
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        for (const QString &palabra : palabras) {
            QTest::keyClick(lista, Qt::Key_Escape);
            HojaConListas::teclear(lista, palabra);
            teclas += int(palabra.size()) + 1;
        }
    }
    std::printf("Tecla en una lista de %d municipios: %.1f us por tecla (%d teclas)\n", lista->count(),
                double(reloj.nsecsElapsed()) / 1e3 / teclas, teclas);
    // Any message shown during the run, such as a table load error, makes the exit status 1.
    return mensajes.textos().isEmpty() ? 0 : 1;
}
