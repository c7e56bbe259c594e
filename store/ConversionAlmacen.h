#pragma once

#include <QByteArray>
#include <QString>

// At start, brings a store written by an earlier release to the current
// layout. Stores up to 2.1.1 kept 237-byte headers without the declaration
// kind: their active records are rewritten as 252-byte records, numbered
// again from 1, and the delivery slots follow their declarations to the new
// numbers in the same replacement of both files.
class ConversionAlmacen
{
public:
    enum class Resultado {
        Continuar, // the store is current, was converted, or can still be used as it is
        Terminar   // the user declined, or the store cannot be used: end the program
    };

    static constexpr int kLongitudAntigua = 237;

    // An empty folder means the program's data folder.
    explicit ConversionAlmacen(QString carpeta = {});

    Resultado ejecutar() const;

private:
    struct Version
    {
        int mayor = 0, menor = 0, revision = 0;
        auto operator<=>(const Version &) const = default;
    };

    QString ruta(const QString &fichero) const;
    // The stamp of the first active record, if there is one.
    static bool sello(const QByteArray &contenido, QString *texto);
    static bool leerVersion(const QString &texto, Version *version);
    bool convertir(const QByteArray &antiguo) const;

    QString m_carpeta;
};
