#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class frmHoja1;
class QTreeWidget;
class QTreeWidgetItem;

// The live list of faults of the declaration, shown in a tree without
// children. Validation is its only writer; commands read its images (2 error,
// 3 warning) to decide whether they may go on; a click or Enter on an entry
// takes the user to the field concerned.
class ListaErrores : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQuitar = -1;
    static constexpr int kError = 1;
    static constexpr int kAviso = 2;
    // Message-box styles, numbered as the platform's: buttons + icon.
    static constexpr int kSinCuadro = -1;
    static constexpr int kEstiloCritico = 16;
    // The answers a box can give, numbered the same way.
    static constexpr int kRespuestaAceptar = 1;
    static constexpr int kRespuestaCancelar = 2;
    static constexpr int kRespuestaSi = 6;
    static constexpr int kRespuestaNo = 7;

    // Where each entry keeps its key, its image number and its sort value.
    static constexpr int kRolClave = Qt::UserRole;
    static constexpr int kRolImagen = Qt::UserRole + 1;
    static constexpr int kRolOrden = Qt::UserRole + 2;

    static inline const QString kClaveSinErrores = QStringLiteral("OK");
    static inline const QString kTextoSinErrores = QStringLiteral("Declaración sin errores");

    // Without a tree nothing is filed and every query answers empty.
    ListaErrores(QTreeWidget *arbol, frmHoja1 &hoja);

    // kind -1 removes the key's entry; 1 files an error, 2 a warning. A row
    // number above 0 is folded into the displayed code. Returns the answer of
    // the box shown when `estilo` >= 0, else -1.
    int AnotarError(int tipo, const QString &clave, const QString &mensaje, int codigo, int estilo = kSinCuadro,
                    int fila = 0);
    void VaciarListaErrores();

    // "0010"; with row 5 code 3011 gives "3005011", with row 1000 "31000011".
    static QString codigoMostrado(int codigo, int fila);

    QTreeWidget *arbol() const;
    QTreeWidgetItem *entrada(const QString &clave) const { return m_entradas.value(clave); }
    // Whether any entry names delivery row `fila` (0-based), and whether the
    // list holds anything at all: removing a row's entry that is not there
    // changes nothing while the list is not empty, and the row checks ask
    // first instead of building the key of every entry they might remove.
    bool hayEntradasDeFila(int fila) const { return m_entradasPorFila.contains(fila); }
    bool tieneEntradas() const { return !m_entradas.isEmpty(); }
    QList<int> filasConEntradas() const { return m_entradasPorFila.keys(); }
    // The entries' texts in display order.
    QStringList textos() const;
    bool hayErrores() const;
    bool hayAvisos() const;
    static int imagenDe(const QTreeWidgetItem *entrada);

    // Focuses the entry's field, scrolling the rows to it first; nothing for
    // the no-errors entry or a field that cannot take the focus.
    void irAlCampo(const QTreeWidgetItem *entrada);

Q_SIGNALS:
    // The list got the focus: the field the user has just left may need checking.
    void focoRecibido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QTreeWidgetItem *nuevaEntrada(const QString &clave, const QString &texto, int imagen, qint64 orden);
    void colocar(QTreeWidgetItem *entrada);
    void quitar(const QString &clave);
    bool hayImagen(int imagen) const;
    static int mostrarCuadro(const QString &mensaje, int estilo);

    QPointer<QTreeWidget> m_arbol;
    frmHoja1 &m_hoja;
    void contarFila(const QString &clave, int cambio);

    QHash<QString, QTreeWidgetItem *> m_entradas;
    // Row index -> how many entries name it.
    QHash<int, int> m_entradasPorFila;
};
