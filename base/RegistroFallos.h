#pragma once

#include <QString>

// A fatal signal (a crash) ends the program without a word; this leaves a
// short note behind in a log file of the data folder: when it happened,
// which signal, and the stack, for the user to send with a report. The
// note is written from the signal handler with async-signal-safe calls
// only, then the signal takes its default course (core dump included).
class RegistroFallos
{
public:
    static inline const QString kFichero = QStringLiteral("Fallos.log");

    // Installs the handlers, writing to `ruta`; call once at start-up.
    static void instalar(const QString &ruta, const QString &version);
};
