/*
 * Runs ImpresorDeclaracion end to end against SalidaGrabada, which keeps each page's filled layout
 * so tests can read its fields or render it at 300 dpi and decode the bar code and dot clouds from
 * the dots. imprimir is the shared entry point: it builds the printer over Datos with a fixed
 * address and the current test's program folder, gives the draft an empty receipt and every other
 * mode kRecibo, and warns when success comes with an error set. init gives each test a fresh
 * CarpetaDePrueba and cleanup drops it, so checks for leftover files see only the current job. The
 * clock stays pinned from initTestCase until cleanupTestCase.
 */
#include "DeclaracionesGrandes.h"
#include "SalidaGrabada.h"
#include "apoyo/BibliotecaPrueba.h"
#include "barcode/lectura/LectorCarga.h"
#include "barcode/lectura/LectorSimbolos.h"

#include "base/Reloj.h"
#include "printrecord/FilasImpresion.h"
#include "printrecord/NumeroJustificante.h"
#include "printing/driver/DisenosImpresion.h"
#include "printing/driver/ImpresorDeclaracion.h"
#include "printing/driver/PintorInforme.h"
#include "sheet/Cp1252.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/TrozosNube.h"
#include "tests/printrecord/DeclaracionDePrueba.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace D = DeclaracionDePrueba;
using Modo = EjemplarImpresion::Modo;

namespace {

const QString kRecibo = QStringLiteral("7380212345676");
const QString kDireccion = QStringLiteral("https://sede.atvelmorana.example/tributos");
// Titles are one of these prefixes followed by the page part, such as kAdm + "Página 2-Hoja1/2".
// kCopia is used whole.
const QString kAdm = QStringLiteral("Zedidi 738 - Ejemplar para la Administración - ");
const QString kInt = QStringLiteral("Zedidi 738 - Ejemplar para el interesado - ");
const QString kBor = QStringLiteral("Zedidi 738 - Borrador - ");
const QString kCopia = QStringLiteral("Zedidi 738 - Copia de la autoliquidación");

// The three rows of the test declaration, then generated ones.
QList<ExemptDelivery> entregas(int filas)
{
    // For example, 11 rows are the three test rows plus 8 generated ones, while 2 rows are just
    // the first two test rows.
    QList<ExemptDelivery> lista = D::entregas();
    if (filas <= lista.size())
        return lista.first(filas);
    lista += DeclaracionesGrandes::entregas(filas - int(lista.size()));
    return lista;
}

QRect enPuntos(const DisenoInforme &diseno, const QString &nombre, int margen = 0)
{
    // The element must exist, since its pointer is dereferenced. margen grows the box by that many
    // dots on every side.
    return PintorInforme::enPuntos(diseno.elemento(nombre)->caja, 300).adjusted(-margen, -margen, margen, margen);
}

// What the dot clouds of an official print must carry.
QList<QByteArray> textosNubes(const QList<ExemptDelivery> &lista, const PrintRecord &registro)
{
    // The chunks are built from the rows with kRecibo and the record. An empty list comes back if
    // the rows fail to load, and the callers' count checks then catch it.
    FilasImpresion filas;
    if (filas.CargarFilasImpresion(lista, FilasImpresion::kTodas) != FilasImpresion::Carga::Cargada)
        return {};
    QList<QByteArray> textos;
    const QString documento = DocumentoDeclaracion::generar(kRecibo, registro, filas);
    for (const QString &texto : TrozosNube::TrocearDocumento(documento, kRecibo, registro))
        textos << Cp1252::codificar(texto);
    return textos;
}

} // namespace

class TstImpresorDeclaracion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void titulosYOrden_data();
    void titulosYOrden();
    void ajustesPorEjemplar_data();
    void ajustesPorEjemplar();
    void hojaYPagina_data();
    void hojaYPagina();
    void continuacionEnBlancoEntreHojas();
    void datosDeLaHoja1();
    void importes();
    void numeroDeLaCalle_data();
    void numeroDeLaCalle();
    void codigoDeBarrasEnCadaPaginaOficial();
    void nubesSeLeen_data();
    void nubesSeLeen();
    void quinceTrozosSeRechazanAntesDeImprimir();
    void ficherosTemporales();
    void fallaLaSalida();
    void faltaUnCampoDelDiseno_data();
    void faltaUnCampoDelDiseno();
    void bibliotecaQueFalla_data();
    void bibliotecaQueFalla();
    void importeQueNoCabe();
    void unTrabajoALaVez();

private:
    ImpresorDeclaracion::Datos datos(const QList<ExemptDelivery> &lista,
                                     const QString &biblioteca = BibliotecaPrueba::carpeta()) const;
    bool imprimir(SalidaGrabada &salida, int modo, const QList<ExemptDelivery> &lista, int *numError = nullptr,
                  QString *texto = nullptr);
    bool existe(const QString &fichero) const { return QFile::exists(QDir(m_carpeta->programa()).filePath(fichero)); }

    std::unique_ptr<CarpetaDePrueba> m_carpeta;
};

void TstImpresorDeclaracion::initTestCase()
{
    // A failed QVERIFY in initTestCase stops the whole run, so no test runs without the barcode
    // library.
    Reloj::fijar(D::kMomento);
    QVERIFY(BibliotecaPrueba().cargada());
}

void TstImpresorDeclaracion::init()
{
    m_carpeta = std::make_unique<CarpetaDePrueba>();
}

void TstImpresorDeclaracion::cleanup()
{
    m_carpeta.reset();
}

void TstImpresorDeclaracion::cleanupTestCase()
{
    Reloj::soltar();
}

ImpresorDeclaracion::Datos TstImpresorDeclaracion::datos(const QList<ExemptDelivery> &lista,
                                                         const QString &biblioteca) const
{
    // kDireccion is always passed, so the informative text can be checked against it.
    return {D::registroImpresion(), lista, kDireccion, m_carpeta->programa(), biblioteca};
}

bool TstImpresorDeclaracion::imprimir(SalidaGrabada &salida, int modo, const QList<ExemptDelivery> &lista,
                                      int *numError, QString *texto)
{
    ImpresorDeclaracion impresor(datos(lista), salida);
    // Starts at -1 so that a printer that never writes the number shows up as a mismatch with
    // SinError.
    int numero = -1;
    QString error;
    const bool bien = impresor.ImprimirDeclaracion(modo, modo == Modo::Borrador ? QString() : kRecibo, &numero,
                                                   &error);
    if (numError)
        *numError = numero;
    if (texto)
        *texto = error;
    // Success reported together with a number or a text is only logged, so each test decides what
    // to assert.
    if (bien && (numero != ImpresorDeclaracion::SinError || !error.isEmpty()))
        qWarning("success reported with error %d: %s", numero, qPrintable(error));
    return bien;
}

void TstImpresorDeclaracion::titulosYOrden_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QStringList>("titulos");

    // With up to 10 rows, the Administration copy gets sheet 1 and the dot-cloud page as page 2,
    // and the interested party gets sheet 1 only.
    const QStringList oficialUnaHoja{kAdm + QStringLiteral("Página 1"), kAdm + QStringLiteral("Página 2"),
                                     kInt + QStringLiteral("Página 1")};
    // From 11 rows, one continuation sheet (Hoja1/1) is added to each copy, which pushes the
    // dot-cloud page to page 3.
    const QStringList oficialDosHojas{kAdm + QStringLiteral("Página 1"), kAdm + QStringLiteral("Página 2-Hoja1/1"),
                                      kAdm + QStringLiteral("Página 3"), kInt + QStringLiteral("Página 1"),
                                      kInt + QStringLiteral("Página 2-Hoja1/1")};
    QTest::newRow("official, 1 row") << 2 << 1 << oficialUnaHoja;
    QTest::newRow("official, 10 rows") << 2 << 10 << oficialUnaHoja;
    QTest::newRow("official, 11 rows") << 2 << 11 << oficialDosHojas;
    QTest::newRow("official, 15 rows") << 2 << 15 << oficialDosHojas;
    QTest::newRow("official, 31 rows") << 2 << 31 << oficialDosHojas;
    // Sheet 1 holds 10 rows and each continuation sheet 21. So 31 = 10 + 21 still fits in one
    // continuation, while 32 = 10 + 21 + 1 needs two.
    QTest::newRow("official, 32 rows")
        << 2 << 32
        << QStringList{kAdm + QStringLiteral("Página 1"), kAdm + QStringLiteral("Página 2-Hoja1/2"),
                       kAdm + QStringLiteral("Página 2-Hoja2/2"), kAdm + QStringLiteral("Página 3"),
                       kInt + QStringLiteral("Página 1"), kInt + QStringLiteral("Página 2-Hoja1/2"),
                       kInt + QStringLiteral("Página 2-Hoja2/2")};
    QTest::newRow("unknown mode 0 prints the official copies") << 0 << 10 << oficialUnaHoja;
    QTest::newRow("mode 3 alone prints the official copies") << 3 << 11 << oficialDosHojas;
    // The draft has no dot-cloud page, and its continuation titles use spaces, as in "Página 2 -
    // Hoja 1/2".
    QTest::newRow("draft, 1 row") << 1 << 1 << QStringList{kBor + QStringLiteral("Página 1")};
    QTest::newRow("draft, 10 rows") << 1 << 10 << QStringList{kBor + QStringLiteral("Página 1")};
    QTest::newRow("draft, 11 rows") << 1 << 11
                                    << QStringList{kBor + QStringLiteral("Página 1"),
                                                   kBor + QStringLiteral("Página 2 - Hoja 1/1")};
    QTest::newRow("draft, 32 rows") << 1 << 32
                                    << QStringList{kBor + QStringLiteral("Página 1"),
                                                   kBor + QStringLiteral("Página 2 - Hoja 1/2"),
                                                   kBor + QStringLiteral("Página 2 - Hoja 2/2")};
    // The submission copy gives every page the same title: 1, 2 or 3 pages for 10, 31 and 32 rows.
    QTest::newRow("submission copy, 10 rows") << 5 << 10 << QStringList{kCopia};
    QTest::newRow("submission copy, 31 rows") << 5 << 31 << QStringList{kCopia, kCopia};
    QTest::newRow("submission copy, 32 rows") << 5 << 32 << QStringList{kCopia, kCopia, kCopia};
}

void TstImpresorDeclaracion::titulosYOrden()
{
    QFETCH(int, modo);
    QFETCH(int, filas);
    QFETCH(QStringList, titulos);
    SalidaGrabada salida;
    int numError = -1;
    QString texto;
    QVERIFY2(imprimir(salida, modo, entregas(filas), &numError, &texto), qPrintable(texto));
    // A successful job must return SinError and call terminar exactly once.
    QCOMPARE(numError, int(ImpresorDeclaracion::SinError));
    QCOMPARE(salida.titulos(), titulos);
    QCOMPARE(salida.terminaciones(), 1);
}

void TstImpresorDeclaracion::ajustesPorEjemplar_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<bool>("marcaAgua");
    QTest::addColumn<bool>("etiquetaBorrador");
    QTest::addColumn<bool>("codigoBarras");
    QTest::addColumn<bool>("informativos");
    QTest::addColumn<QString>("pieDerecha");
    QTest::addColumn<QString>("pieIzquierda");

    const QString codigo = QStringLiteral("XK-738-4.5.0-B53012345-2020-7380212345676");
    const QString codigoCopia = QStringLiteral("PT-Copia de la autoliquidación-738-4.5.0-B53012345-2020");
    const QString adm = QStringLiteral("Ejemplar para la Administración");
    const QString inte = QStringLiteral("Ejemplar para el interesado");
    const QString sujeto = QStringLiteral("Ejemplar para el sujeto pasivo");
    // An official print of 11 rows: Administration 0-2, interested party 3-4.
    QTest::newRow("draft, sheet 1") << 1 << 0 << true << true << false << false << QString() << QString();
    QTest::newRow("draft, continuation") << 1 << 1 << true << true << false << false << QString() << QString();
    QTest::newRow("Administration, sheet 1") << 2 << 0 << false << false << true << false << adm << codigo;
    QTest::newRow("Administration, continuation") << 2 << 1 << false << false << true << false << adm << codigo;
    QTest::newRow("Administration, dot clouds") << 2 << 2 << false << false << true << false << adm << codigo;
    QTest::newRow("interested party, sheet 1") << 2 << 3 << false << false << true << false << inte << codigo;
    QTest::newRow("interested party, continuation") << 2 << 4 << false << false << true << false << inte << codigo;
    QTest::newRow("submission copy, sheet 1") << 5 << 0 << true << false << false << true << sujeto << codigoCopia;
    QTest::newRow("submission copy, continuation") << 5 << 1 << true << false << false << true << sujeto
                                                   << codigoCopia;
}

void TstImpresorDeclaracion::ajustesPorEjemplar()
{
    QFETCH(int, modo);
    QFETCH(int, pagina);
    QFETCH(bool, marcaAgua);
    QFETCH(bool, etiquetaBorrador);
    QFETCH(bool, codigoBarras);
    QFETCH(bool, informativos);
    QFETCH(QString, pieDerecha);
    QFETCH(QString, pieIzquierda);

    SalidaGrabada salida;
    // Every mode prints 11 rows. pagina indexes the pages recorded, so the draft and submission
    // copy only use pages 0 and 1.
    QVERIFY(imprimir(salida, modo, entregas(11)));
    const DisenoInforme &d = salida.paginas().at(pagina).diseno;
    // A missing element counts as hidden, so a layout that lacks a name still passes an expected
    // false.
    const auto visible = [&d](const char *nombre) {
        const ElementoInforme *e = d.elemento(QString::fromLatin1(nombre));
        return e && e->visible;
    };
    // The dot-cloud layout skips these five checks, since it has no imgBorrador at least.
    if (d.nombre() != QLatin1String("rptHoja3")) {
        QCOMPARE(visible("imgBorrador"), marcaAgua);
        QCOMPARE(visible("lblBorrador"), etiquetaBorrador);
        QCOMPARE(visible("lblTextoInformativo"), informativos);
        QCOMPARE(visible("lblTextoInformativo1"), informativos);
        QCOMPARE(visible("lblTextoInformativo2"), informativos);
    }
    QCOMPARE(visible("imgNumeroJustificante"), codigoBarras);
    QCOMPARE(visible("rptNumeroJustificante"), codigoBarras);
    // A hidden bar code has no picture behind it either.
    QCOMPARE(!d.elemento(QStringLiteral("imgNumeroJustificante"))->imagen.isNull(), codigoBarras);
    // The caption carries PieJustificante of the receipt when the bar code shows, and is empty
    // otherwise.
    QCOMPARE(d.texto(QStringLiteral("rptNumeroJustificante")),
             codigoBarras ? NumeroJustificante::PieJustificante(kRecibo) : QString());
    // The right footer names the copy and the left one carries the job code. Both are empty in the
    // draft.
    QCOMPARE(d.texto(QStringLiteral("lblPiePagina")), pieDerecha);
    QCOMPARE(d.texto(QStringLiteral("lblPiePagina2")), pieIzquierda);
    if (informativos) {
        QCOMPARE(d.texto(QStringLiteral("lblTextoInformativo")),
                 QStringLiteral("Compruebe que el archivo a presentar haya sido enviado a la Sede electrónica de la "
                                "Agencia Tributaria Velmorana: ")
                     + kDireccion);
        QCOMPARE(d.texto(QStringLiteral("lblTextoInformativo1")), QStringLiteral("Copia de la Autoliquidación"));
    }
}

void TstImpresorDeclaracion::hojaYPagina_data()
{
    QTest::addColumn<int>("filas");
    QTest::addColumn<QStringList>("hojas");
    QTest::addColumn<QString>("paginaNubes");
    QTest::newRow("1 row") << 1 << QStringList() << QStringLiteral("Pág. 2");
    QTest::newRow("10 rows") << 10 << QStringList() << QStringLiteral("Pág. 2");
    // HOJA n/m counts continuation sheets only. For example, 53 = 10 + 21 + 21 + 1 rows give
    // three.
    QTest::newRow("11 rows") << 11 << QStringList{QStringLiteral("HOJA 1/1")} << QStringLiteral("Pág. 3");
    QTest::newRow("32 rows") << 32 << QStringList{QStringLiteral("HOJA 1/2"), QStringLiteral("HOJA 2/2")}
                             << QStringLiteral("Pág. 3");
    QTest::newRow("53 rows") << 53
                             << QStringList{QStringLiteral("HOJA 1/3"), QStringLiteral("HOJA 2/3"),
                                            QStringLiteral("HOJA 3/3")}
                             << QStringLiteral("Pág. 3");
}

void TstImpresorDeclaracion::hojaYPagina()
{
    QFETCH(int, filas);
    QFETCH(QStringList, hojas);
    QFETCH(QString, paginaNubes);
    SalidaGrabada salida;
    QVERIFY(imprimir(salida, Modo::Oficial, entregas(filas)));
    QStringList vistas;
    for (const SalidaGrabada::Pagina &p : salida.paginas()) {
        // Only continuation pages carry lblHoja. Their labels are collected in print order across
        // both copies.
        if (p.diseno.nombre() == QLatin1String("rptHoja2")) {
            vistas << p.diseno.texto(QStringLiteral("lblHoja"));
            // The page box of every continuation sheet reads the same.
            const QList<ElementoInforme> &elementos = p.diseno.elementos();
            QVERIFY(std::any_of(elementos.begin(), elementos.end(),
                                [](const ElementoInforme &e) { return e.texto == QStringLiteral("Pág. 2"); }));
        }
        // The dot-cloud page reads Pág. 2 without continuation sheets, and Pág. 3 with one or with
        // several.
        if (p.diseno.nombre() == QLatin1String("rptHoja3"))
            QCOMPARE(p.diseno.texto(QStringLiteral("lbl_Pag")), paginaNubes);
    }
    // Both official copies print every continuation sheet, so the sequence of labels appears
    // twice.
    QCOMPARE(vistas, hojas + hojas);
}

void TstImpresorDeclaracion::continuacionEnBlancoEntreHojas()
{
    const QList<ExemptDelivery> lista = entregas(32);
    SalidaGrabada salida;
    QVERIFY(imprimir(salida, Modo::Oficial, lista));
    // Administration HOJA 1/2 and 2/2, then the interested party's.
    for (const int pagina : {1, 2, 5, 6}) {
        const DisenoInforme &d = salida.paginas().at(pagina).diseno;
        // HOJA 1/2 holds rows 10 to 30 (21 rows) and HOJA 2/2 only row 31. Its other 20 slots must
        // stay blank.
        const bool primera = d.texto(QStringLiteral("lblHoja")) == QLatin1String("HOJA 1/2");
        const int filas = primera ? 21 : 1;
        const int desde = primera ? 10 : 31;
        QCOMPARE(d.texto(QStringLiteral("rptNIFCab")), D::registroImpresion().NIF);
        QCOMPARE(d.texto(QStringLiteral("rptNombreCab")), D::registroImpresion().Nombre);
        for (int j = 0; j < 21; ++j) {
            // Slots are numbered 10 to 30 on every continuation sheet, whichever rows they hold.
            const QString n = QString::number(10 + j);
            // NIF and name are compared after trimming. Position and amount slots past the last
            // row must be exactly empty.
            const QString nif = d.texto(QStringLiteral("rptNifAdquirente") + n).trimmed();
            QCOMPARE(nif, j < filas ? lista.at(desde + j).NifAdquiriente : QString());
            QCOMPARE(d.texto(QStringLiteral("rptNombreAdquirente") + n).trimmed(),
                     j < filas ? lista.at(desde + j).NomAdquiriente : QString());
            if (j >= filas) {
                QVERIFY(d.texto(QStringLiteral("rptPosEst") + n).isEmpty());
                QVERIFY(d.texto(QStringLiteral("rptImporte") + n).isEmpty());
            }
        }
    }
}

void TstImpresorDeclaracion::datosDeLaHoja1()
{
    SalidaGrabada salida;
    QVERIFY(imprimir(salida, Modo::Oficial, entregas(3)));
    const DisenoInforme &d = salida.paginas().first().diseno;
    const PrintRecord r = D::registroImpresion();
    QCOMPARE(d.texto(QStringLiteral("rptEjercicio")), QStringLiteral("2020"));
    QCOMPARE(d.texto(QStringLiteral("chkComplementaria")), QString());
    QCOMPARE(d.texto(QStringLiteral("chkSustitutiva")), QStringLiteral("X"));
    QCOMPARE(d.texto(QStringLiteral("rptJustifComp")), r.JustifComp);
    QCOMPARE(d.texto(QStringLiteral("rptCodigoAdministracion")), QStringLiteral("53701"));
    QCOMPARE(d.texto(QStringLiteral("rptNIF")), QStringLiteral("B53012345"));
    QCOMPARE(d.texto(QStringLiteral("rptNombre")), r.Nombre);
    QCOMPARE(d.texto(QStringLiteral("rptTipoVia")), QStringLiteral("AV"));
    // Province and municipality are compared after trimming, while the date below must match with
    // its leading spaces.
    QCOMPARE(d.texto(QStringLiteral("rptProvincia")).trimmed(), D::kNombreProvincia);
    QCOMPARE(d.texto(QStringLiteral("rptMunicipio")).trimmed(), D::kNombreMunicipio);
    QCOMPARE(d.texto(QStringLiteral("rptCodigoPostal")), QStringLiteral("53010"));
    QCOMPARE(d.texto(QStringLiteral("rptFecha")), QStringLiteral("     5 de marzo de 2020"));
    // Slots after the last row stay blank.
    QCOMPARE(d.texto(QStringLiteral("rptNifAdquirente02")), QStringLiteral("X1234567L"));
    // Slot 02 above holds the third and last row, so every column from slot 03 on stays empty.
    for (const char *campo : {"rptNifAdquirente03", "rptNombreAdquirente09", "rptPosEst05", "rptImporte03"})
        QVERIFY2(d.texto(QString::fromLatin1(campo)).isEmpty(), campo);
}

void TstImpresorDeclaracion::importes()
{
    // Rows 0-2 of the test declaration: 1.234,56, zero, -12,50; the same on a continuation sheet.
    QList<ExemptDelivery> lista = entregas(10);
    // Ten rows fill sheet 1, so the three test rows added again become rows 10 to 12, in slots
    // rptImporte10 to 12 of the continuation.
    lista += D::entregas();
    SalidaGrabada salida;
    // In the draft, page 0 is sheet 1 and page 1 is the continuation.
    QVERIFY(imprimir(salida, Modo::Borrador, lista));
    const DisenoInforme &hoja1 = salida.paginas().at(0).diseno;
    const DisenoInforme &hoja2 = salida.paginas().at(1).diseno;
    // The zero amount of the second row becomes an empty text, on both sheets alike.
    const QStringList esperados{QStringLiteral("1.234,56"), QString(), QStringLiteral("-12,50")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(hoja1.texto(QStringLiteral("rptImporte0%1").arg(i)), esperados.at(i));
        QCOMPARE(hoja2.texto(QStringLiteral("rptImporte1%1").arg(i)), esperados.at(i));
    }
    // A zero amount leaves nothing on paper.
    const QImage pagina = salida.imagen(0);
    // Rendered at SalidaGrabada's default of 300 dpi, every dot in the amount's box must be
    // lighter than grey 200.
    const QRect caja = enPuntos(hoja1, QStringLiteral("rptImporte01"));
    for (int y = caja.top(); y <= caja.bottom(); ++y) {
        for (int x = caja.left(); x <= caja.right(); ++x)
            QVERIFY(qGray(pagina.pixel(x, y)) > 200);
    }
}

void TstImpresorDeclaracion::numeroDeLaCalle_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("impreso");
    // Leading zeros are dropped, and a number of zero or an empty one prints nothing.
    QTest::newRow("leading zeros") << QStringLiteral("00012") << QStringLiteral("12");
    QTest::newRow("plain") << QStringLiteral("7") << QStringLiteral("7");
    QTest::newRow("zero") << QStringLiteral("0") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TstImpresorDeclaracion::numeroDeLaCalle()
{
    QFETCH(QString, numero);
    QFETCH(QString, impreso);
    DeclarationHeader cabecera = D::cabecera();
    cabecera.Numero = numero;
    ImpresorDeclaracion::Datos d = datos(entregas(1));
    // The record is rebuilt from a header where only Numero differs.
    d.registro = PrintRecord::MoverPantallaARegistroImpresion(cabecera, D::kNombreProvincia, D::kNombreMunicipio);
    SalidaGrabada salida;
    ImpresorDeclaracion impresor(d, salida);
    // Both out-pointers are null here, and the draft must still print.
    QVERIFY(impresor.ImprimirDeclaracion(Modo::Borrador, QString(), nullptr, nullptr));
    QCOMPARE(salida.paginas().first().diseno.texto(QStringLiteral("rptNumero")), impreso);
}

void TstImpresorDeclaracion::codigoDeBarrasEnCadaPaginaOficial()
{
    SalidaGrabada salida;
    // With 11 rows the official print has 3 Administration pages and 2 for the interested party,
    // each with its own bar code.
    QVERIFY(imprimir(salida, Modo::Oficial, entregas(11)));
    QCOMPARE(salida.paginas().size(), 5);
    for (qsizetype p = 0; p < salida.paginas().size(); ++p) {
        const DisenoInforme &d = salida.paginas().at(p).diseno;
        const QImage pagina = salida.imagen(p);
        const QRect caja = enPuntos(d, QStringLiteral("imgNumeroJustificante"));
        // The box, widened by 20 dots on each side, is cut out and must decode as Code 39 to the
        // Latin-1 bytes of the receipt.
        QCOMPARE(LectorSimbolos::leerCode39(pagina.copy(caja.adjusted(-20, -20, 20, 20))),
                 std::optional<QByteArray>(kRecibo.toLatin1()));

        // Whole dots per bar, and ten narrow bars of white on each side inside the box.
        const QImage imagen = d.elemento(QStringLiteral("imgNumeroJustificante"))->imagen;
        // The picture's width up to its last dark pixel in row 0, leaving out trailing white
        // columns.
        int anchoImagen = 0;
        for (int x = 0; x < imagen.width(); ++x) {
            if (qGray(imagen.pixel(x, 0)) < 128)
                anchoImagen = x + 1;
        }
        // A row 10 dots below the box's top, which the bars cross since they start at the top.
        const int y = caja.top() + 10;
        int primera = -1;
        int ultima = -1;
        for (int x = caja.left(); x <= caja.right(); ++x) {
            if (qGray(pagina.pixel(x, y)) < 128) {
                ultima = x;
                if (primera < 0)
                    primera = x;
            }
        }
        // The printed bars span primera to ultima inclusive. A whole scale makes that span a
        // multiple of anchoImagen; for example, 480 dots over 240 pixels gives estrecha 2.
        const int ancho = ultima - primera + 1;
        QCOMPARE(ancho % anchoImagen, 0);
        const int estrecha = ancho / anchoImagen;
        QVERIFY2(primera - caja.left() >= 10 * estrecha && caja.right() - ultima >= 10 * estrecha,
                 qPrintable(QStringLiteral("page %1: bars %2-%3 in %4-%5").arg(p).arg(primera).arg(ultima)
                                .arg(caja.left()).arg(caja.right())));

        // The caption is centred under the bars.
        const QRect pie = enPuntos(d, QStringLiteral("rptNumeroJustificante"));
        // Left plus right is twice the centre. So the caption may be off the box centre by one
        // dot, and off the bars' centre by estrecha.
        QVERIFY(qAbs((pie.left() + pie.right()) - (caja.left() + caja.right())) <= 2);
        QVERIFY(qAbs((pie.left() + pie.right()) - (primera + ultima)) <= 2 * estrecha);
    }
}

void TstImpresorDeclaracion::nubesSeLeen_data()
{
    QTest::addColumn<int>("trozos");
    QTest::newRow("1 chunk") << 1;
    QTest::newRow("5 chunks") << 5;
    QTest::newRow("14 chunks, a full page") << 14;
}

void TstImpresorDeclaracion::nubesSeLeen()
{
    QFETCH(int, trozos);
    const PrintRecord registro = D::registroImpresion();
    // The rows are built so the document splits into exactly trozos chunks, which textosNubes
    // confirms.
    const QList<ExemptDelivery> lista = DeclaracionesGrandes::conTrozos(trozos, registro, kRecibo);
    QVERIFY(!lista.isEmpty());
    const QList<QByteArray> textos = textosNubes(lista, registro);
    QCOMPARE(textos.size(), trozos);

    SalidaGrabada salida;
    QString error;
    QVERIFY2(imprimir(salida, Modo::Oficial, lista, nullptr, &error), qPrintable(error));
    // Only the Administration copy of an official print has a rptHoja3 page, and the first one
    // found is used.
    const auto nubes = std::find_if(salida.paginas().begin(), salida.paginas().end(), [](const auto &p) {
        return p.diseno.nombre() == QLatin1String("rptHoja3");
    });
    QVERIFY(nubes != salida.paginas().end());
    const DisenoInforme &d = nubes->diseno;
    QCOMPARE(d.texto(QStringLiteral("rptNIFCab")), registro.NIF);
    QCOMPARE(d.texto(QStringLiteral("rptNombreCab")), registro.Nombre);
    // The page index is the distance of the found iterator from the start.
    const QImage pagina = salida.imagen(nubes - salida.paginas().begin());
    for (int k = 1; k <= DisenosImpresion::kNubes; ++k) {
        const QString nombre = QStringLiteral("imgPDF%1").arg(k);
        // Clouds past the last chunk keep no picture.
        if (k > trozos) {
            QVERIFY(d.elemento(nombre)->imagen.isNull());
            continue;
        }
        // Read from the page as printed, a little beyond the box in case a symbol overflows it.
        const auto leido = LectorSimbolos::leerPdf417(pagina.copy(enPuntos(d, nombre, 12)));
        QVERIFY2(leido.has_value(), qPrintable(nombre));
        // The decoded symbol is unpacked by LectorCarga and must equal the Cp1252 bytes of chunk
        // k.
        QCOMPARE(LectorCarga::leer(*leido), textos.at(k - 1));
    }
    // After a successful job the temporary cloud file is gone.
    QVERIFY(!existe(ImpresorDeclaracion::kFicheroNube));
}

void TstImpresorDeclaracion::quinceTrozosSeRechazanAntesDeImprimir()
{
    const QList<ExemptDelivery> lista = DeclaracionesGrandes::conTrozos(15, D::registroImpresion(), kRecibo);
    QVERIFY(!lista.isEmpty());
    SalidaGrabada salida;
    int numError = 0;
    QString texto;
    // The dot-cloud page has imgPDF1 to imgPDF14, so 15 chunks cannot fit.
    QVERIFY(!imprimir(salida, Modo::Oficial, lista, &numError, &texto));
    QCOMPARE(numError, int(ImpresorDeclaracion::ErrorDemasiadosTrozos));
    QCOMPARE(texto, TrozosNube::TextoDemasiadosTrozos(15));
    QVERIFY(texto.contains(QStringLiteral("Preséntela por vía telemática")));
    // The job is rejected before any output: no page kept and terminar never called.
    QVERIFY(salida.paginas().isEmpty());
    QCOMPARE(salida.terminaciones(), 0);
    // Not even the bar code was asked for.
    QVERIFY(!existe(ImpresorDeclaracion::kFicheroCodigoBarras));

    // The draft and the submission copy have no dot-cloud page and print.
    for (const int modo : {int(Modo::Borrador), int(Modo::CopiaPresentacion)}) {
        SalidaGrabada otra;
        QVERIFY(imprimir(otra, modo, lista));
        // The page count must be the one EjemplarImpresion::NumeroPaginas gives for this many
        // rows.
        QCOMPARE(otra.paginas().size(), EjemplarImpresion::NumeroPaginas(lista.size()));
    }
}

void TstImpresorDeclaracion::ficherosTemporales()
{
    SalidaGrabada salida;
    // The callback runs before each page is kept, so a size of 1 means the second page is
    // arriving.
    salida.alRecibir([this, &salida] {
        // While the job runs the bar code's file is in the program folder.
        if (salida.paginas().size() == 1)
            QVERIFY(existe(ImpresorDeclaracion::kFicheroCodigoBarras));
    });
    QVERIFY(imprimir(salida, Modo::Oficial, entregas(11)));
    // After success, both temporary files have been removed.
    QVERIFY(!existe(ImpresorDeclaracion::kFicheroCodigoBarras));
    QVERIFY(!existe(ImpresorDeclaracion::kFicheroNube));
}

void TstImpresorDeclaracion::fallaLaSalida()
{
    SalidaGrabada salida;
    // With one page kept, the second arrival is refused with this text.
    salida.fallarEnPagina(2, QStringLiteral("La impresora se ha quedado sin papel."));
    int numError = 0;
    QString texto;
    QVERIFY(!imprimir(salida, Modo::Oficial, entregas(11), &numError, &texto));
    QCOMPARE(numError, int(ImpresorDeclaracion::ErrorSalida));
    QCOMPARE(texto, QStringLiteral("La impresora se ha quedado sin papel."));
    // What went out stays out; the job stops at the failing page and is not finished.
    QCOMPARE(salida.paginas().size(), 1);
    // terminar is not called after a refused page.
    QCOMPARE(salida.terminaciones(), 0);
    // Left behind for whoever looks into the failure.
    QVERIFY(existe(ImpresorDeclaracion::kFicheroCodigoBarras));
}

void TstImpresorDeclaracion::faltaUnCampoDelDiseno_data()
{
    QTest::addColumn<int>("hoja");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("paginasImpresas");
    // paginasImpresas counts pages kept before the trimmed layout is reached. A sheet 1 field
    // fails at once, a continuation field after sheet 1, and a cloud after sheet 1 and the
    // continuation.
    QTest::newRow("sheet 1, a header field") << 1 << QStringLiteral("rptNIF") << 1 << 0;
    QTest::newRow("sheet 1, the bar code") << 1 << QStringLiteral("imgNumeroJustificante") << 2 << 0;
    QTest::newRow("continuation, a slot") << 2 << QStringLiteral("rptPosEst15") << 1 << 1;
    QTest::newRow("continuation, sheet number") << 2 << QStringLiteral("lblHoja") << 5 << 1;
    QTest::newRow("dot-cloud page, a cloud") << 3 << QStringLiteral("imgPDF1") << 2 << 2;
}

void TstImpresorDeclaracion::faltaUnCampoDelDiseno()
{
    QFETCH(int, hoja);
    QFETCH(QString, campo);
    QFETCH(int, modo);
    QFETCH(int, paginasImpresas);
    std::array<DisenoInforme, 3> disenos{DisenosImpresion::rptHoja1(), DisenosImpresion::rptHoja2(),
                                         DisenosImpresion::rptHoja3()};
    DisenoInforme &recortado = disenos.at(hoja - 1);
    QList<ElementoInforme> elementos = recortado.elementos();
    // Every element with that name is removed, and the layout is rebuilt with its own name and
    // section height.
    elementos.removeIf([&campo](const ElementoInforme &e) { return e.nombre == campo; });
    recortado = DisenoInforme(recortado.nombre(), recortado.altoSeccion(), elementos);

    SalidaGrabada salida;
    ImpresorDeclaracion impresor(datos(entregas(11)), salida);
    // This printer uses the trimmed set in place of the standard layouts.
    impresor.fijarDisenos(disenos[0], disenos[1], disenos[2]);
    int numError = 0;
    QString texto;
    QVERIFY(!impresor.ImprimirDeclaracion(modo, modo == Modo::Borrador ? QString() : kRecibo, &numError, &texto));
    QCOMPARE(numError, int(ImpresorDeclaracion::ErrorCampoDiseno));
    QCOMPARE(texto, QStringLiteral("El diseño de impresión \"rptHoja%1\" no contiene el elemento \"%2\".")
                        .arg(hoja)
                        .arg(campo));
    // A missing field shows only when its page is filled, so pages before it have already gone
    // out. A bad amount, by contrast, is caught before page one.
    QCOMPARE(salida.paginas().size(), paginasImpresas);
}

void TstImpresorDeclaracion::bibliotecaQueFalla_data()
{
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<QString>("inicio");
    // PDFVRX32_INCOMPLETA is a folder given by a preprocessor macro, holding a library that writes
    // no picture.
    QTest::newRow("library that writes no picture")
        << QStringLiteral(PDFVRX32_INCOMPLETA) << QStringLiteral("La biblioteca de códigos de barras no ha creado");
    QTest::newRow("no library") << QStringLiteral("/nonexistent/zedidi")
                                << QStringLiteral("No se puede cargar la biblioteca de códigos de barras");
}

void TstImpresorDeclaracion::bibliotecaQueFalla()
{
    QFETCH(QString, carpeta);
    QFETCH(QString, inicio);
    SalidaGrabada salida;
    ImpresorDeclaracion impresor(datos(entregas(11), carpeta), salida);
    int numError = 0;
    QString texto;
    // An official print needs the bar-code picture, so both failures arrive before any page.
    QVERIFY(!impresor.ImprimirDeclaracion(Modo::Oficial, kRecibo, &numError, &texto));
    QCOMPARE(numError, int(ImpresorDeclaracion::ErrorBibliotecaCodigos));
    QVERIFY2(texto.startsWith(inicio), qPrintable(texto));
    QVERIFY(salida.paginas().isEmpty());

    // A draft needs no picture from the library.
    SalidaGrabada borrador;
    ImpresorDeclaracion otro(datos(entregas(11), carpeta), borrador);
    // In draft, 11 rows give sheet 1 and one continuation.
    QVERIFY(otro.ImprimirDeclaracion(Modo::Borrador, QString(), &numError, &texto));
    QCOMPARE(borrador.paginas().size(), 2);
}

void TstImpresorDeclaracion::importeQueNoCabe()
{
    QList<ExemptDelivery> lista = entregas(12);
    // Row 12 (index 11) gets an amount too long for its slot. The message numbers rows from 1.
    lista[11].Importe = QStringLiteral("1.000.000.000.000,00");
    // The draft and the official print must fail the same way.
    for (const int modo : {int(Modo::Borrador), int(Modo::Oficial)}) {
        SalidaGrabada salida;
        int numError = 0;
        QString texto;
        QVERIFY(!imprimir(salida, modo, lista, &numError, &texto));
        QCOMPARE(numError, int(ImpresorDeclaracion::ErrorDatos));
        QVERIFY2(texto.contains(QStringLiteral("entrega exenta número 12")), qPrintable(texto));
        // Found before the first page, though the row is on the second.
        QVERIFY(salida.paginas().isEmpty());
    }
}

void TstImpresorDeclaracion::unTrabajoALaVez()
{
    SalidaGrabada salida;
    // Filled in by the callback. segundo starts true so the check below fails if the nested job is
    // never attempted.
    bool enCurso = false;
    int numError = 0;
    QString texto;
    bool segundo = true;
    salida.alRecibir([&] {
        // Acts only when the first page arrives, while the outer job is still running.
        if (!salida.paginas().isEmpty())
            return;
        enCurso = ImpresorDeclaracion::trabajoEnCurso();
        // A command reached through the events processed between pages.
        SalidaGrabada otra;
        ImpresorDeclaracion anidado(datos(entregas(1)), otra);
        segundo = anidado.ImprimirDeclaracion(Modo::Borrador, QString(), &numError, &texto);
        QVERIFY(otra.paginas().isEmpty());
    });
    // The outer job still prints both pages, and the running flag is cleared once it returns.
    QVERIFY(imprimir(salida, Modo::Borrador, entregas(11)));
    QVERIFY(enCurso);
    QVERIFY(!segundo);
    QCOMPARE(numError, int(ImpresorDeclaracion::ErrorTrabajoEnCurso));
    QVERIFY(!ImpresorDeclaracion::trabajoEnCurso());
    QCOMPARE(salida.paginas().size(), 2);
}

QTEST_MAIN(TstImpresorDeclaracion)
#include "tst_impresor_declaracion.moc"
