#pragma once

#include "reftables/ListaConsulta.h"

#include <QObject>

class QComboBox;
class QLineEdit;

// The behaviour one reference combo of the sheet shares with the others:
// filled from a table in display order, completed as the user types, the
// Backspace and Esc keys, and the lock that leaves it showing a value the
// user cannot change. Lives as a child of its combo.
class ListaReferencia : public QObject
{
    Q_OBJECT

public:
    explicit ListaReferencia(QComboBox *lista);

    // The one attached to `lista`; null when none is.
    static ListaReferencia *de(const QComboBox *lista);

    QComboBox *lista() const { return m_lista; }
    const ListaConsulta &elementos() const { return m_elementos; }

    // Replaces the items; the list is left with nothing chosen and no text.
    void rellenar(const ListaConsulta &elementos);
    void vaciar() { rellenar(ListaConsulta()); }

    // Completes the edit text with the first item that begins with it and
    // highlights the part not typed. Works on any combo; an attached list
    // answers from its prepared texts, which keeps typing instant.
    static void Autocompletar(QComboBox *lista);
    // One keystroke on the way to the list; true when it must be dropped.
    // A `longitudMaxima` of 0 sets no limit.
    bool TeclaEnLista(int tecla, int longitudMaxima);

    // Chooses the item at `indice` as a pick of the user would.
    void elegir(int indice);
    // Nothing chosen and an empty text.
    void deseleccionar();

    // A locked list keeps its item: no typing, no drop-down, no wheel.
    void bloquear(bool bloqueada);
    bool bloqueada() const { return m_bloqueada; }

Q_SIGNALS:
    // The edit text or the chosen item changed, completion already done.
    void textoCambiado();
    // An item was picked, by the user or through elegir().
    void elegido();
    // The field was entered, or its list dropped down while in it.
    void entrada(bool desplegada);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void alCambiar();
    bool alPulsar(int tecla, Qt::KeyboardModifiers modificadores);
    void vigilarDesplegable(QObject *hijo);
    int buscarPrefijo(const QString &texto) const;
    QLineEdit *editor() const;

    QComboBox *m_lista;
    ListaConsulta m_elementos;
    QObject *m_desplegable = nullptr;
    bool m_bloqueada = false;
    // Our own rewrites of the text must not complete or notify again.
    int m_reescribiendo = 0;
};
