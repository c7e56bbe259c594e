#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

// What GUI tests do as a user would: bring a window up active, so focus
// changes are delivered, and type text key by key.
namespace Teclear {

inline bool mostrarActiva(QWidget &ventana)
{
    ventana.show();
    if (!QTest::qWaitForWindowExposed(&ventana))
        return false;
    ventana.activateWindow();
    QApplication::setActiveWindow(&ventana);
    return QTest::qWaitForWindowActive(&ventana);
}

// Each character as its own key press, with the text it types.
inline void teclas(QWidget *campo, const QString &texto)
{
    for (const QChar c : texto) {
        const QChar mayuscula = c.toUpper();
        const auto clave = Qt::Key(mayuscula.unicode() < 0x20 ? 0 : mayuscula.unicode());
        QTest::sendKeyEvent(QTest::Press, campo, clave, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, campo, clave, QString(c), Qt::NoModifier);
    }
}

} // namespace Teclear
