#pragma once

#include "printrecord/FilasImpresion.h"
#include "printrecord/PrintRecord.h"

#include <QString>

// The submission document: one line of markup with the declaration (DEC),
// the declarant (OTP) and one element per delivery (INF), the text both the
// submission file and the dot clouds of the Administration's copy carry.
class DocumentoDeclaracion
{
public:
    // `filas` holds every delivery (FilasImpresion::kTodas).
    static QString generar(const QString &numeroJustificante, const PrintRecord &registro,
                           const FilasImpresion &filas);

    // Accented vowels, diaereses and Ñ/ñ become decimal character references.
    static QString CodificarEntidades(const QString &texto);
};
