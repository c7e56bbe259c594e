#pragma once

#include "sheet/Cp1252.h"
#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"
#include "tests/support/CarpetaDePrueba.h"

#include <QByteArray>

// A big store for the benchmarks: declarations of ten delivery slots each,
// saved over time, so that a declaration's slots lie scattered.
namespace AlmacenGrande {

inline DeclarationHeader cabecera(int i)
{
    DeclarationHeader h;
    h.MarcaBorrado = " ";
    h.Zedidi = "738";
    h.VersionPrograma = "4.5.0";
    h.Ejercicio = "2020";
    h.Complementaria = "0";
    h.Sustitutiva = "0";
    h.NIF = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) + "Z";
    h.Nombre = QStringLiteral("EMPRESA NUMERO %1 SOCIEDAD LIMITADA").arg(i);
    h.ViaPublica = "CALLE MAYOR";
    h.Provincia = "35";
    h.Municipio = "16";
    return h;
}

inline ExemptDelivery fila(int i)
{
    return ExemptDelivery{QString(), QStringLiteral("A%1").arg(i, 8, 10, QLatin1Char('0')),
                          QStringLiteral("ADQUIRENTE %1").arg(i), "2710124100", "1.234,56"};
}

// A store of `declaraciones` with ten slots each; rows were saved over
// time, so a declaration's slots lie scattered.
inline void llenar(const CarpetaDePrueba &carpeta, int declaraciones)
{
    QByteArray cabeceras;
    for (int i = 1; i <= declaraciones; ++i)
        cabeceras += Cp1252::codificar(cabecera(i).texto());
    QByteArray huecos;
    for (int k = 0; k < declaraciones * 10; ++k) {
        ExemptDelivery f = fila(k);
        f.IdDeclaracion = QString::number(k % declaraciones + 1);
        huecos += Cp1252::codificar(f.texto());
    }
    carpeta.escribir("Declaraciones.txt", cabeceras);
    carpeta.escribir("IdDeclaracionesExentas.txt", huecos);
}

} // namespace AlmacenGrande
