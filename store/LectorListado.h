#pragma once

#include "store/DeclaracionGuardada.h"

#include <QByteArrayView>
#include <QString>

// Decodes, from headers read in file order, only what the picker shows.
// Headers in a row mostly repeat the exercise, the kind flags and the blank
// print marks: a value equal to the last record's is shared, not built
// again.
class LectorListado
{
public:
    // `p`: a whole active header.
    DeclaracionGuardada leer(int numero, const char *p);

private:
    class Campo
    {
    public:
        Campo(const char *nombre, int ancho, bool recortar);
        const QString &leer(const char *registro);

    private:
        // Trimmed as bytes, before decoding, exactly as QString::trimmed()
        // trims the decoded text.
        static QByteArrayView sinBlancos(QByteArrayView b);

        int m_posicion;
        int m_ancho;
        bool m_recortar;
        bool m_hay = false;
        QByteArrayView m_ultimo;
        QString m_valor;
    };

    Campo m_nif{"NIF", 9, true};
    Campo m_nombre{"Nombre", 75, true};
    Campo m_ejercicio{"Ejercicio", 4, true};
    Campo m_complementaria{"Complementaria", 1, true};
    Campo m_sustitutiva{"Sustitutiva", 1, true};
    Campo m_justificante{"NumeroJustificante", 13, false};
    Campo m_fecha{"FechaImpresion", 10, false};
};
