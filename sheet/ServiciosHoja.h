#pragma once

#include <QString>

// What the sheet asks of the subsystems built on top of it (validation, the
// store). The application installs the real ones; until then, and in tests of
// the sheet alone, these answers keep the sheet usable.
class ServiciosHoja
{
public:
    virtual ~ServiciosHoja() = default;

    // An empty `campo` validates the whole declaration and rebuilds the list.
    virtual void ValidarCampos(const QString &campo, int index, bool &Cancel)
    {
        (void)campo;
        (void)index;
        Cancel = false;
    }
    // After a row's N.I.F. changed or a row went: the list must end as a
    // whole-declaration check leaves it; the real checks get there by looking
    // only at what changed.
    virtual void ValidarTrasCambioDeFilas()
    {
        bool cancelar = false;
        ValidarCampos(QString(), -1, cancelar);
    }
    // The gate every command passes: true when the focused field may be left.
    virtual bool ValidarUltimoCampo() { return true; }
    // Reports the fields the load check emptied ("A, B." in FieldCode order).
    virtual void PresentacionErrorEnCarga(const QString &CamposConError) { (void)CamposConError; }
    // The error list's text for a field of the header (`fila` -1) or of a
    // delivery row (from 0); empty when the field holds a valid entry.
    virtual QString errorDeCampo(const QString &control, int fila) const
    {
        (void)control;
        (void)fila;
        return QString();
    }
    // 1 January of the declaration's year as YYYYMMDD, as the last check of
    // the exercise left it: the date against which statistical positions are
    // offered. Empty until a check ran; the picker then takes the exercise.
    virtual QString FechaReferenciaPosiciones() const { return QString(); }
};
