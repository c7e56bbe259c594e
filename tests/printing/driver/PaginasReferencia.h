#pragma once

#include <QString>
#include <QStringList>

// The reference declaration (15 rows: a full sheet 1 and a continuation
// sheet with five) printed in every kind of copy to PDF, each page rendered
// by pdftoppm to "<copia>-<página>.png". What tests/printing/paginas holds:
// generar_paginas writes it there, tst_paginas_referencia renders it afresh
// and compares.
namespace PaginasReferencia {

// The PNG files written into `destino`, sorted; empty with *error set when a
// copy does not print or pdftoppm fails.
QStringList generar(const QString &destino, int ppp, QString *error);

} // namespace PaginasReferencia
