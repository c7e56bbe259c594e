#pragma once

#include <QString>

class QComboBox;
class TecladoHoja;
class frmHoja1;

// The load check: every character of a declaration just moved onto the
// sheet passes the same filter as a typed one, and a field holding one that
// it refuses is emptied and named in the report.
class ComprobacionCarga
{
public:
    ComprobacionCarga(frmHoja1 &hoja, TecladoHoja &teclado);

    // True when every examined field passed; otherwise the emptied fields'
    // descriptions in FieldCode order, "A, B." in CamposConError.
    bool ControlCasilla(QString &CamposConError);

    // The hidden sorted list the check fills: FieldCode, "-", description.
    QComboBox *cmbCamposOrdenados() const { return m_cmbCamposOrdenados; }

private:
    void anotar(const QString &entrada);

    frmHoja1 &m_hoja;
    TecladoHoja &m_teclado;
    QComboBox *m_cmbCamposOrdenados = nullptr;
};
