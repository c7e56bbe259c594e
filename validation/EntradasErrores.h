#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

// The entries of the error list, kept apart from any widget: found by key,
// shown in the order of their displayed codes, counted per delivery row and
// per image. A view follows the shown order through an observer told before
// and after every change. During a whole pass the entries change without the
// shown order being kept: it stays as the view knows it and is rebuilt once,
// sorted, when the pass ends.
class EntradasErrores
{
public:
    struct Entrada
    {
        QString clave;
        QString texto;
        // The displayed code as a number: it grows in the order of the form,
        // even past row 999 where the texts stop sorting that way.
        qint64 orden = 0;
        int imagen = 0;
        // When the entry took its place; equal code and text put the newer first.
        quint64 secuencia = 0;
    };

    // Told of every change of the shown order, as a model tells its views.
    class Observador
    {
    public:
        virtual ~Observador() = default;
        virtual void antesDeInsertar(int fila) = 0;
        virtual void trasInsertar() = 0;
        virtual void antesDeQuitar(int fila) = 0;
        virtual void trasQuitar() = 0;
        // `destino` counts positions before the move, as QAbstractItemModel::beginMoveRows.
        virtual void antesDeMover(int fila, int destino) = 0;
        virtual void trasMover() = 0;
        virtual void cambiada(int fila) = 0;
        virtual void antesDeRehacer() = 0;
        virtual void trasRehacer() = 0;
    };

    void fijarObservador(Observador *observador) { m_observador = observador; }

    // Files the key's entry or changes it; an entry whose code or text changes
    // moves to its new place.
    void anotar(const QString &clave, const QString &texto, qint64 orden, int imagen);
    // A key that is not there costs one look-up and changes nothing.
    void quitar(const QString &clave);
    void vaciar();

    // Passes do not nest: a second start inside a pass is part of the first.
    // A pass that ends with the list shown as it was tells the observer
    // nothing; terminarPasada then answers false.
    void empezarPasada();
    bool terminarPasada();
    bool enPasada() const { return m_pasadas > 0; }

    // The shown order (as it was when the pass began, during a pass).
    int cantidad() const { return int(m_orden.size()); }
    const Entrada &entrada(int fila) const { return m_orden[size_t(fila)]; }
    // The shown position of the key's entry, -1 when it is not shown.
    int fila(const QString &clave) const;

    // The entries as they are now, pass or not.
    const Entrada *buscar(const QString &clave) const;
    bool vacia() const { return m_porClave.isEmpty(); }
    int total() const { return int(m_porClave.size()); }
    bool hayImagen(int imagen) const;
    bool hayEntradasDeFila(int fila) const
    {
        return fila >= 0 && size_t(fila) < m_entradasPorFila.size() && m_entradasPorFila[size_t(fila)] > 0;
    }
    // The rows from `primera` on that some entry names, ascending.
    QList<int> filasConEntradasDesde(int primera) const;

    // The row a key names after its "#" (edtImporte#3 names 3), else -1.
    static int filaDeClave(QStringView clave);
    static bool antes(const Entrada &a, const Entrada &b);

private:
    int posicion(const Entrada &e) const;
    void contar(const Entrada &e, int cambio);

    QHash<QString, Entrada> m_porClave;
    std::vector<Entrada> m_orden;
    // How many entries name each row: read for every row of a whole pass, in
    // order, so kept by index rather than in a hash.
    std::vector<int> m_entradasPorFila;
    std::array<int, 4> m_porImagen{};
    quint64 m_secuencia = 0;
    int m_pasadas = 0;
    Observador *m_observador = nullptr;
};
