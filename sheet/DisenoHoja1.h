#pragma once

#include <QFont>

class QPainter;
class frmHoja1;

// The paper form on screen: where every control of the sheet stands, with
// its label, and the frame, bands and emblem drawn behind them.
class DisenoHoja1
{
public:
    static void construirCabecera(frmHoja1 &hoja);
    static void construirSeccionEntregas(frmHoja1 &hoja);
    static void pintar(QPainter &p);
    static QFont arial(double puntos, bool negrita = false);
};
