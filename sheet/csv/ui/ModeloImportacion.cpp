/*
 * Holds the preview's table model over a list of Linea values, which fijar replaces as a whole.
 * Two flags, dejar fuera and incluir no entregas, change none of the data; they only change which
 * lines seImporta accepts. Lines that will not be imported show in grey, and lines with errors
 * that could be imported get a pink background. comprobacion builds the same text for the last
 * column, its tooltip and the dialog's detail label.
 */
#include "ModeloImportacion.h"

#include <QBrush>
#include <QColor>

QString ModeloImportacion::Linea::comprobacion() const
{
    QStringList partes;
    // The note that a line is not a delivery always comes first.
    if (!esEntrega())
        partes << QStringLiteral("No parece una entrega (%1): no se importa salvo que lo pida").arg(fila.noEsEntrega);
    // A blank row has no N.I.F. anyway, so only the not-a-delivery note is shown and the "Sin
    // N.I.F." line is left out.
    if (fila.sinNif && fila.noEsEntrega == QLatin1String("fila en blanco"))
        return partes.join(QStringLiteral(". "));
    if (fila.sinNif)
        partes << QStringLiteral("Sin N.I.F.: no puede ser una entrega de la hoja y no se importa");
    // After the notes come the sheet's error entries and then the changes typing made; "Correcta"
    // appears only when all of these are empty.
    partes += errores;
    partes += fila.avisos;
    if (partes.isEmpty())
        return QStringLiteral("Correcta");
    return partes.join(QStringLiteral(". "));
}

void ModeloImportacion::fijar(QList<Linea> lineas)
{
    // A reset is used because the number of lines can change; the dialog listens for it to refresh
    // its detail label.
    beginResetModel();
    m_lineas = std::move(lineas);
    endResetModel();
}

void ModeloImportacion::fijarDejarFuera(bool dejarFuera)
{
    // Setting the same value again emits nothing, so the view does not repaint for no change.
    if (m_dejarFuera == dejarFuera)
        return;
    m_dejarFuera = dejarFuera;
    // An empty model has no index to name; otherwise every cell is signalled, because the grey
    // colour covers whole lines.
    if (!m_lineas.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumnas - 1), {Qt::ForegroundRole});
}

void ModeloImportacion::fijarIncluirNoEntregas(bool incluir)
{
    if (m_incluirNoEntregas == incluir)
        return;
    m_incluirNoEntregas = incluir;
    if (!m_lineas.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumnas - 1), {Qt::ForegroundRole});
}

bool ModeloImportacion::seImporta(int fila) const
{
    const Linea &l = m_lineas.at(fila);
    // A line is imported only if it has an N.I.F., it is not dropped for errors, and it is a
    // delivery unless non-deliveries are let in. For example, a total with an N.I.F. and no errors
    // is imported only when incluir is on.
    return !l.fila.sinNif && !(m_dejarFuera && l.conErrores()) && (l.esEntrega() || m_incluirNoEntregas);
}

int ModeloImportacion::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_lineas.size());
}

int ModeloImportacion::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : kColumnas;
}

QVariant ModeloImportacion::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= m_lineas.size())
        return {};
    const Linea &l = m_lineas.at(indice.row());
    const ExemptDelivery &e = l.fila.entrega;
    // The tooltip repeats the text so a long Comprobación entry can be read in full.
    if (rol == Qt::DisplayRole || rol == Qt::ToolTipRole) {
        switch (indice.column()) {
        case ColRegistro:
            return l.fila.registro;
        case ColNif:
            return e.NifAdquiriente;
        case ColNombre:
            return e.NomAdquiriente;
        case ColPosicion:
            return e.PosEst;
        case ColImporte:
            return e.Importe;
        case ColComprobacion:
            return l.comprobacion();
        default:
            return {};
        }
    }
    if (rol == Qt::TextAlignmentRole && (indice.column() == ColImporte || indice.column() == ColRegistro))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Grey follows seImporta, so it reflects both flags.
    if (rol == Qt::ForegroundRole && !seImporta(indice.row()))
        return QBrush(QColor(128, 128, 128));
    // Pink marks errors only on lines that could be imported; a non-delivery that is left out
    // shows no pink even if it has errors.
    if (rol == Qt::BackgroundRole && l.conErrores() && (l.esEntrega() || m_incluirNoEntregas))
        return QBrush(QColor(255, 228, 225));
    return {};
}

QVariant ModeloImportacion::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    // Only the column titles are given; row numbers come from the Fila column instead.
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    switch (seccion) {
    case ColRegistro:
        return QStringLiteral("Fila");
    case ColNif:
        return QStringLiteral("N.I.F.");
    case ColNombre:
        return QStringLiteral("Nombre");
    case ColPosicion:
        return QStringLiteral("Pos. est.");
    case ColImporte:
        return QStringLiteral("Importe");
    case ColComprobacion:
        return QStringLiteral("Comprobación");
    default:
        return {};
    }
}
