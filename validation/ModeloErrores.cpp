/*
 * Presents the entries held in an EntradasErrores as a flat, one-column Qt model, reading texts,
 * images, keys and sort values straight from that store instead of copying them. The constructor
 * registers the model as the store's observer and the destructor unregisters it, so the store must
 * outlive the model. Each observer callback wraps one store change in the matching begin/end
 * notification, which keeps views in step. Extra roles expose the key, image number and sort
 * value.
 */
#include "ModeloErrores.h"

#include "validation/IconosErrores.h"

ModeloErrores::ModeloErrores(EntradasErrores &entradas, QObject *parent)
    : QAbstractItemModel(parent)
    , m_entradas(entradas)
{
    m_entradas.fijarObservador(this);
}

ModeloErrores::~ModeloErrores()
{
    m_entradas.fijarObservador(nullptr);
}

QModelIndex ModeloErrores::index(int fila, int columna, const QModelIndex &padre) const
{
    // Only top-level rows of column 0 inside the store's count get an index; every other request
    // is invalid, which keeps the model flat.
    if (padre.isValid() || columna != 0 || fila < 0 || fila >= m_entradas.cantidad())
        return {};
    return createIndex(fila, columna);
}

QModelIndex ModeloErrores::parent(const QModelIndex &) const
{
    return {};
}

int ModeloErrores::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : m_entradas.cantidad();
}

int ModeloErrores::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : 1;
}

QVariant ModeloErrores::data(const QModelIndex &indice, int rol) const
{
    // A stale or out-of-range index reads as empty instead of reaching past the store.
    if (!indice.isValid() || indice.row() >= m_entradas.cantidad())
        return {};
    const EntradasErrores::Entrada &e = m_entradas.entrada(indice.row());
    switch (rol) {
    case Qt::DisplayRole:
        return e.texto;
    case Qt::DecorationRole:
        return IconosErrores::icono(e.imagen);
    case Qt::AccessibleTextRole:
        return textoAccesible(e);
    case kRolClave:
        return e.clave;
    case kRolImagen:
        return e.imagen;
    case kRolOrden:
        return e.orden;
    default:
        return {};
    }
}

QString ModeloErrores::textoAccesible(const EntradasErrores::Entrada &e)
{
    // The code said apart from the message, and what kind of entry it is:
    // the icon that tells an error from a warning is not read.
    const qsizetype espacio = e.texto.indexOf(QLatin1Char(' '));
    // Example: image kError with text "2010 Falta dato" gives "Error 2010: Falta dato". Any other
    // image, or a text with no space, is returned unchanged.
    if ((e.imagen != IconosErrores::kError && e.imagen != IconosErrores::kAviso) || espacio < 0)
        return e.texto;
    const QString clase = e.imagen == IconosErrores::kError ? QStringLiteral("Error") : QStringLiteral("Aviso");
    return QStringLiteral("%1 %2: %3").arg(clase, e.texto.left(espacio), e.texto.mid(espacio + 1));
}

Qt::ItemFlags ModeloErrores::flags(const QModelIndex &indice) const
{
    return indice.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void ModeloErrores::antesDeInsertar(int fila)
{
    beginInsertRows({}, fila, fila);
}

void ModeloErrores::trasInsertar()
{
    endInsertRows();
}

void ModeloErrores::antesDeQuitar(int fila)
{
    beginRemoveRows({}, fila, fila);
}

void ModeloErrores::trasQuitar()
{
    endRemoveRows();
}

void ModeloErrores::antesDeMover(int fila, int destino)
{
    // Qt counts destino among the rows as they stood before the move. Moving row 2 below row 3
    // therefore takes destino 4.
    beginMoveRows({}, fila, fila, {}, destino);
}

void ModeloErrores::trasMover()
{
    endMoveRows();
}

void ModeloErrores::cambiada(int fila)
{
    const QModelIndex i = index(fila, 0);
    Q_EMIT dataChanged(i, i);
}

void ModeloErrores::antesDeRehacer()
{
    // A reset makes views drop all their indexes and read the count again.
    beginResetModel();
}

void ModeloErrores::trasRehacer()
{
    endResetModel();
}
