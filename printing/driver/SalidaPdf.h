#pragma once

#include "SalidaPaginas.h"

#include <QPageLayout>
#include <QBuffer>
#include <QPainter>
#include <QSaveFile>

#include <memory>

class QPdfWriter;

// All pages of a print in one PDF file, for a user without a printer. The
// file appears, whole, only when terminar() succeeds; until then a file of
// the same name from before stays as it was.
class SalidaPdf : public SalidaPaginas
{
public:
    // Fine enough for every dot-cloud module to be a whole number of dots.
    static constexpr int kResolucion = 600;

    explicit SalidaPdf(const QString &ruta, const QString &titulo = QString());
    ~SalidaPdf() override;

    bool imprimirPagina(const DisenoInforme &diseno, const QString &tituloTrabajo, QString *error) override;
    bool terminar(QString *error) override;

    // A4 portrait; the margins are whole dots at 300 and 600 dpi, so the
    // pictures' pixels fall on the grid of a 300 dpi rendering.
    static QPageLayout pagina();
    int paginas() const { return m_paginas; }

private:
    bool empezar(QString *error);

    QString m_ruta;
    QString m_titulo;
    QSaveFile m_fichero;
    // The writer's bytes, marked for printing at actual size before they reach the file.
    QBuffer m_bytes;
    std::unique_ptr<QPdfWriter> m_escritor;
    QPainter m_pintor;
    int m_paginas = 0;
};
