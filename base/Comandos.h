#pragma once

#include <QString>
#include <QStringList>

// The names by which the main window routes its menu items and toolbar
// buttons to a command. Written once here: a misspelt name would otherwise
// reach no command and only show the "not available yet" message.
namespace Comandos {

inline const QString NuevaDeclaracion = QStringLiteral("NuevaDeclaración");
inline const QString CopiarDeclaracion = QStringLiteral("CopiarDeclaración");
inline const QString Abrir = QStringLiteral("Abrir");
inline const QString Guardar = QStringLiteral("Guardar");
inline const QString Eliminar = QStringLiteral("Eliminar");
inline const QString ImportarEntregas = QStringLiteral("ImportarEntregas");
inline const QString ExportarEntregas = QStringLiteral("ExportarEntregas");
inline const QString Imprimir = QStringLiteral("Imprimir");
inline const QString Telematica = QStringLiteral("Telematica");
inline const QString VistaPreliminar = QStringLiteral("VistaPreliminar");
inline const QString Salir = QStringLiteral("Salir");
inline const QString Cortar = QStringLiteral("Cortar");
inline const QString Copiar = QStringLiteral("Copiar");
inline const QString Pegar = QStringLiteral("Pegar");
inline const QString VerErrores = QStringLiteral("VerErrores");
inline const QString ComprobarHojaImpresa = QStringLiteral("ComprobarHojaImpresa");
inline const QString Ayuda = QStringLiteral("Ayuda");
inline const QString AcercaDe = QStringLiteral("AcercaDe");

// Every command, for code that must treat them all alike.
inline const QStringList Todos = {
    NuevaDeclaracion, CopiarDeclaracion, Abrir, Guardar, Eliminar, ImportarEntregas, ExportarEntregas,
    Imprimir, Telematica, VistaPreliminar, Salir, Cortar, Copiar, Pegar, VerErrores, ComprobarHojaImpresa,
    Ayuda, AcercaDe,
};

} // namespace Comandos
