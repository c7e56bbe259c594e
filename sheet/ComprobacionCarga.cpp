/*
 * Runs the load check over the sheet's direct children. Each field's trimmed text goes through the
 * keyboard filter. A refused field is emptied, and its code and description are inserted into a
 * hidden combo that is kept sorted. The sorted entries then become the one-line message handed
 * back to the caller.
 */
#include "ComprobacionCarga.h"

#include "base/NombresControles.h"
#include "sheet/TecladoHoja.h"
#include "sheet/frmHoja1.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

ComprobacionCarga::ComprobacionCarga(frmHoja1 &hoja, TecladoHoja &teclado)
    : m_hoja(hoja)
    , m_teclado(teclado)
{
    // The list is itself a child of the sheet, so the check's own child scan finds it; kFuera
    // leaves it out.
    m_cmbCamposOrdenados = new QComboBox(&m_hoja);
    m_cmbCamposOrdenados->setObjectName(NombresControles::cmbCamposOrdenados);
    m_cmbCamposOrdenados->hide();
    m_cmbCamposOrdenados->setFocusPolicy(Qt::NoFocus);
}

void ComprobacionCarga::anotar(const QString &entrada)
{
    int i = 0;
    // Insertion sort. Ties compare <= 0, so a new entry goes after equal ones and duplicates keep
    // their arrival order. The code is compared as text, as part of the whole entry.
    while (i < m_cmbCamposOrdenados->count()
           && QString::compare(m_cmbCamposOrdenados->itemText(i), entrada, Qt::CaseInsensitive) <= 0)
        ++i;
    m_cmbCamposOrdenados->insertItem(i, entrada);
}

bool ComprobacionCarga::ControlCasilla(QString &CamposConError)
{
    static const QStringList kFuera = {
        NombresControles::edtIdDeclaracion,  NombresControles::edtNumeroJustificante, NombresControles::edtFechaImpresion,
        NombresControles::cmbAdministracion, NombresControles::cmbSigla,              NombresControles::cmbProvincia,
        NombresControles::cmbMunicipio,      NombresControles::cmbCamposOrdenados,
    };
    m_cmbCamposOrdenados->clear();
    bool todoBien = true;
    const auto hijos = m_hoja.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *control : hijos) {
        QLineEdit *editor = TecladoHoja::editorDe(control);
        if (!editor || kFuera.contains(control->objectName()))
            continue;
        const QString texto = editor->text().trimmed();
        const bool aceptado = m_teclado.aceptaTexto(control, texto);
        if (!aceptado) {
            anotar(frmHoja1::CodigoCampo(control->objectName()) + QLatin1Char('-')
                   + frmHoja1::DescripcionCampo(control->objectName()));
            if (auto *lista = qobject_cast<QComboBox *>(control))
                lista->setEditText(QString());
            else
                editor->clear();
            todoBien = false;
        }
        editor->deselect();
    }
    if (!todoBien) {
        QString lista;
        for (int i = 0; i < m_cmbCamposOrdenados->count(); ++i)
            lista += m_cmbCamposOrdenados->itemText(i).section(QLatin1Char('-'), 1) + QStringLiteral(", ");
        lista = lista.trimmed();
        lista.chop(1);
        CamposConError = lista + QLatin1Char('.');
    }
    return todoBien;
}
