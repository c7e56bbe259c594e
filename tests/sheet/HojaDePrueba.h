#pragma once

#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"
#include "tests/support/Teclear.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QtTest>

// A sheet shown and active on the offscreen platform, with a new declaration
// and services that note what the sheet asks of validation.
class HojaDePrueba
{
public:
    class Servicios : public ServiciosHoja
    {
    public:
        void ValidarCampos(const QString &campo, int index, bool &Cancel) override
        {
            validaciones << (campo.isEmpty() ? QStringLiteral("*") : campo + QLatin1Char('#') + QString::number(index));
            Cancel = !retener.isEmpty() && campo == retener;
        }
        void PresentacionErrorEnCarga(const QString &CamposConError) override { informes << CamposConError; }
        int completas() const { return int(validaciones.count(QStringLiteral("*"))); }

        QStringList validaciones;
        QStringList informes;
        QString retener;
    };

    HojaDePrueba()
    {
        auto servicios = std::make_unique<Servicios>();
        m_servicios = servicios.get();
        hoja.instalarServicios(std::move(servicios));
        hoja.NuevaDeclaracion();
        m_servicios->validaciones.clear();
    }

    // Shown and active, so that focus changes are delivered.
    bool mostrar() { return Teclear::mostrarActiva(hoja); }

    // Rows as the store loads them: NIF 00000000n, name CLIENTE n, amount 1.234,50.
    void cargarFilas(int filas)
    {
        hoja.ResetearMemIdEntregaExenta();
        for (int i = 1; i <= filas; ++i) {
            ExemptDelivery &r = hoja.registroEntrega();
            r.NifAdquiriente = QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0'));
            r.NomAdquiriente = QStringLiteral("CLIENTE %1").arg(i);
            r.PosEst = QStringLiteral("27101943");
            r.Importe = QStringLiteral("1.234,50");
            hoja.MoverRegistroAMemoriaIdEntregaExenta();
        }
        hoja.MostrarglbVecRegistroIdEntregaExentas();
        hoja.marcarSinCambios();
        m_servicios->validaciones.clear();
    }

    // Gives a field the focus and waits until it has it.
    static bool enfocar(QWidget *campo)
    {
        campo->setFocus();
        return QTest::qWaitFor([campo] { return campo->hasFocus(); });
    }

    // Typed one character at a time, as a keyboard would send them
    // (QTest::keyClicks takes ASCII only).
    static void teclear(QWidget *campo, const QString &texto) { Teclear::teclas(campo, texto); }

    Servicios &servicios() { return *m_servicios; }

    frmHoja1 hoja;

private:
    Servicios *m_servicios = nullptr;
};
