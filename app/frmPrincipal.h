#pragma once

#include <QMainWindow>

#include <functional>

class frmHoja1;
class QAction;
class QScrollBar;
class QToolButton;
class QTreeView;

// The program's one top-level window: menus, toolbar, the sheet moved under
// two scroll bars, and the error panel below it.
class frmPrincipal : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmPrincipal(QWidget *parent = nullptr);

    frmHoja1 *hoja() const { return m_hoja; }
    QTreeView *trvErrores() const { return m_trvErrores; }
    void traerAlFrente();

    void MostrarPanelErrores(bool visible, bool revalidar);
    bool panelErroresVisible() const;
    // Selects the field's text and scrolls it into view with its margin.
    void MostrarControl(QWidget *control);
    void desplazarHasta(QWidget *control);
    void Redimensionar();

    // Runs a command of the menus and toolbar, named by a constant of Comandos.
    // While one runs (a print lets events through between its pages), no
    // other may start and the window does not close: a second command could
    // change the declaration whose receipt number the first is about to
    // record. False when the command was refused for that reason.
    bool ejecutar(const QString &comando);
    bool comandoEnCurso() const { return !m_comandoEnCurso.isEmpty(); }
    // Gives a command its action, replacing the window's own if it has one:
    // the store, printing and the presentation plug theirs in at start-up.
    void fijarComando(const QString &comando, std::function<void()> accion);
    // The program was started with the single argument "d".
    void fijarModoDiagnostico(bool activo) { m_diagnostico = activo; }
    // What the diagnostic copy puts on the clipboard.
    void fijarTextoDiagnostico(std::function<QString()> texto) { m_textoDiagnostico = std::move(texto); }

    void Cortar();
    void Copiar();
    void Pegar();
    void AbrirAyuda(int tema = 0);
    void AcercaDe();

    // Lengths of the window's own layout, in twips.
    static constexpr int kAltoMinimo = 4000;
    static constexpr int kAnchoMinimo = 6000;
    static constexpr int kPanelMinimo = 400;

    QScrollBar *vScrollBar() const { return m_vScroll; }
    QScrollBar *hScrollBar() const { return m_hScroll; }
    QWidget *pctErrores() const { return m_pctErrores; }
    QWidget *pctBordeErrores() const { return m_pctBorde; }
    QWidget *zonaHoja() const { return m_zona; }
    QAction *accion(const QString &clave) const;
    int altoPanelTwips() const { return m_altoPanel; }
    // Drag of the splitter by `dy` twips (negative upwards).
    void arrastrarSeparador(int dy);

Q_SIGNALS:
    // A command of the menus or toolbar has run.
    void comandoEjecutado(const QString &comando);
    // The window was closed with the user's consent: a clean exit.
    void cerrada();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void crearMenus();
    void crearBarra();
    void colocarHoja();
    void instalarComandosPropios();
    QAction *nuevaAccion(const QString &clave, const QString &texto, const QString &comando,
                         const QKeySequence &atajo = {});

    frmHoja1 *m_hoja = nullptr;
    QWidget *m_cliente = nullptr;
    QWidget *m_zona = nullptr;
    QScrollBar *m_vScroll = nullptr;
    QScrollBar *m_hScroll = nullptr;
    QWidget *m_pctBorde = nullptr;
    QWidget *m_pctErrores = nullptr;
    QTreeView *m_trvErrores = nullptr;
    QToolButton *m_botonNuevo = nullptr;
    QHash<QString, QAction *> m_acciones;
    QHash<QString, std::function<void()>> m_comandos;
    std::function<QString()> m_textoDiagnostico;
    bool m_diagnostico = false;
    // The command running now; empty when none is.
    QString m_comandoEnCurso;
    bool m_redimensionando = false;
    int m_altoPanel = 1065;
    int m_altoPanelPintado = 0;
    int m_yArrastre = 0;
};
