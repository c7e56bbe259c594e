#pragma once

#include <QPushButton>

// A push button with its picture above its caption, as the tall buttons of
// the printer dialog show them. It stays a QPushButton, so it can be a
// dialog's default button and its caption's access key works.
class BotonImagen : public QPushButton
{
    Q_OBJECT

public:
    BotonImagen(const QIcon &icono, const QString &texto, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *evento) override;
};
