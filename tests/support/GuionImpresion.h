#pragma once

#include "printing/ui/frmAtencion.h"
#include "printing/ui/frmSeleccionarImpresora.h"
#include "submission/ui/frmPresentacionTelematica.h"
#include "tests/support/ProgramaDePrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

// Answers the program's dialogs for the length of one test: a dialog that
// never came leaves no answer behind to act on the next test's.
class GuionImpresion : public QObject
{
public:
    template<typename T>
    void en(std::function<void(T &)> accion)
    {
        ProgramaDePrueba::enDialogo<T>(std::move(accion), this);
    }

    // An official print to `cola`: the printer dialog, then the reminder
    // (whose PDF note, if any, is kept).
    void imprimir(const QString &cola)
    {
        en<frmSeleccionarImpresora>([this, cola](frmSeleccionarImpresora &s) {
            en<frmAtencion>([this](frmAtencion &a) {
                atencion = true;
                if (a.lblPdf)
                    notaPdf = a.lblPdf->text();
                a.accept();
            });
            elegirCola(s, cola);
            s.cmdOficial->click();
        });
    }

    // The presentation dialog, asking for a copy printed to `cola`.
    void presentar(const QString &cola)
    {
        en<frmPresentacionTelematica>([this, cola](frmPresentacionTelematica &d) {
            presentada = true;
            en<frmSeleccionarImpresora>([cola](frmSeleccionarImpresora &s) {
                elegirCola(s, cola);
                s.cmdOficial->click();
            });
            d.chkImprimir->setChecked(true);
            d.cmbContinuar->click();
        });
    }

    // Picks `cola` (a queue, or "Guardar como PDF…") in the printer dialog.
    static void elegirCola(frmSeleccionarImpresora &s, const QString &cola)
    {
        for (int i = 0; i < s.lvwImpresoras->count(); ++i) {
            if (s.lvwImpresoras->item(i)->text() == cola)
                s.lvwImpresoras->setCurrentRow(i);
        }
    }

    bool atencion = false;
    bool presentada = false;
    QString notaPdf;
};

