#include "PreferenciasPdf.h"

#include <QRegularExpression>

namespace {

// The last match of `patron` in `texto`, searched from `desde` on.
QRegularExpressionMatch ultima(const QRegularExpression &patron, const QByteArray &texto, qsizetype desde = 0)
{
    QRegularExpressionMatch encontrada;
    const QString latin = QString::fromLatin1(texto.mid(desde));
    auto it = patron.globalMatch(latin);
    while (it.hasNext())
        encontrada = it.next();
    return encontrada;
}

// Where object `objeto` begins, from the cross-reference section at
// `inicio` ("xref", one subsection from 0, 20-byte entries); -1 when the
// table is not of that shape.
qsizetype desplazamiento(const QByteArray &pdf, qsizetype inicio, int objeto)
{
    static const QRegularExpression cabecera(QStringLiteral("^xref\\s*\\n0 (\\d+)\\s*\\n"));
    if (inicio <= 0 || inicio >= pdf.size() || objeto <= 0)
        return -1;
    const auto m = cabecera.match(QString::fromLatin1(pdf.mid(inicio, 64)));
    if (!m.hasMatch() || objeto >= m.captured(1).toInt())
        return -1;
    const qsizetype entrada = inicio + m.capturedLength(0) + qsizetype(objeto) * 20;
    const QByteArray linea = pdf.mid(entrada, 20);
    if (linea.size() != 20 || linea.at(17) != 'n')
        return -1;
    bool ok = false;
    const qsizetype valor = linea.left(10).toLongLong(&ok);
    return ok && valor < pdf.size() ? valor : -1;
}

} // namespace

QByteArray PreferenciasPdf::imprimirATamanoReal(const QByteArray &pdf)
{
    // The trailer and the cross-reference table the writer put at the end.
    const qsizetype inicioTrailer = pdf.lastIndexOf("trailer");
    if (inicioTrailer < 0)
        return pdf;
    const QByteArray cola = pdf.mid(inicioTrailer);
    const auto raiz = ultima(QRegularExpression(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R")), cola);
    const auto tamano = ultima(QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")), cola);
    const auto xref = ultima(QRegularExpression(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF")), cola);
    if (!raiz.hasMatch() || !tamano.hasMatch() || !xref.hasMatch())
        return pdf;
    const auto info = ultima(QRegularExpression(QStringLiteral("/Info\\s+(\\d+\\s+0\\s+R)")), cola);
    const auto id = ultima(QRegularExpression(QStringLiteral("/ID\\s*(\\[[^\\]]*\\])")), cola);

    // The catalog's dictionary, as written: found through the writer's one
    // cross-reference section, then a flat run from its first "<<" to its
    // "endobj".
    const QByteArray numero = raiz.captured(1).toLatin1();
    const qsizetype objeto = desplazamiento(pdf, xref.captured(1).toLongLong(), numero.toInt());
    if (objeto < 0 || !pdf.mid(objeto).startsWith(numero + " 0 obj"))
        return pdf;
    const qsizetype abre = pdf.indexOf("<<", objeto);
    const qsizetype fin = pdf.indexOf("endobj", objeto);
    const qsizetype cierra = pdf.lastIndexOf(">>", fin);
    if (abre < 0 || fin < 0 || cierra < abre)
        return pdf;
    QByteArray catalogo = pdf.mid(abre + 2, cierra - abre - 2);
    if (catalogo.contains("/ViewerPreferences"))
        return pdf;
    catalogo = catalogo.trimmed() + "\n/ViewerPreferences << /PrintScaling /None >>\n";
    // No print scaling is a preference from PDF 1.6 on.
    if (!catalogo.contains("/Version"))
        catalogo += "/Version /1.6\n";

    QByteArray salida = pdf;
    if (!salida.endsWith('\n'))
        salida += '\n';
    const qsizetype posicionObjeto = salida.size();
    salida += numero + " 0 obj\n<<\n" + catalogo + ">>\nendobj\n";
    const qsizetype posicionXref = salida.size();
    salida += "xref\n" + numero + " 1\n" + QByteArray::number(posicionObjeto).rightJustified(10, '0')
        + " 00000 n \n";
    salida += "trailer\n<<\n/Size " + tamano.captured(1).toLatin1() + "\n/Root " + numero + " 0 R\n";
    if (info.hasMatch())
        salida += "/Info " + info.captured(1).toLatin1() + "\n";
    if (id.hasMatch())
        salida += "/ID " + id.captured(1).toLatin1() + "\n";
    salida += "/Prev " + xref.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(posicionXref)
        + "\n%%EOF\n";
    return salida;
}
