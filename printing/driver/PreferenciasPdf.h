#pragma once

#include <QByteArray>

// Marks a finished PDF so that viewers print it at actual size: its dot
// clouds and bar code read only when each module lands on whole printer
// dots, which "fit to page" scaling undoes. The mark is an incremental
// update (a new catalog appended after the file as written), so the
// writer's own bytes stay as they were.
class PreferenciasPdf
{
public:
    // The PDF with the catalog's viewer preferences asking for no print
    // scaling; the PDF unchanged when its structure is not the simple one
    // the writer makes (nothing is lost but the hint).
    static QByteArray imprimirATamanoReal(const QByteArray &pdf);
};
