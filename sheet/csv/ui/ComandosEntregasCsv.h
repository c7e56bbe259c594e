#pragma once

#include "sheet/ExemptDelivery.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class frmHoja1;

// "Importar entregas…" and "Exportar entregas…" of the Archivo menu: the
// delivery rows from and to a CSV file. Failures are told to the user with
// a Spanish message and leave the declaration as it was.
class ComandosEntregasCsv
{
public:
    enum class Modo { Abrir, Guardar };
    // Asks the user for a file; empty when cancelled. Tests put their own.
    using Selector = std::function<QString(Modo modo, const QString &propuesto)>;

    ComandosEntregasCsv(frmHoja1 &hoja, QWidget *ventana);

    void Importar();
    void Exportar();
    // The preview for `ruta` and, when accepted, the rows into the sheet.
    void importarDesde(const QString &ruta);
    bool exportarA(const QString &ruta);

    // Appends the rows as the sheet does when typed and checked, marks the
    // declaration modified and brings the first of them into view.
    void anadirFilas(const QList<ExemptDelivery> &filas);

    void fijarSelector(Selector selector) { m_selector = std::move(selector); }

private:
    QString elegir(Modo modo, const QString &propuesto) const;

    frmHoja1 &m_hoja;
    QWidget *m_ventana;
    Selector m_selector;
    QString m_carpeta;
};
