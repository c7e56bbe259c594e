#pragma once

#include <QString>

#include <functional>

// The store reports a failed save through the program's incident report,
// which lives with the portal services; the application installs it here.
// Until then (and in tests) a plain error message is shown.
class AvisoIncidencia
{
public:
    using Funcion = std::function<void(const QString &codigo, const QString &mensaje, const QString &carpeta,
                                       const QString &version)>;

    // An empty function brings the plain message back.
    static void instalar(Funcion funcion);
    static void NotificarIncidencia(const QString &codigo, const QString &mensaje, const QString &carpeta,
                                    const QString &version);
};
