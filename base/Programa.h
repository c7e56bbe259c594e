#pragma once

#include <QString>

// What identifies this release of the program.
namespace Programa {

inline constexpr int kMayor = 4;
inline constexpr int kMenor = 5;
inline constexpr int kRevision = 0;
inline constexpr int EjercicioVersion = 2020;

inline QString VersionPrograma()
{
    return QStringLiteral("%1.%2.%3").arg(kMayor).arg(kMenor).arg(kRevision);
}

inline QString TituloAplicacion()
{
    return QStringLiteral("Zedidi 738");
}

} // namespace Programa
