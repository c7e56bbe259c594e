#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// At start, brings a store written by an earlier release to the current
// layout. Stores up to 2.1.1 kept 237-byte headers without the declaration
// kind: their active records are rewritten as 252-byte records, numbered
// again from 1, and the delivery slots follow their declarations to the new
// numbers in the same replacement of both files. An old store that is not
// all whole records never keeps the user out: both files are first kept
// beside it as a dated copy, then its whole records are converted.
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
    enum class Accion { Ninguna, Avisar, Convertir };

    struct Version
    {
        int mayor = 0, menor = 0, revision = 0;
        auto operator<=>(const Version &) const = default;
    };

    QString ruta(const QString &fichero) const;
    // The stamp field of the first active record, as stored, if there is one.
    static bool sello(const QByteArray &contenido, QByteArray *campo);
    static Accion decidir(const QByteArray &campo);
    // Converts the whole old records. Without `apartados` any other record
    // fails the conversion; with it, their numbers go there and they are
    // left out.
    bool convertir(const QByteArray &antiguo, QList<int> *apartados, int *convertidas) const;
    // Keeps both files as dated copies, converts the whole records and says
    // what was set aside; false when nothing could be changed.
    bool convertirDanado(const QByteArray &antiguo) const;
    // A new file beside `fichero` with a copy of it, named after the moment.
    QString copiaFechada(const QString &fichero) const;

    QString m_carpeta;
};
