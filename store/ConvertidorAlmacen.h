#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Brings a store written by an earlier release to the current layout, and
// says what it did; asking the user and telling them is the caller's
// (ConversionAlmacen). Stores up to 2.1.1 kept 237-byte headers without the
// declaration kind: their active records are rewritten as 252-byte records,
// numbered again from 1, and the delivery slots follow their declarations to
// the new numbers in the same replacement of both files. An old store that
// is not all whole records never keeps the user out: both files are first
// kept beside it as a dated copy, then its whole records are converted.
class ConvertidorAlmacen
{
public:
    static constexpr int kLongitudAntigua = 237;

    enum class Accion {
        Ninguna,  // the store is current, missing or unreadable (each operation reports the last)
        Avisar,   // stamped by a release between: the notice only, nothing to convert
        Convertir
    };

    enum class Desenlace {
        Convertido,          // every record converted, both files replaced
        ConvertidoConDanos,  // the whole records converted; the files kept in `copias`
        ActualBajoSelloViejo, // records of the current layout under an old stamp: left as they are
        SinConvertir         // nothing could be changed; the store cannot be used
    };

    struct Conversion
    {
        Desenlace desenlace = Desenlace::SinConvertir;
        int convertidas = 0;
        QList<int> apartados; // damaged old records left out, with their rows
        QStringList copias;   // names of the dated copies beside the store
    };

    // An empty folder means the program's data folder.
    explicit ConvertidorAlmacen(QString carpeta = {});

    QString ruta(const QString &fichero) const;
    // What the store's stamp asks for; `antiguo` gets the file's bytes.
    Accion examinar(QByteArray *antiguo) const;
    Conversion convertir(const QByteArray &antiguo) const;

private:
    struct Version
    {
        int mayor = 0, menor = 0, revision = 0;
        auto operator<=>(const Version &) const = default;
    };

    // The stamp field of the first active record, as stored, if there is one.
    static bool sello(const QByteArray &contenido, QByteArray *campo);
    static Accion decidir(const QByteArray &campo);
    // Converts the whole old records. Without `apartados` any other record
    // fails the conversion; with it, their numbers go there and they are
    // left out.
    bool convertirRegistros(const QByteArray &antiguo, QList<int> *apartados, int *convertidas) const;
    // Keeps both files as dated copies, converts the whole records and says
    // what was set aside; false when nothing could be changed.
    bool convertirDanado(const QByteArray &antiguo, Conversion *hecha) const;
    // A new file beside `fichero` with a copy of it, named after the moment.
    QString copiaFechada(const QString &fichero) const;

    QString m_carpeta;
};
