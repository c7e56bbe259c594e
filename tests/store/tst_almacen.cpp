/*
 * Tests the declaration store both through OperacionesAlmacen, which talks to the user, and
 * through AlmacenDeclaraciones directly. Each test makes a fresh CarpetaDePrueba and a
 * MensajesGuionados. The MensajesGuionados gives out the answers the test queued with responder
 * and records each message shown. Each test then checks both what was asked and the bytes the two
 * store files hold afterwards. The cases cover a store's whole life compared byte for byte with
 * fixtures, the duplicate and already-printed questions, required fields, opening and deleting,
 * refused characters, the 99999 limit, and the listing kept between calls, which must equal a
 * fresh read of the same bytes.
 */
#include "AyudaAlmacen.h"
#include "EscrituraDePrueba.h"

#include "store/AlmacenDeclaraciones.h"
#include "store/OperacionesAlmacen.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/MensajesGuionados.h"

#include <QtTest>

using namespace AyudaAlmacen;
using R = Mensajes::Respuesta;

namespace {

// The texts are compared whole; \r is the line break these messages use.
const QString kDuplicadaNormal = QStringLiteral(
    "Ya existe una declaración para el mismo N.I.F. y Ejercicio\r¿Desea continuar guardando la declaración?");
const QString kDuplicadaComplementaria = QStringLiteral(
    "Ya existe una declaración complementaria para el mismo N.I.F., Ejercicio y Periodo.\r"
    "¿Desea continuar guardando la declaración?");
const QString kDuplicadaSustitutiva = QStringLiteral(
    "Ya existe una declaración sustitutiva para el mismo N.I.F., Ejercicio y Periodo.\r"
    "¿Desea continuar guardando la declaración?");
const QString kObligatorios = QStringLiteral(
    "Es obligatorio rellenar los campos Ejercicio, Periodo, N.I.F. y Nombre para poder grabar una declaración");

} // namespace

class TstAlmacen : public QObject
{
    Q_OBJECT

private slots:
    // The whole life of a small store, compared at the end byte for byte
    // with files written by hand from the record layouts.
    void recorrido()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;

        DeclarationHeader a = declaracionA();
        // Arguments: header, rows, the sheet's current id (0 for a new one), whether it changed,
        // and whether to ask. The result is the number the declaration got, or 0 when nothing was
        // saved.
        QCOMPARE(ops.GuardarDeclaracion(a, filasA(), 0, true, true), 1);
        QCOMPARE(guion.mostrados().size(), 0);

        // Same N.I.F., exercise and kind: asked once.
        DeclarationHeader b = declaracionB();
        guion.responder(R::Si);
        // B shares A's NIF, exercise and kind, so one question appears, with No as its default.
        // The queued Si lets B be saved as 2.
        QCOMPARE(ops.GuardarDeclaracion(b, filasB(), 0, true, true), 2);
        QCOMPARE(guion.textos(), QStringList{kDuplicadaNormal});
        QCOMPARE(guion.mostrados().first().titulo, QStringLiteral("Zedidi 738"));
        QCOMPARE(guion.mostrados().first().porDefecto, R::No);

        // An official print records its marks without asking.
        b.NumeroJustificante = "7380200000013";
        b.FechaImpresion = "15/03/2020";
        // With bPreguntar false, the print marks are written over 2 without any question, so the
        // number of messages shown stays at 1.
        QCOMPARE(ops.GuardarDeclaracion(b, filasB(), 2, true, false), 2);
        QCOMPARE(guion.mostrados().size(), 1);

        // Copy from B: identity 0, marks gone, changed; the sheet's own
        // unsaved-changes question is asked first.
        int confirmaciones = 0;
        // The callback stands for the sheet's unsaved-changes confirmation and counts how often it
        // runs.
        const auto copia = ops.CopiarDeclaracion(2, 2, false, [&] { ++confirmaciones; return true; });
        QVERIFY(copia);
        QCOMPARE(confirmaciones, 1);
        QCOMPARE(copia->idDeclaracion, 0);
        QVERIFY(copia->modificada);
        QCOMPARE(copia->cabecera.NumeroJustificante, QString());
        QCOMPARE(copia->cabecera.FechaImpresion, QString());
        QCOMPARE(copia->cabecera.Nombre, b.Nombre);
        QCOMPARE(copia->filas, filasB());

        // Two declarations match now: still one question.
        guion.olvidar();
        guion.responder(R::Si);
        DeclarationHeader c = copia->cabecera;
        // B and its copy both match C, yet only one question is shown, so matches are not asked
        // about one by one.
        QCOMPARE(ops.GuardarDeclaracion(c, copia->filas, 0, true, true), 3);
        QCOMPARE(guion.textos(), QStringList{kDuplicadaNormal});

        // Reopen A with its five rows in order.
        const auto abierta = ops.AbrirDeclaracion(1, 1, 3, false, [] { return true; });
        QVERIFY(abierta);
        QCOMPARE(abierta->idDeclaracion, 1);
        QVERIFY(!abierta->modificada);
        QCOMPARE(abierta->filas, filasA());
        // The stored header is compared with A after a round trip through its fixed-width text,
        // which is what reading back can give.
        QCOMPARE(abierta->cabecera, DeclarationHeader::desdeTexto(a.texto()));

        // Delete B: it leaves the list.
        guion.olvidar();
        guion.responder(R::Si);
        // The queued Si confirms the delete; the listing that follows shows 2 gone and no
        // renumbering.
        QVERIFY(ops.EliminarDeclaracion(2));
        QCOMPARE(numeros(ops.ListarDeclaraciones()), (QList<int>{1, 3}));

        // A shrinks from five rows to two; its three last slots go free.
        DeclarationHeader a2 = abierta->cabecera;
        const QList<ExemptDelivery> dos{filasA()[0], filasA()[2]};
        // Saving under 1 with two rows keeps A's number; the fixture comparison below shows where
        // its three freed slots went.
        QCOMPARE(ops.GuardarDeclaracion(a2, dos, 1, true, true), 1);

        // A new declaration gets 4, not the deleted 2, and fills the freed
        // slots before the file grows.
        DeclarationHeader d = declaracionD();
        guion.olvidar();
        // D's NIF is new, so no question is shown. It gets 4 because the deleted number 2 is not
        // handed out again.
        QCOMPARE(ops.GuardarDeclaracion(d, filasD(), 0, true, true), 4);
        QCOMPARE(guion.mostrados().size(), 0);

        QCOMPARE(carpeta.leer("Declaraciones.txt"), fixture("recorrido_Declaraciones.txt"));
        QCOMPARE(carpeta.leer("IdDeclaracionesExentas.txt"), fixture("recorrido_IdDeclaracionesExentas.txt"));
        // Apart from the two store files, no working file whose name starts like theirs may
        // remain.
        QCOMPARE(sobrantes(carpeta.datos(), {"Declaraciones.txt", "IdDeclaracionesExentas.txt"}), QStringList());

        const auto lista = ops.ListarDeclaraciones();
        QCOMPARE(numeros(lista), (QList<int>{1, 3, 4}));
        // Index 2 is D, the complementary one, listed with kind "C".
        QCOMPARE(lista[2].autoliquidacion(), QStringLiteral("C"));
        // Index 1 is declaration 3, the copy whose print marks were cleared.
        QVERIFY(!lista[1].impresa());
        QCOMPARE(ops.AbrirDeclaracion(1, 1, 0, false, {})->filas, dos);
    }

    void duplicado_data()
    {
        QTest::addColumn<QList<DeclarationHeader>>("guardadas");
        QTest::addColumn<int>("borrar");
        QTest::addColumn<DeclarationHeader>("nueva");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("pregunta");

        // One header of each kind for the same NIF and exercise; only the kind flags differ.
        const auto normal = cabecera("B35123456", "UNA");
        const auto compl_ = cabecera("B35123456", "UNA", "2020", "1", "0");
        const auto sust = cabecera("B35123456", "UNA", "2020", "0", "1");
        QTest::newRow("misma clase") << QList{normal} << 0 << cabecera("B35123456", "OTRA") << 0 << kDuplicadaNormal;
        QTest::newRow("complementaria") << QList{compl_} << 0 << compl_ << 0 << kDuplicadaComplementaria;
        QTest::newRow("sustitutiva") << QList{sust} << 0 << sust << 0 << kDuplicadaSustitutiva;
        // Blanks around NIF and exercise do not stop a match.
        QTest::newRow("blancos alrededor") << QList{normal} << 0 << cabecera(" B35123456 ", "X", "2020 ") << 0
                                           << kDuplicadaNormal;
        QTest::newRow("otra clase") << QList{normal} << 0 << compl_ << 0 << QString();
        QTest::newRow("otro ejercicio") << QList{normal} << 0 << cabecera("B35123456", "X", "2019") << 0 << QString();
        QTest::newRow("otro nif") << QList{normal} << 0 << cabecera("B35123457", "X") << 0 << QString();
        // Declaration 1 is deleted before the save, so it is not a match.
        QTest::newRow("borrada no cuenta") << QList{normal} << 1 << normal << 0 << QString();
        // Saving over 2 is not checked against the others, even though 1 matches it exactly.
        QTest::newRow("ya guardada no se mira") << QList{normal, normal} << 0 << normal << 2 << QString();
    }

    void duplicado()
    {
        QFETCH(QList<DeclarationHeader>, guardadas);
        QFETCH(int, borrar);
        QFETCH(DeclarationHeader, nueva);
        QFETCH(int, id);
        QFETCH(QString, pregunta);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        for (const auto &g : guardadas) {
            int n = 0;
            QVERIFY(ops.almacen().guardar(g, {}, 0, &n).ok());
        }
        if (borrar)
            QVERIFY(ops.almacen().eliminar(borrar).ok());
        guion.olvidar();
        const QByteArray antes = carpeta.leer("Declaraciones.txt");

        // Answering No writes nothing.
        guion.responder(R::No);
        // The expected number is the given id, or the one after the saved ones: one saved with id
        // 0 gives 2, even when that one was deleted.
        const int esperado = id != 0 ? id : guardadas.size() + 1;
        // When a question is expected, the queued No makes the save return 0 and leaves the header
        // file as it was.
        QCOMPARE(ops.GuardarDeclaracion(nueva, {}, id, true, true), pregunta.isEmpty() ? esperado : 0);
        QCOMPARE(guion.textos(), pregunta.isEmpty() ? QStringList() : QStringList{pregunta});
        if (!pregunta.isEmpty()) {
            QCOMPARE(carpeta.leer("Declaraciones.txt"), antes);
            QCOMPARE(guion.mostrados().first().icono, Mensajes::Icono::Pregunta);
        }
    }

    void yaImpresa_data()
    {
        QTest::addColumn<bool>("modificada");
        QTest::addColumn<bool>("bPreguntar");
        QTest::addColumn<QString>("justificante");
        QTest::addColumn<R>("respuesta");
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<bool>("borra");

        // With a receipt number, a changed declaration asks before clearing the marks; Si clears
        // them and saves.
        QTest::newRow("si borra") << true << true << "7380200000013" << R::Si << true << true << true;
        QTest::newRow("no detiene") << true << true << "7380200000013" << R::No << true << false << false;
        // Unchanged: no question, the save goes ahead, and the marks are kept.
        QTest::newRow("sin cambios") << false << true << "7380200000013" << R::Si << false << true << false;
        QTest::newRow("la impresion guarda") << true << false << "7380200000013" << R::Si << false << true << false;
        // A print date with no receipt number is cleared without a question.
        QTest::newRow("fecha sin justificante") << true << true << "" << R::Si << false << true << true;
    }

    void yaImpresa()
    {
        QFETCH(bool, modificada);
        QFETCH(bool, bPreguntar);
        QFETCH(QString, justificante);
        QFETCH(R, respuesta);
        QFETCH(bool, pregunta);
        QFETCH(bool, guarda);
        QFETCH(bool, borra);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        DeclarationHeader h = declaracionA();
        h.NumeroJustificante = justificante;
        h.FechaImpresion = "15/03/2020";
        // Saved with neither flag set, so the marks go to the file without any question.
        QCOMPARE(ops.GuardarDeclaracion(h, {}, 0, false, false), 1);
        const QByteArray antes = carpeta.leer("Declaraciones.txt");

        guion.responder(respuesta);
        // h is changed in place when the marks are cleared, which the checks below read.
        QCOMPARE(ops.GuardarDeclaracion(h, {}, 1, modificada, bPreguntar), guarda ? 1 : 0);
        QCOMPARE(guion.mostrados().size(), pregunta ? 1 : 0);
        if (pregunta) {
            const auto &m = guion.mostrados().first();
            QCOMPARE(m.titulo, QStringLiteral("Aviso"));
            QCOMPARE(m.porDefecto, R::No);
            QCOMPARE(m.texto, QStringLiteral(
                "Esta declaración ya había sido impresa y/o generada con los siguientes datos: \r\n\r\n"
                "                     Fecha de Impresion - 15/03/2020\r\n"
                "               Número de Justificante - 7380200000013\r\n\r\n"
                " En caso de continuar con la operación, estos datos serán borrados\r\n\r\n"
                "                ¿Desea continuar con la operación? "));
        }
        QCOMPARE(h.FechaImpresion.isEmpty(), borra);
        // A receipt number that started empty stays empty, whatever the answer.
        QCOMPARE(h.NumeroJustificante.isEmpty(), borra || justificante.isEmpty());
        if (!guarda)
            QCOMPARE(carpeta.leer("Declaraciones.txt"), antes);
        const auto guardada = ops.almacen().leer(1).cabecera;
        // The stored date is trimmed before the check, since fixed-width fields come back padded.
        QCOMPARE(guardada.FechaImpresion.trimmed().isEmpty(), borra);
    }

    void obligatorios_data()
    {
        QTest::addColumn<DeclarationHeader>("cabecera");
        QTest::newRow("sin ejercicio") << cabecera("B35123456", "UNA", " ");
        QTest::newRow("sin nif") << cabecera("  ", "UNA");
        QTest::newRow("sin nombre") << cabecera("B35123456", "");
    }

    void obligatorios()
    {
        QFETCH(DeclarationHeader, cabecera);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        // The marks are cleared before the refusal, as the sheet will show.
        cabecera.NumeroJustificante = "7380200000013";
        cabecera.FechaImpresion = "15/03/2020";
        guion.responder(R::Si);
        QCOMPARE(ops.GuardarDeclaracion(cabecera, filasB(), 0, true, true), 0);
        QCOMPARE(guion.textos().size(), 2);
        QCOMPARE(guion.textos().last(), kObligatorios);
        QCOMPARE(guion.mostrados().last().icono, Mensajes::Icono::Error);
        QVERIFY(cabecera.FechaImpresion.isEmpty());
        // A refused first save creates neither file.
        QVERIFY(!QFile::exists(carpeta.datos() + "Declaraciones.txt"));
        QVERIFY(!QFile::exists(carpeta.datos() + "IdDeclaracionesExentas.txt"));
    }

    void abrir_data()
    {
        QTest::addColumn<QString>("ejercicio");
        QTest::addColumn<bool>("modificada");
        QTest::addColumn<int>("idHoja");
        QTest::addColumn<R>("respuesta");
        QTest::addColumn<bool>("confirmar");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("abre");

        const QString volver = QStringLiteral("¿Desea volver a la versión guardada de la declaración actual?");
        const QString posterior = QStringLiteral(
            "La declaración que intenta abrir es de un ejercicio posterior al ejercicio para el cual fue creada "
            "esta versión de programa (2020)");
        // idHoja 0 means the sheet holds another declaration; 1 means it already holds the one
        // being opened.
        QTest::newRow("otra declaracion") << "2020" << true << 0 << R::Si << true << QString() << true;
        // When the sheet's own confirmation returns false, nothing opens and no message is shown.
        QTest::newRow("la hoja no deja") << "2020" << true << 0 << R::Si << false << QString() << false;
        // A changed sheet holding the same declaration is asked whether to go back to the saved
        // version instead.
        QTest::newRow("volver si") << "2020" << true << 1 << R::Si << true << volver << true;
        QTest::newRow("volver no") << "2020" << true << 1 << R::No << true << volver << false;
        QTest::newRow("la misma sin cambios") << "2020" << false << 1 << R::Si << true << QString() << true;
        // An exercise after 2020 is refused with a message, while an earlier one opens.
        QTest::newRow("ejercicio posterior") << "2021" << false << 0 << R::Si << true << posterior << false;
        QTest::newRow("ejercicio anterior") << "2019" << false << 0 << R::Si << true << QString() << true;
    }

    void abrir()
    {
        QFETCH(QString, ejercicio);
        QFETCH(bool, modificada);
        QFETCH(int, idHoja);
        QFETCH(R, respuesta);
        QFETCH(bool, confirmar);
        QFETCH(QString, mensaje);
        QFETCH(bool, abre);

        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        DeclarationHeader h = declaracionA();
        h.Ejercicio = ejercicio;
        QCOMPARE(ops.GuardarDeclaracion(h, filasA(), 0, true, true), 1);

        int preguntasHoja = 0;
        guion.responder(respuesta);
        const auto abierta = ops.AbrirDeclaracion(1, 1, idHoja, modificada, [&] {
            ++preguntasHoja;
            return confirmar;
        });
        QCOMPARE(bool(abierta), abre);
        QCOMPARE(guion.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        // The sheet's own question runs unless the re-open question took its place.
        QCOMPARE(preguntasHoja, (modificada && idHoja == 1) ? 0 : 1);
        if (abre)
            QCOMPARE(abierta->filas.size(), 5);
    }

    void eliminar_data()
    {
        QTest::addColumn<R>("respuesta");
        QTest::newRow("si") << R::Si;
        QTest::newRow("no") << R::No;
    }

    void eliminar()
    {
        QFETCH(R, respuesta);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        DeclarationHeader h = declaracionD();
        h.NumeroJustificante = "7380200000013";
        h.FechaImpresion = "15/03/2020";
        // Saved without asking so the print marks are stored, since the delete message and the
        // deleted record both show them.
        QCOMPARE(ops.GuardarDeclaracion(h, filasD(), 0, true, false), 1);
        const QByteArray antes = carpeta.leer("Declaraciones.txt");
        const QByteArray filasAntes = carpeta.leer("IdDeclaracionesExentas.txt");

        guion.responder(respuesta);
        // The call returns true for either answer, so only the file contents tell them apart. The
        // name is shown at its stored width: 21 characters and 54 blanks.
        QVERIFY(ops.EliminarDeclaracion(1));
        // Stored fields at their full width.
        QCOMPARE(guion.textos(), QStringList{QStringLiteral(
            "¿Confirmar eliminar el registro seleccionado?\r\r"
            "\tN.I.F.:\tX1234567L\r"
            "\tNombre:\tÑANDU COMBUSTIBLES SA") + QString(54, ' ') + QStringLiteral("\r"
            "\tEjercicio:\t2020\r"
            "\tComplementaria:\tS\r\r"
            "\tSustitutiva:\tN\r")});
        QCOMPARE(guion.mostrados().first().porDefecto, R::No);
        if (respuesta == R::No) {
            QCOMPARE(carpeta.leer("Declaraciones.txt"), antes);
        } else {
            QCOMPARE(carpeta.leer("Declaraciones.txt"),
                     "*" + QByteArray(226, ' ') + "7380200000013" + "15/03/2020" + "\r\n");
            QVERIFY(ops.ListarDeclaraciones().isEmpty());
            // The sheet still holds it: saving brings it back under its number.
            QCOMPARE(ops.GuardarDeclaracion(h, filasD(), 1, true, false), 1);
            QCOMPARE(numeros(ops.ListarDeclaraciones()), QList<int>{1});
        }
        // The rows stay where they were.
        QCOMPARE(carpeta.leer("IdDeclaracionesExentas.txt"), filasAntes);
    }

    // Only what the files can hold is written: a character outside the code
    // page, or a line break that would split a record, is refused.
    void caracteresNoAdmitidos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("nombreFila");
        // Ā has no Cp1252 byte, while CR, LF or both would split a fixed-width record.
        QTest::newRow("fuera de la pagina") << QStringLiteral("EMPRESA Ā") << "FILA";
        QTest::newRow("salto en la cabecera") << QStringLiteral("EMPRESA\r\nDOS") << "FILA";
        QTest::newRow("salto en una fila") << QStringLiteral("EMPRESA") << "FI\nLA";
    }

    void caracteresNoAdmitidos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, nombreFila);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        OperacionesAlmacen ops;
        DeclarationHeader h = cabecera("B35123456", nombre);
        QCOMPARE(ops.GuardarDeclaracion(h, {fila("A35000001", nombreFila, "", "")}, 0, true, true), 0);
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral("No se puede grabar la declaración porque contiene caracteres no admitidos.")});
        // Nothing is written, not even an empty header file.
        QVERIFY(!QFile::exists(carpeta.datos() + "Declaraciones.txt"));
    }

    // The owner field has five digits: a number beyond them would be cut and
    // hand one declaration's rows to another.
    void sinNumerosLibres()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        QByteArray lleno;
        const QByteArray uno = registro(cabecera("B35123456", "X"));
        // 99999 header records use every number the five-digit owner field can hold; reserving
        // first avoids regrowing the array as it fills.
        lleno.reserve(uno.size() * 99999);
        for (int i = 0; i < 99999; ++i)
            lleno += uno;
        carpeta.escribir("Declaraciones.txt", lleno);
        OperacionesAlmacen ops;
        DeclarationHeader h = cabecera("Z0000000Z", "NUEVA");
        QCOMPARE(ops.GuardarDeclaracion(h, {}, 0, true, true), 0);
        QCOMPARE(guion.textos().last(),
                 QStringLiteral("No se pueden grabar más declaraciones: se ha alcanzado el máximo de 99999."));
        // The header file keeps its size, so nothing was appended.
        QCOMPARE(QFileInfo(carpeta.datos() + "Declaraciones.txt").size(), lleno.size());
    }
    // The picker's fields as the listing decodes them are what opening the
    // declaration gives, whatever characters and blanks they hold.
    void listadoComoAlAbrir_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("justificante");
        QTest::newRow("acentos y eñe") << QStringLiteral("ÑANDÚ CAMIÓN ÀÉÏ") << "7380200000013";
        QTest::newRow("euro y comillas") << QStringLiteral("€ “COMILLAS” ‰ Ž") << "";
        // Non-breaking spaces around the name and a leading blank in the receipt number must come
        // out the same from listing and from opening.
        QTest::newRow("espacio duro alrededor") << QStringLiteral("\u00a0NOMBRE\u00a0") << " 738020000001";
        // U+0081 and U+009D are bytes that Cp1252 leaves without a character, and both readings
        // must decode them alike.
        QTest::newRow("bytes sin caracter") << QStringLiteral("A\u0081B\u009dC") << "";
    }

    void listadoComoAlAbrir()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, justificante);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const AlmacenDeclaraciones almacen;
        // The NIF has a leading blank, and the kind is complementary.
        DeclarationHeader h = cabecera(" B35123456", nombre, "2020", "1", "0");
        h.NumeroJustificante = justificante;
        h.FechaImpresion = justificante.isEmpty() ? QString() : QStringLiteral("15/03/2020");
        int n = 0;
        QVERIFY(almacen.guardar(h, {}, 0, &n).ok());
        const auto lista = almacen.listar();
        QCOMPARE(lista.declaraciones.size(), 1);
        const DeclarationHeader &listada = lista.declaraciones[0].cabecera;
        const DeclarationHeader abierta = almacen.leer(n).cabecera;
        QCOMPARE(listada.NIF, abierta.NIF);
        QCOMPARE(listada.Nombre, abierta.Nombre);
        QCOMPARE(listada.Ejercicio, abierta.Ejercicio);
        QCOMPARE(listada.Complementaria, abierta.Complementaria);
        QCOMPARE(listada.Sustitutiva, abierta.Sustitutiva);
        QCOMPARE(listada.NumeroJustificante, abierta.NumeroJustificante);
        QCOMPARE(listada.FechaImpresion, abierta.FechaImpresion);
    }

    // The listing kept between calls follows every change: ours, made
    // within the same tick of the clock, and one made by someone else.
    void listadoAlDia()
    {
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        const AlmacenDeclaraciones almacen;
        int n = 0;
        QVERIFY(almacen.guardar(declaracionA(), {}, 0, &n).ok());
        QVERIFY(almacen.guardar(declaracionD(), {}, 0, &n).ok());
        QCOMPARE(numeros(almacen.listar().declaraciones), (QList<int>{1, 2}));
        QVERIFY(almacen.eliminar(1).ok());
        // The delete shows in the very next listing.
        QCOMPARE(numeros(almacen.listar().declaraciones), QList<int>{2});
        DeclarationHeader otra = declaracionD();
        otra.Nombre = "OTRO NOMBRE";
        // Overwriting 2 right after the delete, the new name must show in the next listing though
        // almost no time has passed.
        QVERIFY(almacen.guardar(otra, {}, 2, &n).ok());
        QCOMPARE(almacen.listar().declaraciones[0].cabecera.Nombre, QStringLiteral("OTRO NOMBRE"));
        // The file is rewritten outside the store, as another program would, and the next listing
        // must read it again. B becomes number 2 at index 1.
        carpeta.escribir("Declaraciones.txt", registro(declaracionA()) + registro(declaracionB()));
        QCOMPARE(almacen.listar().declaraciones[1].cabecera.Nombre, declaracionB().Nombre);
    }

    // After each of our changes the kept listing is brought up to date in
    // place; it must be exactly what reading the same bytes afresh gives.
    // Steps: "N" a new declaration, "G<n>" saved again with another name
    // and print marks, "E<n>" deleted, "C<n>" copied as a new one.
    void listadoAlDiaComoLeidoDeNuevo_data()
    {
        QTest::addColumn<QByteArray>("inicio");
        QTest::addColumn<QString>("pasos");
        QTest::addColumn<bool>("completa");
        const QByteArray tres = registro(declaracionA()) + registro(declaracionB()) + registro(declaracionD());
        QTest::newRow("nuevas") << QByteArray() << "N N N" << false;
        QTest::newRow("guardar encima") << tres << "G2 G1 G2" << false;
        QTest::newRow("eliminar") << tres << "E2 E1 E3" << false;
        QTest::newRow("copiar") << tres << "C2 C4 C1" << false;
        QTest::newRow("todo mezclado") << tres << "E2 N G4 C3 E1 G5 N" << false;
        QTest::newRow("ficheros enteros") << tres << "E2 N G4 C3" << true;
        // A 100-byte partial record follows the three full ones.
        QTest::newRow("cola cortada") << tres + registro(declaracionA()).left(100) << "N G1 N E5" << false;
        // 252 bytes of 0x01 sit between two good records; both readings must agree on the danado
        // flag and on the entries they list.
        QTest::newRow("registro dañado") << registro(declaracionA()) + QByteArray(252, '\x01') + registro(declaracionD())
                                         << "G3 N E1" << false;
    }

    void listadoAlDiaComoLeidoDeNuevo()
    {
        QFETCH(QByteArray, inicio);
        QFETCH(QString, pasos);
        QFETCH(bool, completa);
        CarpetaDePrueba carpeta;
        MensajesGuionados guion;
        if (!inicio.isEmpty())
            carpeta.escribir("Declaraciones.txt", inicio);
        // Completa makes every change rewrite both files whole through escribirEnteros; EnSitio
        // uses the store's own writer.
        const AlmacenDeclaraciones almacen =
            almacenCon(carpeta.datos(), completa ? Escritura::Completa : Escritura::EnSitio);
        int veces = 0;
        for (const QString &paso : pasos.split(' ')) {
            // Listing before each change fills the kept listing, so the step below has to update
            // it in place.
            QVERIFY(almacen.listar().resultado.ok()); // kept before the change
            // For "N", mid(1) is empty and toInt gives 0, which that step does not use.
            const int n = paso.mid(1).toInt();
            int numero = 0;
            ++veces;
            if (paso == "N") {
                DeclarationHeader h = declaracionD();
                h.Nombre = QStringLiteral("NUEVA %1 ÑÚ").arg(veces);
                QVERIFY(almacen.guardar(h, filasD(), 0, &numero).ok());
            } else if (paso.startsWith('G')) {
                DeclarationHeader h = almacen.leer(n).cabecera;
                h.Nombre = QStringLiteral("OTRA VEZ %1 €").arg(veces);
                // 738020000 followed by the step number in four digits: step 3 gives
                // 7380200000003.
                h.NumeroJustificante = QStringLiteral("738020000%1").arg(veces, 4, 10, QLatin1Char('0'));
                h.FechaImpresion = "15/03/2020";
                QVERIFY(almacen.guardar(h, filasA(), n, &numero).ok());
            } else if (paso.startsWith('E')) {
                QVERIFY(almacen.eliminar(n).ok());
            } else {
                DeclarationHeader h = almacen.leer(n).cabecera;
                h.NumeroJustificante.clear();
                h.FechaImpresion.clear();
                QVERIFY(almacen.guardar(h, filasB(), 0, &numero).ok());
            }
            // The files are copied to a new folder, so a second store with nothing kept reads the
            // same bytes. A file not yet created is skipped.
            QTemporaryDir copia;
            for (const QString &f : kAlmacen) {
                if (QFile::exists(carpeta.datos() + f))
                    QVERIFY(QFile::copy(carpeta.datos() + f, copia.filePath(f)));
            }
            const auto guardado = almacen.listar();
            // The folder gets a trailing slash, as carpeta.datos() has, since the store joins file
            // names straight onto it.
            const auto fresco = AlmacenDeclaraciones(copia.path() + '/').listar();
            QVERIFY(guardado.resultado.ok());
            QVERIFY(fresco.resultado.ok());
            QCOMPARE(guardado.danado, fresco.danado);
            // Comparing the lists as text makes a failure show the field that differs.
            QCOMPARE(comoTexto(guardado.declaraciones), comoTexto(fresco.declaraciones));
        }
    }

private:
    // One string per declaration: its number and the header fields shown in the listing, joined
    // with '|'.
    static QStringList comoTexto(const QList<DeclaracionGuardada> &lista)
    {
        QStringList texto;
        for (const DeclaracionGuardada &d : lista) {
            const DeclarationHeader &h = d.cabecera;
            texto << QStringList{QString::number(d.numero), h.NIF, h.Nombre, h.Ejercicio, h.Complementaria,
                                 h.Sustitutiva, h.NumeroJustificante, h.FechaImpresion}
                         .join('|');
        }
        return texto;
    }
};

QTEST_GUILESS_MAIN(TstAlmacen)
#include "tst_almacen.moc"
