#pragma once

#include <QString>

// The system's error numbers in the user's words. Every message that passes
// on why the system refused something uses this table, never the C
// library's or Qt's own texts, which come in English whatever the user reads.
class ErroresSistema
{
public:
    // "no queda espacio en el disco" for ENOSPC; an error without an entry
    // of its own is named by its number. Lower case, to follow a colon or
    // stand in brackets.
    static QString texto(int codigo);
};
