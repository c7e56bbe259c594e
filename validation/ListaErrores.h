#pragma once

#include "validation/EntradasErrores.h"
#include "validation/ModeloErrores.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class frmHoja1;
class QTreeView;

// The live list of faults of the declaration, shown in a tree without
// children. Validation is its only writer; commands read its images (2 error,
// 3 warning) to decide whether they may go on; a click or Enter on an entry
// takes the user to the field concerned. The entries live here, not in the
// tree: the tree shows them through a model and asks only for the rows in
// sight, so a long list costs what a short one does.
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
    static constexpr int kRolClave = ModeloErrores::kRolClave;
    static constexpr int kRolImagen = ModeloErrores::kRolImagen;
    static constexpr int kRolOrden = ModeloErrores::kRolOrden;

    static inline const QString kClaveSinErrores = QStringLiteral("OK");
    static inline const QString kTextoSinErrores = QStringLiteral("Declaración sin errores");

    // Without a tree nothing is filed and every query answers empty.
    ListaErrores(QTreeView *arbol, frmHoja1 &hoja);
    ~ListaErrores() override;

    // A whole pass: the list emptied as it begins, and shown again, sorted in
    // one go, when the object goes. Until then the tree keeps showing the
    // list as it was, so a message box raised meanwhile finds it whole.
    class Pasada
    {
    public:
        explicit Pasada(ListaErrores *lista);
        ~Pasada();
        Pasada(const Pasada &) = delete;
        Pasada &operator=(const Pasada &) = delete;

    private:
        ListaErrores *m_lista;
    };

    // kind -1 removes the key's entry; 1 files an error, 2 a warning. A row
    // number above 0 is folded into the displayed code. Returns the answer of
    // the box shown when `estilo` >= 0, else -1.
    int AnotarError(int tipo, const QString &clave, const QString &mensaje, int codigo, int estilo = kSinCuadro,
                    int fila = 0);
    void VaciarListaErrores();

    // "0010"; with row 5 code 3011 gives "3005011", with row 1000 "31000011".
    static QString codigoMostrado(int codigo, int fila);
    // That code read as a number: it grows in the order of the form, even
    // past row 999 where the texts stop sorting that way.
    static qint64 ordenMostrado(int codigo, int fila);

    QTreeView *arbol() const;
    ModeloErrores *modelo() const { return m_modelo.get(); }
    // The text and image of the key's entry: empty and 0 when there is none.
    QString texto(const QString &clave) const;
    int imagen(const QString &clave) const;
    // Where the tree shows the key's entry; invalid when it is not there.
    QModelIndex indice(const QString &clave) const;
    // Whether any entry names delivery row `fila` (0-based), and whether the
    // list holds anything at all: removing a row's entry that is not there
    // changes nothing while the list is not empty, and the row checks ask
    // first instead of building the key of every entry they might remove.
    bool hayEntradasDeFila(int fila) const { return m_entradas.hayEntradasDeFila(fila); }
    bool tieneEntradas() const { return !m_entradas.vacia(); }
    QList<int> filasConEntradasDesde(int primera) const { return m_entradas.filasConEntradasDesde(primera); }
    // The entries' texts in display order.
    QStringList textos() const;
    bool hayErrores() const;
    bool hayAvisos() const;
    static int imagenDe(const QModelIndex &entrada);

    // Focuses the entry's field, scrolling the rows to it first; nothing for
    // the no-errors entry or a field that cannot take the focus.
    void irAlCampo(const QModelIndex &entrada);

Q_SIGNALS:
    // The list got the focus: the field the user has just left may need checking.
    void focoRecibido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The field the key names, when on the sheet now, tells a screen reader
    // of its entry; the tree says so when the declaration is left without errors.
    void alCambiarEntrada(const QString &clave);
    void alVaciar();
    void anunciarSinErrores();
    static int mostrarCuadro(const QString &mensaje, int estilo);

    QPointer<QTreeView> m_arbol;
    frmHoja1 &m_hoja;
    EntradasErrores m_entradas;
    // After the entries: it goes first, while they are still there to read.
    std::unique_ptr<ModeloErrores> m_modelo;
    bool m_sinErroresAnunciado = false;
};
