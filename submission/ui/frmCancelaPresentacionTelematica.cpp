/*
 * Modal dialog shown after the user backs out of the portal hand-off. It has a red bold title, two
 * wrapped explanations and two buttons. Both buttons accept the dialog, but only "Eliminar
 * Fichero" first sets `eliminar`. ComandoPresentacion reads that flag once exec returns.
 */
#include "frmCancelaPresentacionTelematica.h"

#include "sheet/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString &frmCancelaPresentacionTelematica::textoLabel6()
{
    // A function-local static, built once, so the returned reference stays valid for the program's
    // life.
    static const QString t = QStringLiteral(
        "  Ha cancelado el proceso de comucación con el portal web de la Sede electrónica de la Agencia  "
        "Tributaria Velmorana. Sin embargo, el fichero necesario para la presentación ya ha sido generado.");
    return t;
}

const QString &frmCancelaPresentacionTelematica::textoLabel3()
{
    static const QString t = QStringLiteral(
        "  Puede optar por eliminar el fichero generado o, continuar con el proceso de Presentación Telemática "
        "en     otro momento accediendo portal de la Sede electrónica.");
    return t;
}

frmCancelaPresentacionTelematica::frmCancelaPresentacionTelematica(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Presentación Telemática"));
    // Removes the title bar's help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Sizes are written in the units Twips::px takes.
    resize(Twips::px(10125), Twips::px(3120));

    auto *columna = new QVBoxLayout(this);
    // A frameless, read-only line edit serves as the title. NoFocus keeps Tab off it, and its base
    // colour set to the window colour makes it look like a label.
    auto *lblTitulo = new QLineEdit(QStringLiteral("** PRESENTACIÓN TELEMÁTICA CANCELADA **"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setReadOnly(true);
    lblTitulo->setFrame(false);
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setFocusPolicy(Qt::NoFocus);
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    lblTitulo->setFont(negrita);
    QPalette rojo = lblTitulo->palette();
    rojo.setColor(QPalette::Text, QColor(255, 0, 0));
    rojo.setColor(QPalette::Base, rojo.color(QPalette::Window));
    lblTitulo->setPalette(rojo);
    columna->addWidget(lblTitulo);

    // Points at the static texts, so nothing is copied. PlainText keeps the texts from being read
    // as rich text.
    for (const QString *texto : {&textoLabel6(), &textoLabel3()}) {
        auto *l = new QLabel(*texto, this);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        columna->addWidget(l);
    }

    auto *botones = new QHBoxLayout;
    cmdEliminar = new QPushButton(QStringLiteral("&Eliminar Fichero"), this);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    // Enter closes without deleting.
    cmdAceptar->setDefault(true);
    botones->addWidget(cmdEliminar);
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    columna->addStretch(1);
    columna->addLayout(botones);

    connect(cmdEliminar, &QPushButton::clicked, this, [this] {
        // Set before accept so the flag is already true when exec returns to the caller.
        eliminar = true;
        accept();
    });
    // Accepts with `eliminar` left false.
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
}
