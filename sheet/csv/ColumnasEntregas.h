#pragma once

#include <QString>
#include <QStringList>

#include <array>

// Which column of the file holds each of the four values of a delivery.
// Guessed from the header row when there is one, else taken in the order
// the program exports (N.I.F., nombre, posición estadística, importe); the
// user can change it in the preview.
class ColumnasEntregas
{
public:
    enum Dato { Nif, Nombre, Posicion, Importe };
    static constexpr int kDatos = 4;
    static constexpr int kNinguna = -1;

    std::array<int, kDatos> columna{kNinguna, kNinguna, kNinguna, kNinguna};

    // What the preview calls each value, and what the export writes as header.
    static QString nombre(Dato dato);
    static QStringList cabeceraExportada();

    // A row naming at least two of the values is a header.
    static bool esCabecera(const QStringList &registro);
    // Where the header stands among the first rows (a title may come first);
    // -1 when none of them is one.
    static constexpr int kFilasHastaCabecera = 10;
    static int buscarCabecera(const QList<QStringList> &registros);
    // A total or subtotal row: no N.I.F. in its column, and it says so or
    // holds an amount without a name.
    static bool esTotal(const QStringList &registro, const ColumnasEntregas &columnas);
    static ColumnasEntregas adivinar(const QStringList &primerRegistro, bool cabecera, int columnas);

    // Empty when every value has a column of its own within the file; else
    // what is wrong, in Spanish, for the user.
    QString problema(int columnas) const;

    QString valor(const QStringList &registro, Dato dato) const;

private:
    // The value a header cell names; -1 for none.
    static int datoDeCabecera(const QString &celda);
};
