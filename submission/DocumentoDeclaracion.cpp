/*
 * Builds the declaration markup as one string. generar appends a DEC element with the
 * declaration's attributes. It then adds one self-closing OTP element for the declarant and one
 * INF element per row, and closes DEC. The finished text goes through CodificarEntidades, so
 * record values reach the output with their accented letters turned into references. The helpers
 * write every attribute as a leading space, the name and a quoted value. They also normalise
 * single fields: the street number loses its leading zeros, flags become "X" or empty, and cents
 * become a signed whole number.
 */
#include "DocumentoDeclaracion.h"

#include "base/Programa.h"

#include <cstdlib>

namespace {

void atributo(QString &texto, QLatin1String nombre, const QString &valor)
{
    texto.append(QLatin1Char(' ')).append(nombre).append(QLatin1String("=\"")).append(valor).append(QLatin1Char('"'));
}

// For example, "00012" becomes "12", and "000" becomes an empty string.
QString sinCerosIzquierda(const QString &cifras)
{
    qsizetype i = 0;
    while (i < cifras.size() && cifras.at(i) == QLatin1Char('0'))
        ++i;
    return cifras.mid(i);
}

// After trimming, only "0" and "N" give an empty value. Any other content, including an empty
// field, gives "X".
QString marca(const QString &casilla)
{
    const QString v = casilla.trimmed();
    return v != QLatin1String("0") && v != QLatin1String("N") ? QStringLiteral("X") : QString();
}

// Cents as a signed whole number of at least two digits: 00, 05, -1250.
QString importe(qint64 centimos)
{
    const QString cifras = QString::number(std::llabs(centimos)).rightJustified(2, QLatin1Char('0'));
    // The sign goes before the zero fill, so -3 gives "-03".
    return centimos < 0 ? QLatin1Char('-') + cifras : cifras;
}

} // namespace

QString DocumentoDeclaracion::generar(const QString &numeroJustificante, const PrintRecord &registro,
                                      const FilasImpresion &filas)
{
    QString doc;
    doc.reserve(600 + filas.size() * 120);

    doc += QLatin1String("<DEC");
    atributo(doc, QLatin1String("ADM"), registro.CodigoAdministracion.trimmed());
    atributo(doc, QLatin1String("NDE"), numeroJustificante.trimmed());
    atributo(doc, QLatin1String("MOD"), QStringLiteral("738"));
    atributo(doc, QLatin1String("ANY"), registro.Ejercicio.trimmed());
    atributo(doc, QLatin1String("PER"), QStringLiteral("0A"));
    atributo(doc, QLatin1String("FIM"), registro.FechaGeneracion.trimmed());
    atributo(doc, QLatin1String("COM"), marca(registro.Complementaria));
    atributo(doc, QLatin1String("SUS"), marca(registro.Sustitutiva));
    const QString justifComp = registro.JustifComp.trimmed();
    // NJA is the only DEC attribute left out when its value is empty. All the others are written
    // even when blank.
    if (!justifComp.isEmpty())
        atributo(doc, QLatin1String("NJA"), justifComp);
    atributo(doc, QLatin1String("VER"), Programa::VersionPrograma());
    doc += QLatin1Char('>');

    const QString nif = registro.NIF.trimmed();
    const QString municipio = registro.Municipio.trimmed();
    doc += QLatin1String(" <OTP");
    atributo(doc, QLatin1String("SEC"), QStringLiteral("1"));
    atributo(doc, QLatin1String("TPE"), QStringLiteral("SP"));
    atributo(doc, QLatin1String("NIF"), nif);
    atributo(doc, QLatin1String("NRS"), registro.Nombre.trimmed());
    atributo(doc, QLatin1String("SVP"), registro.Sigla.trimmed());
    atributo(doc, QLatin1String("NVP"), registro.ViaPublica.trimmed());
    atributo(doc, QLatin1String("NPK"), sinCerosIzquierda(registro.Numero.trimmed()));
    atributo(doc, QLatin1String("ESC"), registro.Escalera.trimmed());
    atributo(doc, QLatin1String("PIS"), registro.Piso.trimmed());
    atributo(doc, QLatin1String("PUE"), registro.Puerta.trimmed());
    atributo(doc, QLatin1String("TEL"), registro.Telefono.trimmed());
    atributo(doc, QLatin1String("POP"), registro.Provincia.trimmed());
    // Only one leading zero is dropped: "012" becomes "12", and "0012" becomes "012".
    atributo(doc, QLatin1String("CMU"), municipio.startsWith(QLatin1Char('0')) ? municipio.mid(1) : municipio);
    atributo(doc, QLatin1String("CP"), registro.CodigoPostal.trimmed());
    // The country attribute is written only when the declarant has a NIF.
    if (!nif.isEmpty())
        doc += QLatin1String(" PAI= \"ES\"");
    const QString fax = registro.Fax.trimmed();
    if (!fax.isEmpty())
        atributo(doc, QLatin1String("FAX"), fax);
    doc += QLatin1String("/>");

    for (const FilaImpresion &f : filas) {
        doc += QLatin1String(" <INF");
        atributo(doc, QLatin1String("NIF"), f.NifAdquiriente.trimmed());
        atributo(doc, QLatin1String("NRS"), f.NomAdquiriente.trimmed());
        atributo(doc, QLatin1String("PE"), f.PosEst.trimmed());
        atributo(doc, QLatin1String("IMP"), importe(f.centimos()));
        doc += QLatin1String("/>");
    }
    doc += QLatin1String("</DEC>");
    // Conversion runs over the whole document, so a name such as "Ñ" arrives as "&#209;".
    return CodificarEntidades(doc);
}

QString DocumentoDeclaracion::CodificarEntidades(const QString &texto)
{
    static const QString caracteres = QStringLiteral("áéíóúÁÉÍÓÚàèìòùÀÈÌÒÙäëïöüÄËÏÖÜñÑ");
    QString resultado;
    resultado.reserve(texto.size() + texto.size() / 8);
    for (const QChar c : texto) {
        // All 32 lie in Latin-1's upper half; the markup below it never needs a look-up.
        if (c.unicode() >= 0xC0 && caracteres.contains(c))
            resultado.append(QLatin1String("&#")).append(QString::number(c.unicode())).append(QLatin1Char(';'));
        else
            resultado += c;
    }
    return resultado;
}
