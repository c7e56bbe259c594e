/*
 * Shows each program message as a modal desktop message box over the active window. Its icon,
 * button set and default answer are mapped onto Qt's standard buttons, and the clicked button is
 * mapped back to an answer.
 */
#include "PresentadorMensajesQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Aceptar, like any value without a case of its own, maps to Ok.
QMessageBox::StandardButton boton(Mensajes::Respuesta r)
{
    switch (r) {
    case Mensajes::Respuesta::Si:
        return QMessageBox::Yes;
    case Mensajes::Respuesta::No:
        return QMessageBox::No;
    case Mensajes::Respuesta::Cancelar:
        return QMessageBox::Cancel;
    case Mensajes::Respuesta::Aceptar:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

Mensajes::Respuesta PresentadorMensajesQt::mostrar(const Mensajes::Mensaje &m)
{
    // With no active window the box has no parent.
    QMessageBox caja(QApplication::activeWindow());
    caja.setWindowTitle(m.titulo);
    // Texts break lines with CR LF or with a bare CR.
    caja.setText(QString(m.texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (m.icono) {
    case Mensajes::Icono::Informacion:
        caja.setIcon(QMessageBox::Information);
        break;
    case Mensajes::Icono::Exclamacion:
        caja.setIcon(QMessageBox::Warning);
        break;
    case Mensajes::Icono::Error:
        caja.setIcon(QMessageBox::Critical);
        break;
    case Mensajes::Icono::Pregunta:
        caja.setIcon(QMessageBox::Question);
        break;
    case Mensajes::Icono::Ninguno:
        break;
    }
    QList<QPair<QMessageBox::StandardButton, QString>> botones;
    switch (m.botones) {
    case Mensajes::Botones::Aceptar:
        botones = {{QMessageBox::Ok, QStringLiteral("Aceptar")}};
        break;
    case Mensajes::Botones::AceptarCancelar:
        botones = {{QMessageBox::Ok, QStringLiteral("Aceptar")}, {QMessageBox::Cancel, QStringLiteral("Cancelar")}};
        break;
    case Mensajes::Botones::SiNo:
        botones = {{QMessageBox::Yes, QStringLiteral("&Sí")}, {QMessageBox::No, QStringLiteral("&No")}};
        break;
    case Mensajes::Botones::SiNoCancelar:
        botones = {{QMessageBox::Yes, QStringLiteral("&Sí")},
                   {QMessageBox::No, QStringLiteral("&No")},
                   {QMessageBox::Cancel, QStringLiteral("Cancelar")}};
        break;
    }
    // Custom labels replace the Spanish defaults in order. Extra labels are ignored and missing
    // ones keep the default, so SiNo with the one label "Guardar" shows "Guardar" and "&No".
    for (qsizetype i = 0; i < botones.size() && i < m.rotulos.size(); ++i)
        botones[i].second = m.rotulos[i];
    QMessageBox::StandardButtons todos;
    for (const auto &b : botones)
        todos |= b.first;
    caja.setStandardButtons(todos);
    for (const auto &b : botones)
        caja.button(b.first)->setText(b.second);
    caja.setDefaultButton(boton(m.porDefecto));
    // Escape cancels only in a box that has Cancel among several buttons, that is AceptarCancelar
    // and SiNoCancelar.
    if (botones.size() > 1 && todos.testFlag(QMessageBox::Cancel))
        caja.setEscapeButton(QMessageBox::Cancel);
    switch (caja.exec()) {
    case QMessageBox::Yes:
        return Mensajes::Respuesta::Si;
    case QMessageBox::No:
        return Mensajes::Respuesta::No;
    case QMessageBox::Cancel:
        return Mensajes::Respuesta::Cancelar;
    default:
        // Any other result, such as Ok or a close without a standard button, reads as No for a
        // yes/no box and as Aceptar otherwise.
        return m.botones == Mensajes::Botones::SiNo ? Mensajes::Respuesta::No : Mensajes::Respuesta::Aceptar;
    }
}

void PresentadorMensajesQt::pitar()
{
    QApplication::beep();
}
