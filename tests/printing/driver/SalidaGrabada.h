#pragma once

#include "printing/driver/DisenoInforme.h"
#include "printing/driver/SalidaPaginas.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <functional>

// Keeps every page the driver hands over, as the layout looked at that
// moment, with its job title; renders a page on request. It can be told to
// refuse a page, as a printer that fails.
class SalidaGrabada : public SalidaPaginas
{
public:
    struct Pagina
    {
        QString titulo;
        DisenoInforme diseno;
    };

    bool imprimirPagina(const DisenoInforme &diseno, const QString &tituloTrabajo, QString *error) override;
    bool terminar(QString *error) override;

    const QList<Pagina> &paginas() const { return m_paginas; }
    QStringList titulos() const;
    QImage imagen(qsizetype pagina, int ppp = 300) const;
    int terminaciones() const { return m_terminaciones; }

    // Page n (from 1) is refused with this text.
    void fallarEnPagina(int n, const QString &texto);
    // Called as each page arrives, before it is kept.
    void alRecibir(std::function<void()> accion) { m_alRecibir = std::move(accion); }

private:
    QList<Pagina> m_paginas;
    int m_terminaciones = 0;
    int m_fallarEn = 0;
    QString m_textoFallo;
    std::function<void()> m_alRecibir;
};
