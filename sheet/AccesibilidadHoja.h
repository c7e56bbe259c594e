#pragma once

#include <QString>

class QWidget;
class frmHoja1;

// What a screen reader says of the sheet's fields: the label printed beside
// each one as its name, the hint printed on paper as its description, and a
// fault the checks found as an invalid entry with its message. The sheet
// paints most of its labels, so nothing ties them to the fields by itself.
class AccesibilidadHoja
{
public:
    // The words that tell a field holds an invalid entry.
    static QString textoEntradaNoValida();

    static void nombrar(QWidget *campo, const QString &nombre, const QString &pista = QString());
    static void nombrarCabecera(frmHoja1 &hoja);
    // Slot `slot` shows row `fila` (from 0): its fields are named after it.
    static void nombrarFila(frmHoja1 &hoja, int slot, int fila);
    // "Entrega 3, Importe" for the control of the row (from 0).
    static QString nombreDeFila(const QString &control, int fila);

    // `mensaje` empty: the field holds a valid entry again.
    static void marcarError(QWidget *campo, const QString &mensaje);
    static QString error(const QWidget *campo);
};
