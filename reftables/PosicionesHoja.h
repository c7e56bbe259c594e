#pragma once

#include <QObject>
#include <QPointer>

class frmHoja1;
class frmSeleccionarPosEst;

// The row fields of statistical positions take no typing: any key or a
// drop-down opens the picker, and the code chosen there becomes the field's
// text. One per sheet, made with its reference lists.
class PosicionesHoja : public QObject
{
    Q_OBJECT

public:
    explicit PosicionesHoja(frmHoja1 &hoja);

    // The picker while it is open; null otherwise.
    frmSeleccionarPosEst *selector() const;

    // 1 January of the declaration's year as YYYYMMDD, the date against
    // which positions are offered and accepted.
    static QString FechaReferenciaPosiciones(const frmHoja1 &hoja);

private:
    void alPedir(int slot);
    void abrir(int slot);
    void alCerrar(int slot, const QString &codigo);

    frmHoja1 &m_hoja;
    QPointer<frmSeleccionarPosEst> m_selector;
    bool m_pendiente = false;
};
