#pragma once

#include <QObject>

class frmHoja1;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The sheet's key preview: every character aimed at one of its fields is
// filtered here before the field sees it, whether typed, pasted or composed.
// Installed on the application so that it runs before any field's own filter.
class TecladoHoja : public QObject
{
    Q_OBJECT

public:
    explicit TecladoHoja(frmHoja1 &hoja);
    ~TecladoHoja() override;

    // Filters one character aimed at `campo`. On return KeyAscii holds what the
    // field is to receive (0 or the bell when nothing). Live keys and pastes
    // pass ControlUltimoCampo true; the load check passes false.
    bool VerTeclas(QWidget *campo, char16_t &KeyAscii, bool ControlUltimoCampo);
    // As VerTeclas(campo, c, false) for each character of `texto` in turn,
    // stopping at the first refused, with the field's class read once: what
    // a loaded field is checked with.
    bool aceptaTexto(QWidget *campo, const QString &texto);

    // The filtered paste of the clipboard into the sheet's active field.
    void Pegar();
    // Cut from the sheet's active field. A field the user may not change only
    // copies; one that loses text marks the declaration changed.
    void Cortar();

    // Check boxes and the scroll bar take no characters; nor does a position
    // field, which is filled only from the picker.
    static bool esSoloLectura(const QWidget *control);
    static QLineEdit *editorDe(QWidget *control);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *campoDeLaHoja(QObject *objeto) const;
    bool alPulsar(QWidget *campo, QWidget *receptor, QKeyEvent *tecla);
    bool escribir(QWidget *campo, QWidget *receptor, const QString &texto, Qt::KeyboardModifiers modificadores,
                  bool *intacto);
    void insertar(QWidget *campo, char16_t caracter);
    void cortarDe(QWidget *campo);
    void enviarTabulador();
    // The characters `campo` accepts and what each becomes, as its class
    // gives them for its text and selection now.
    void textosDeCampo(QWidget *campo, QString &permitidos, QString &traduccion) const;
    // One character through those texts; an accepted one marks the sheet
    // changed, and Enter moves on to the next field.
    bool traducir(char16_t &tecla, QString &permitidos, QString &traduccion);
    bool menuContextual(QLineEdit *editor, const QPoint &posicion);

    frmHoja1 &m_hoja;
    bool m_reenviando = false;
};
