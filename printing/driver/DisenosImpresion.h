#pragma once

#include "DisenoInforme.h"

// The three page layouts of the printed declaration, as designed: sheet 1,
// the continuation sheet and the dot-cloud page. Every call gives a fresh
// layout; the composer fills its copy.
class DisenosImpresion
{
public:
    static constexpr int kAltoHojas = 15500;
    static constexpr int kAltoNubes = 15450;
    static constexpr int kFilasHoja1 = 10;
    static constexpr int kFilasContinuacion = 21;
    static constexpr int kPrimeraFilaContinuacion = 10;
    static constexpr int kNubes = 14;

    static DisenoInforme rptHoja1();
    static DisenoInforme rptHoja2();
    static DisenoInforme rptHoja3();
};
