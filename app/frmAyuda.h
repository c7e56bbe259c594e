#pragma once

#include <QWidget>

class QTextBrowser;

// The program's help: Spanish pages shipped in the program folder's "Ayuda",
// a contents page and one topic per part of the form.
class frmAyuda : public QWidget
{
    Q_OBJECT

public:
    // Opens (or brings forward) the help at a topic; 0 opens the contents.
    static frmAyuda *mostrar(QWidget *propietario, int tema);
    static QString pagina(int tema);

    QTextBrowser *visor() const { return m_visor; }

private:
    explicit frmAyuda(QWidget *propietario);
    void abrir(int tema);

    QTextBrowser *m_visor = nullptr;
};
