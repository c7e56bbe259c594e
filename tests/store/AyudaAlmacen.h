/*
 * Builds what the store tests compare against: three declaration headers with their delivery rows,
 * records encoded as bytes, expected files and checks on the folder afterwards. Every header
 * starts from cabecera, which sets the fields all of them share; the named declarations add
 * address and contact fields. registro and hueco turn a header or a row into Cp1252 bytes, so a
 * test can write a store by hand, and fixture reads the expected bytes from
 * ZEDIDI_FIXTURES_ALMACEN. numeros, sobrantes, sinRecuperar and inmutable let a test inspect
 * listings, leftover working files, the text for an unrecovered save and a file's immutable
 * attribute.
 */
#pragma once

#include "base/ErroresSistema.h"
#include "sheet/Cp1252.h"
#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"
#include "store/DeclaracionGuardada.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>

// The declarations the store tests keep, as the sheet would hand them over
// (the same ones the fixtures were written from).
namespace AyudaAlmacen {

// The two files of a store, headers first.
inline const QStringList kAlmacen{"Declaraciones.txt", "IdDeclaracionesExentas.txt"};

// The defaults give an ordinary declaration for 2020. Passing "1" as complementaria or sustitutiva
// gives the other kinds, and the duplicate tests vary exactly NIF, exercise and these two fields.
inline DeclarationHeader cabecera(const QString &nif, const QString &nombre, const QString &ejercicio = "2020",
                                  const QString &complementaria = "0", const QString &sustitutiva = "0")
{
    DeclarationHeader h;
    h.MarcaBorrado = " ";
    h.Zedidi = "738";
    h.VersionPrograma = "4.5.0";
    h.Ejercicio = ejercicio;
    h.Complementaria = complementaria;
    h.Sustitutiva = sustitutiva;
    h.NIF = nif;
    h.Nombre = nombre;
    return h;
}

inline DeclarationHeader declaracionA()
{
    // A and B share NIF, exercise and kind, so saving B after A raises the duplicate question.
    DeclarationHeader h = cabecera("B35123456", QStringLiteral("CARBURANTES PEÑA SL"));
    h.CodigoAdministracion = "35001";
    h.Sigla = "CL";
    h.ViaPublica = "LEON Y CASTILLO";
    h.Numero = "12";
    h.Piso = "2";
    h.Puerta = "A";
    h.Telefono = "928123456";
    h.Provincia = "35";
    h.Municipio = "16";
    h.CodigoPostal = "35001";
    h.Fax = "928654321";
    return h;
}

inline DeclarationHeader declaracionB()
{
    DeclarationHeader h = cabecera("B35123456", QStringLiteral("CARBURANTES PEÑA SOCIEDAD LIMITADA"));
    h.CodigoAdministracion = "35001";
    h.Sigla = "AV";
    h.ViaPublica = "MESA Y LOPEZ";
    h.Numero = "7";
    h.Escalera = "B";
    h.Piso = "1";
    h.Telefono = "928000111";
    h.Provincia = "35";
    h.Municipio = "16";
    h.CodigoPostal = "35010";
    return h;
}

inline DeclarationHeader declaracionD()
{
    // D is complementary, so it never matches A or B as a duplicate. Its name starts with Ñ, which
    // the Cp1252 encoding must carry.
    DeclarationHeader h = cabecera("X1234567L", QStringLiteral("ÑANDU COMBUSTIBLES SA"), "2020", "1", "0");
    h.JustifComp = "7380200000020";
    h.CodigoAdministracion = "38001";
    h.Sigla = "PZ";
    h.ViaPublica = "DE LA CANDELARIA";
    h.Numero = "1";
    h.Telefono = "922000222";
    h.Provincia = "38";
    h.Municipio = "38";
    h.CodigoPostal = "38001";
    return h;
}

inline ExemptDelivery fila(const QString &nif, const QString &nombre, const QString &posEst, const QString &importe)
{
    // The owner is left empty; it is filled only when a slot is written, as hueco does.
    return ExemptDelivery{QString(), nif, nombre, posEst, importe};
}

inline QList<ExemptDelivery> filasA()
{
    return {fila("A35000001", "GASOLINERA UNO SL", "2710124100", "1.234,56"),
            fila("A35000002", "GASOLINERA DOS SL", "2710194100", "250,00"),
            fila("A35000003", "TRANSPORTES TRES SA", "2710124100", "12.000,00"),
            fila("A35000004", "NAVIERA CUATRO SL", "2710194100", "99,99"),
            fila("A35000005", "PESCA CINCO SL", "2710124100", "1.000.000,00")};
}

inline QList<ExemptDelivery> filasB()
{
    return {fila("A35000006", "AGRICOLA SEIS SL", "2710194100", "500,00")};
}

inline QList<ExemptDelivery> filasD()
{
    return {fila("B35000007", "SIETE SL", "2710124100", "10,00"), fila("B35000008", "OCHO SL", "2710124100", "20,00"),
            fila("B35000009", "NUEVE SL", "2710124100", "30,00"), fila("B35000010", "DIEZ SL", "2710124100", "40,00")};
}

inline QByteArray fixture(const QString &nombre)
{
    // The fixture folder is a string literal joined at compile time. A missing or unreadable file
    // gives an empty array, so the comparison that uses it fails rather than the helper.
    QFile f(QStringLiteral(ZEDIDI_FIXTURES_ALMACEN "/") + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A header record as bytes, for building stores by hand.
inline QByteArray registro(const DeclarationHeader &h)
{
    return Cp1252::codificar(h.texto());
}

inline QByteArray hueco(int propietario, const ExemptDelivery &f)
{
    // Works on a copy, so the caller's row keeps its empty owner. The owner number is written in
    // decimal before encoding: owner 3 gives IdDeclaracion "3".
    ExemptDelivery con = f;
    con.IdDeclaracion = QString::number(propietario);
    return Cp1252::codificar(con.texto());
}

// The record numbers of a listing, in its order.
inline QList<int> numeros(const QList<DeclaracionGuardada> &lista)
{
    QList<int> n;
    for (const auto &d : lista)
        n << d.numero;
    return n;
}

// Files of a folder other than the ones named: working files left behind.
inline QStringList sobrantes(const QString &carpeta, const QStringList &esperados)
{
    QStringList resto;
    // Only names starting with Declaraciones or IdDeclaraciones are looked at, so any other file
    // in the folder is ignored. Folders are listed too, so a leftover folder with such a name is
    // also reported.
    for (const QString &n : QDir(carpeta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const bool delAlmacen = n.startsWith(QLatin1String("Declaraciones"))
            || n.startsWith(QLatin1String("IdDeclaraciones"));
        if (delAlmacen && !esperados.contains(n))
            resto << n;
    }
    return resto;
}

// What every store operation says while a save cut short cannot be put right.
inline QString sinRecuperar(const QString &carpetaDatos, int error)
{
    // The tests compare this text whole, so every character and \r must match what the store
    // shows. %1 takes the system error's text and %2 the absolute folder with native separators.
    return QStringLiteral(
               "No se pueden abrir ni grabar declaraciones: una grabación anterior de los archivos de declaraciones "
               "quedó interrumpida y no se ha podido terminar de deshacer (%1).\r\r"
               "Compruebe que se puede escribir en la carpeta %2 (que no es de solo lectura ni está llena) y vuelva a "
               "intentarlo. No borre ni mueva ningún archivo de esa carpeta: los que terminan en .anterior, .nuevo, .diario, "
               "_112.txt o _211.txt contienen las declaraciones que se están recuperando.")
        .arg(ErroresSistema::texto(error), QDir::toNativeSeparators(QDir(carpetaDatos).absolutePath()));
}

// The immutable attribute is the one thing that stops root from replacing a
// file; not every file system has it.
inline bool inmutable(const QString &ruta, bool activar)
{
    // Runs the chattr program. Any nonzero exit gives false: the program failing to start,
    // crashing, or refusing because the file system lacks the attribute.
    return QProcess::execute(QStringLiteral("chattr"), {activar ? QStringLiteral("+i") : QStringLiteral("-i"), ruta})
        == 0;
}

} // namespace AyudaAlmacen
