#pragma once

#include <QString>

// At start, the conversion of a store written by an earlier release as the
// user meets it: the notice before it, and what went wrong or was set
// aside after it. The work is ConvertidorAlmacen's.
class ConversionAlmacen
{
public:
    enum class Decision {
        Continuar, // the store is current, was converted, or can still be used as it is
        Terminar   // the user declined, or the store cannot be used: end the program
    };

    static constexpr int kLongitudAntigua = 237;

    // An empty folder means the program's data folder.
    explicit ConversionAlmacen(QString carpeta = {});

    Decision ejecutar() const;

private:
    QString m_carpeta;
};
