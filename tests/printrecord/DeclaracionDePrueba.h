/*
 * Builds the one declaration the expected files in fixtures/ come from: a fully filled header, its
 * print record and three exempt-delivery rows. Every function is inline and returns a new value on
 * each call, so a test can change its copy without affecting another. The names of the province
 * and municipality are kept beside the header's codes because the print record takes them as
 * separate arguments.
 */
#pragma once

#include "printrecord/PrintRecord.h"
#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The declaration behind the expected files in fixtures/: every header field
// filled, a Ñ in the declarant's and in an acquirer's name, and three rows
// with a positive, a zero and a negative amount. Generated on 5 March 2020.
namespace DeclaracionDePrueba {

// A fixed moment that tests share instead of each reading the clock.
inline const QDateTime kMomento(QDate(2020, 3, 5), QTime(9, 8, 7));
inline const QString kNombreProvincia = QStringLiteral("VELMORA ORIENTAL");
inline const QString kNombreMunicipio = QStringLiteral("PUERTO DE VELMORA");
inline const QString kJustificante = QStringLiteral("7380512345674");

inline DeclarationHeader cabecera()
{
    DeclarationHeader h;
    h.MarcaBorrado = QStringLiteral(" ");
    h.Zedidi = QStringLiteral("738");
    h.VersionPrograma = QStringLiteral("4.5.0");
    h.Ejercicio = QStringLiteral("2020");
    h.Complementaria = QStringLiteral("0");
    h.Sustitutiva = QStringLiteral("1");
    h.JustifComp = QStringLiteral("7380212345676");
    h.CodigoAdministracion = QStringLiteral("53701");
    h.NIF = QStringLiteral("B53012345");
    h.Nombre = QStringLiteral("COMBUSTIBLES PEÑAFLOR DE VELMORA SL");
    h.Sigla = QStringLiteral("AV");
    h.ViaPublica = QStringLiteral("DE LA MARINA");
    h.Numero = QStringLiteral("7");
    h.Escalera = QStringLiteral("B");
    h.Piso = QStringLiteral("2");
    h.Puerta = QStringLiteral("IZDA");
    h.Telefono = QStringLiteral("928000111");
    h.Provincia = QStringLiteral("53");
    h.Municipio = QStringLiteral("53001");
    h.CodigoPostal = QStringLiteral("53010");
    h.Fax = QStringLiteral("928000112");
    return h;
}

// Its print record, with today's date as Reloj gives it.
inline PrintRecord registroImpresion()
{
    // Passes the header together with the names for its Provincia and Municipio codes; the record
    // is built from these three arguments only.
    return PrintRecord::MoverPantallaARegistroImpresion(cabecera(), kNombreProvincia, kNombreMunicipio);
}

// Copies the four texts as given, with no formatting or checking.
inline ExemptDelivery entrega(const QString &nif, const QString &nombre, const QString &posEst,
                              const QString &importe)
{
    ExemptDelivery e;
    e.NifAdquiriente = nif;
    e.NomAdquiriente = nombre;
    e.PosEst = posEst;
    e.Importe = importe;
    return e;
}

inline QList<ExemptDelivery> entregas()
{
    // Amounts use a dot for thousands and a comma for decimals. The acquirer NIFs start with a
    // letter, a digit and an X, and the PosEst codes have eight, six and ten digits.
    return {
        entrega(QStringLiteral("A53000001"), QStringLiteral("ESTACION DE SERVICIO MUÑOZ SA"), QStringLiteral("27101943"),
                QStringLiteral("1.234,56")),
        entrega(QStringLiteral("12345678Z"), QStringLiteral("TRANSPORTES COSTA"), QStringLiteral("271019"),
                QStringLiteral("0,00")),
        entrega(QStringLiteral("X1234567L"), QStringLiteral("NAVIERA DEL ESTE SL"), QStringLiteral("2710124500"),
                QStringLiteral("-12,50")),
    };
}

} // namespace DeclaracionDePrueba
